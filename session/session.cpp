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
             &unregistered_,
             {&unregistered_, &unregistered_, &unregistered_, &unregistered_, &unregistered_, &unregistered_}},
      environment_(&ownEnvironment_), hooks_(*this), system_(*this), settings_(*this), reader_(*this),
      spot_(*this), psf_(*this), steppers_(*this), layout_(*this), editor_(*this), catalogue_(*this),
      assistants_(*this)
{
}

void Session::setCaption(const std::string& caption)
{
    caption_ = caption;
    views_.main->showCaption(caption_);
}

void Session::start()
{
    Start(*model_, reader_, hooks_);
}

} // namespace kv
