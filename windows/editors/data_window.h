#pragma once
// The system-data editor, created fifteenth at start-up; shown by "Systemdaten" and "Neu". It
// shows the session's editor buffers row by row; its commands are the session's.
#include "engine/editing/editor_fields.h"
#include "engine/editing/focal_length_update.h"
#include "forms/data_form.h"
#include "platform/error_guard.h"
#include "session/editor_view.h"
#include "session/session.h"

#include <QWidget>

namespace kv {

class DataWindow : public QWidget, public EditorView {
    Q_OBJECT
public:
    DataWindow(Session& session, ErrorGuard& guard);

    // Creation: the window stands at the right screen edge, centred in height.
    void FormCreate();
    // Each activation: "Akt. möglich" unticked, the update's results emptied.
    void FormActivate();

    const forms::DataForm& controls() const { return f_; }
    const EditorPuffer& puffer() const { return s_.editor().puffer(); }

    // What the session shows in the editor.
    bool isOpen() override;
    void bringToFront() override;
    EditorFelder fields() override;
    void showFields(const EditorFelder& f) override;
    void showTabs(int lastRow, int current) override;
    void showWavelengthColours(const Wellenlaengenmarken& red) override;
    void markWavelength(int farbe, std::optional<double> lambda) override;

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    char separator() const;

    // Commands (data_window_commands.cpp).
    void SurfaceControlChange(int tab);
    void SurfKindClick();
    void InsButtonClick();
    void DelButtonClick();
    void AktButtonClick();
    void MediaButtonClick();
    void okBtnClick();
    void CancelBtnClick();
    // Tells the user when the update that ran last did not reach the typed focal length.
    void meldeNichtErreicht(const Aktualisierung& a);

    Session& s_;
    ErrorGuard& guard_;
    forms::DataForm f_;
};

} // namespace kv
