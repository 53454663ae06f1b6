#pragma once
// The Cassegrain assistant: mirrors only, so no glass slots. Its creation writes its focal
// length, f-number, half field and layout scale into the model; each of the four geometry
// edits solves the rest of the geometry when it loses the focus; OK writes the two mirrors.
#include "engine/synthesis/cassegrain.h"
#include "forms/cass_form.h"
#include "windows/synthesis/assistant_window.h"

namespace kv {

class CassWindow final : public AssistantWindow {
    Q_OBJECT
public:
    CassWindow(Session& session, ErrorGuard& guard);

    void FormCreate();

    const forms::CassForm& controls() const { return f_; }
    const CassGeometrie& geometrie() const { return geo_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // An edit of the geometry lost the focus: its number into `wert`, then the geometry.
    void editExit(QLineEdit* edit, double CassGeometrie::*wert, const char* caption);
    // Solves the geometry from the chosen parameter and rewrites the four edits; a refused
    // geometry keeps the previous one.
    void UpdateSystem(const CassGeometrie& eingabe);
    void zeigeGeometrie();
    void ParaWahlRadioGroupClick();
    void TypGroupClick();
    void okButClick() override;

    forms::CassForm f_;
    CassGeometrie geo_;
    double zielOeff_ = 0, zielKoma_ = 0;
};

} // namespace kv
