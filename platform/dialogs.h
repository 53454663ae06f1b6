#pragma once
// The modal steps of the program behind one interface, so that tests can answer them: the open
// and save dialogs and the plain message box.
#include <QString>

class QPrinter;
class QWidget;

namespace kv {

struct FileDialogRequest {
    QString filter;        // Qt form: "Name (*.opt);;alle Dateien (*.*)"
    QString directory;     // the folder the dialog starts in; empty: the current one
    QString proposedName;  // the file name the save dialog starts with
    QString defaultSuffix; // appended by the save dialog when the name has none
};

class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The chosen file, or an empty text when the user cancels.
    virtual QString openFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    virtual QString saveFileName(QWidget* parent, const FileDialogRequest& request) = 0;
    // A message box with an OK button, captioned with the application title.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;
    // The print dialog on `printer`: whether the user confirmed it (the printer then is the one
    // chosen, with its settings).
    virtual bool confirmPrint(QWidget* parent, QPrinter& printer) = 0;

    // The application title: "Kestrovalin", after a load "Kestrovalin - " and the file's name.
    void setApplicationTitle(const QString& title) { title_ = title; }
    const QString& applicationTitle() const { return title_; }

private:
    QString title_;
};

// The platform's own dialogs.
class QtDialogs final : public Dialogs {
public:
    QString openFileName(QWidget* parent, const FileDialogRequest& request) override;
    QString saveFileName(QWidget* parent, const FileDialogRequest& request) override;
    void showMessage(QWidget* parent, const QString& text) override;
    bool confirmPrint(QWidget* parent, QPrinter& printer) override;
};

} // namespace kv
