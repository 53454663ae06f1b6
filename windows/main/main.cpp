// The program entry: the application object, its title, its look and Qt's texts in the user's
// language, the sixteen windows, the application icon and the message loop with the main window
// shown.
#include "windows/main/workbench.h"
#include "platform/application_look.h"
#include "platform/dialogs.h"
#include "platform/glyphs.h"
#include "platform/qt_translations.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kestrovalin"));
    kv::applyApplicationLook(app);
    kv::installQtTranslation(app);

    kv::QtDialogs dialogs;
    dialogs.setApplicationTitle(QStringLiteral("Kestrovalin"));
    kv::Workbench workbench(dialogs);
    QApplication::setWindowIcon(kv::applicationIcon());
    workbench.showMainWindow();
    return QApplication::exec();
}
