#include "session/session.h"

#include "engine/start.h"

namespace kv {

Session::Session()
    : model_(std::make_unique<Model>()),
      views_{&unregistered_,
             &unregistered_,
             &unregistered_,
             &unregistered_,
             &unregistered_,
             &unregistered_,
             &unregistered_,
             {&unregistered_, &unregistered_, &unregistered_, &unregistered_, &unregistered_, &unregistered_}},
      environment_(&ownEnvironment_), settings_(*this), reader_(*this), editor_(*this), catalogue_(*this),
      assistants_(*this)
{
}

void Session::start()
{
    Start(*model_, reader_, *views_.hooks);
}

} // namespace kv
