#pragma once
// The Fraunhofer doublet assistant: two glasses from slots 1 and 3, two thicknesses and the air
// gap, colour, spherical and coma targets. It writes no description.
#include "forms/doublet_forms.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

class FraunhWindow final : public AssistantWindow {
    Q_OBJECT
public:
    FraunhWindow(Session& session, ErrorGuard& guard);

    void FormCreate();
    void FormPaint() override;

    const forms::FraunhForm& controls() const { return f_; }

private:
    void okButClick() override;
    void zeigeZiele() override;

    forms::FraunhForm f_;
    GlasAnzeige glas1_, glas2_;
    bool glas1Gueltig_ = false, glas2Gueltig_ = false;
    double zielChr_ = 1e-6, zielOeff_ = 1e-4, zielKoma_ = 1e-4;
};

} // namespace kv
