#pragma once
// The settings dialog: a view of the session's settings. Its controls show them, and every
// edit of a control goes to the session as a change of its setting; the session's commands
// for the dialog's creation, show, close and Cancel do the rest.
#include "forms/options_form.h"
#include "platform/error_guard.h"
#include "session/session.h"
#include "session/settings_view.h"

#include <QWidget>

namespace kv {

class OptionsDialog : public QWidget, public SettingsView {
    Q_OBJECT
public:
    OptionsDialog(Session& session, ErrorGuard& guard);

    // Creation: the fields' start texts, the model's step sizes and layout scale, the wavelength
    // lists. Its writes count as edits, so the first close copies every setting.
    void FormCreate();

    // The controls; only this view writes them.
    const forms::OptionsForm& controls() const { return f_; }

    void okBtnClick();
    // Clears the edit flags, so that the close copies nothing, and closes.
    void CancelBtnClick();

    // Every control shows its setting; the writes raise no signal.
    void refresh() override;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing by either button or the close box runs the session's close; a bad field keeps
    // the dialog open.
    void closeEvent(QCloseEvent* event) override;

private:
    void connectControls();
    // A user's edit of a control: the change of its setting, inside the guard.
    template <class T>
    void edited(T Einstellungen::*member, T value);
    void fillWavelengthLists();

    Session& s_;
    ErrorGuard& guard_;
    forms::OptionsForm f_;
    forms::OptionsBindings b_;
};

} // namespace kv
