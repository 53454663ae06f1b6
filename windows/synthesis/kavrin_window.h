#pragma once
// The two Kavrin assistants: one glass from slot 1, the lens thicknesses, six correction
// targets and the ratios of the equivalent thin system.
#include "engine/synthesis/kavrin.h"
#include "forms/kavrin_form.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

class KavrinWindow : public AssistantWindow {
    Q_OBJECT
public:
    // Slot 1's design index and name, and its glass-valid flag.
    void FormPaint() override;

    const forms::KavrinForm& controls() const { return f_; }

protected:
    KavrinWindow(Session& session, ErrorGuard& guard, Assistent assistent);
    // The glass display, the glass button and OK and Cancel, once the form stands.
    void verbinde();
    // What both designs read: the system fields, the glass of slot 1 with the name field's
    // text, the thicknesses, the targets, the hidden equivalent-system target and correction
    // surface.
    struct Gemeinsam {
        RahmenWerte rahmen;
        GlasSlot glas;
        KavrinDicken dicken;
        KavrinZiele ziele;
        double zielAequivalent = 0;
        int korrFl = 1;
    };
    Gemeinsam liesGemeinsam() const;
    // The end of OK: a failed colour correction is reported and nothing is written; else the
    // design is written, and the message field names the targets a loop ended short of.
    void schliesseAb(const KavrinErgebnis& r, const KavrinZiele& ziele);
    // The fields both windows have: the thicknesses and the system block from their defaults,
    // and the stored targets.
    void schreibeVorgaben(const KavrinVorgabe& v);

    forms::KavrinForm f_;
    GlasAnzeige glas1_;
    bool glas1Gueltig_ = false;
};

// The Kavrin triplet: front lens, Mangin mirror and a field lens in the returning beam.
class KavTriWindow final : public KavrinWindow {
    Q_OBJECT
public:
    KavTriWindow(Session& session, ErrorGuard& guard);
    void FormCreate();

private:
    void okButClick() override;
};

// The Kavrin Cassegrain: front lens, Mangin primary, secondary mirror and field lens.
class KavCasWindow final : public KavrinWindow {
    Q_OBJECT
public:
    KavCasWindow(Session& session, ErrorGuard& guard);
    void FormCreate();

private:
    void okButClick() override;
};

} // namespace kv
