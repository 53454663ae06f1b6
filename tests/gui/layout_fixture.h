#pragma once
// A shown workbench whose main-window paints the tests record.
#include "tests/gui/layout_ops.h"
#include "tests/gui/workbench_fixture.h"

#include <QCoreApplication>

namespace kv::test {

inline const QString kDoubletFile = QStringLiteral(KV_TEST_DATA "/cemented_doublet.opt");
inline const QString kTiltedFile = QStringLiteral(KV_TEST_DATA "/lens_system.opt");

class LayoutTest : public WorkbenchTest {
protected:
    LayoutTest() { bench->showMainWindow(); }

    // One paint of the client area, recorded.
    RecordedPicture paint()
    {
        RecordedPicture picture(QSize(1, 1));
        RecordingCanvas canvas(picture);
        mainWindow().paintClient(canvas);
        return picture;
    }
    // A paint while the layout picture is requested.
    RecordedPicture paintRequestingThePicture()
    {
        model().LayoutExport = true;
        return paint();
    }
    // Reports of failed paints arrive after the paint.
    static void deliverReports() { QCoreApplication::processEvents(); }

    void open(const QString& file)
    {
        dialogs.openAnswers.push_back(file);
        choose(mainForm().ffnen1);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text.toStdString();
    }

    int clientHeight() const { return mainWindow().client()->height(); }
    int baseLine() const { return clientHeight() - 20; }
};

} // namespace kv::test
