#pragma once
// The other windows as the design assistants reach them.
#include "engine/model/model.h"
#include "windows/main/window_set.h"
#include "windows/synthesis/assistant_services.h"
#include "session/session.h"

namespace kv {

class AssistantLinks final : public AssistantServices {
public:
    // The windows are created after this object; the calls find them when they run.
    AssistantLinks(Session& session, const WindowSet& windows) : s_(session), w_(windows) {}

    QString systemScaleText() override;
    void setSystemScaleText(const QString& text) override;
    void pruefe(const Model& m, const QString& systemScaleText) override;
    void runStart() override;
    void invalidateMainWindow() override;
    void showGlassCatalogue() override;

private:
    Session& s_;
    const WindowSet& w_;
};

} // namespace kv
