#pragma once
// A fresh workbench with its sixteen windows for each test, its dialogs answered by the test.
#include "windows/editors/data_window.h"
#include "windows/editors/schott_window.h"
#include "engine/model/model.h"
#include "windows/evaluation/psf_window.h"
#include "windows/evaluation/spot_window.h"
#include "forms/main_form.h"
#include "forms/options_form.h"
#include "platform/transient_window.h"
#include "windows/main/descr_window.h"
#include "windows/main/info_window.h"
#include "windows/main/main_window.h"
#include "windows/main/options_dialog.h"
#include "windows/main/workbench.h"
#include "windows/synthesis/achr_window.h"
#include "windows/synthesis/cass_window.h"
#include "windows/synthesis/fraunh_window.h"
#include "windows/synthesis/kavrin_window.h"
#include "windows/synthesis/schmidt_cass_window.h"
#include "windows/synthesis/schmidt_window.h"
#include "tests/gui/qt_printers.h"
#include "tests/platform/scripted_dialogs.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace kv::test {

class WorkbenchTest : public ::testing::Test {
protected:
    // The program starts in a folder of its own that holds `catalogue` as its glass catalogue
    // (none when empty), by default the catalogue of the tests.
    explicit WorkbenchTest(const QByteArray& catalogue = testCatalogue()) : previousFolder(QDir::currentPath())
    {
        if (!catalogue.isEmpty()) {
            QFile file(startFolder.filePath(QStringLiteral("Glasdaten.txt")));
            if (!file.open(QIODevice::WriteOnly) || file.write(catalogue) != catalogue.size())
                ADD_FAILURE() << "no catalogue in " << startFolder.path().toStdString();
        }
        QDir::setCurrent(startFolder.path());
        dialogs.setApplicationTitle(QStringLiteral("Kestrovalin"));
        bench = std::make_unique<Workbench>(dialogs);
    }
    ~WorkbenchTest() override
    {
        bench.reset();
        QDir::setCurrent(previousFolder);
    }

    static QByteArray testCatalogue()
    {
        QFile file(QStringLiteral(KV_TEST_DATA "/Glasdaten.txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    Model& model() { return bench->model(); }
    const WindowSet& windows() const { return bench->windows(); }
    MainWindow& mainWindow() const { return *bench->windows().Kestrovalin; }
    const forms::MainForm& mainForm() const { return mainWindow().controls(); }
    const forms::OptionsForm& options() const { return bench->windows().Options->controls(); }

    // A menu entry chosen by the user.
    static void choose(QAction* entry)
    {
        ASSERT_TRUE(entry->isEnabled()) << entry->objectName().toStdString();
        entry->trigger();
    }

    // "0.1" with the user's decimal separator.
    static QString local(const char* number)
    {
        return QString::fromLatin1(number).replace(QLatin1Char('.'), QLocale().decimalPoint());
    }

    const QString previousFolder;
    QTemporaryDir startFolder;
    ScriptedDialogs dialogs;
    std::unique_ptr<Workbench> bench;
};

} // namespace kv::test
