#pragma once
// The Schmidt camera assistant: the plate glass from slot 1, the plate thickness and the
// neutral zone; the two targets are shown but take no part.
#include "forms/doublet_forms.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

class SchmidtWindow final : public AssistantWindow {
    Q_OBJECT
public:
    SchmidtWindow(Session& session, ErrorGuard& guard);

    void FormCreate();
    void FormPaint() override;

    const forms::SchmidtForm& controls() const { return f_; }

private:
    void okButClick() override;

    forms::SchmidtForm f_;
    GlasAnzeige glas1_;
    bool glas1Gueltig_ = false;
};

} // namespace kv
