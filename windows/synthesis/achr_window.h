#pragma once
// The cemented achromat assistant: two glasses from slots 1 and 2, their thicknesses, the
// colour and spherical-aberration targets.
#include "forms/doublet_forms.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

class AchrWindow final : public AssistantWindow {
    Q_OBJECT
public:
    AchrWindow(Session& session, ErrorGuard& guard);

    void FormCreate();
    // The glass display from slots 1 and 2 and the glass-valid flags.
    void FormPaint() override;

    const forms::AchrForm& controls() const { return f_; }

private:
    void okButClick() override;
    void zeigeZiele() override;

    forms::AchrForm f_;
    GlasAnzeige glas1_, glas2_;
    bool glas1Gueltig_ = false, glas2Gueltig_ = false;
    double zielChr_ = 1e-6, zielOeff_ = 1e-4;
};

} // namespace kv
