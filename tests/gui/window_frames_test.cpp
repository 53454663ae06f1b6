// Window frames: fixed-size windows offer only the close box, the main window's tolerance box
// and corner boxes follow a resize, and, on a real display with a window manager, every window
// stands where its frame belongs.
#include "tests/gui/workbench_fixture.h"

#include "platform/controls.h"
#include "platform/placement.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QProcess>
#include <QTest>

#include <optional>

namespace kv::test {
namespace {

using WindowFrames = WorkbenchTest;

bool fixedSize(const QWidget& w) { return w.minimumSize() == w.maximumSize(); }

TEST_F(WindowFrames, TheFixedWindowsOfferOnlyTheCloseBox)
{
    const char* const fixed[] = {"SpotForm",   "PSFForm",     "Options",    "KavCasForm", "AchrForm",
                                 "CassForm",   "KavTriForm",  "InfoForm",   "SchottForm", "SchmidtForm",
                                 "FraunhForm", "DataForm",    "SchmidtCassForm"};
    for (const char* name : fixed) {
        const QWidget* w = nullptr;
        for (const QWidget* candidate : windows().inOrder())
            if (candidate->objectName() == QLatin1String(name)) w = candidate;
        ASSERT_NE(w, nullptr) << name;
        EXPECT_TRUE(fixedSize(*w)) << name;
    }
    for (const QWidget* w : windows().inOrder()) {
        if (!fixedSize(*w)) continue;
        const Qt::WindowFlags flags = w->windowFlags();
        const std::string name = w->objectName().toStdString();
        EXPECT_TRUE(flags & Qt::CustomizeWindowHint) << name;
        EXPECT_TRUE(flags & Qt::WindowCloseButtonHint) << name;
        EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint) << name;
        EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint) << name;
    }
    EXPECT_FALSE(fixedSize(mainWindow()));
    EXPECT_FALSE(fixedSize(*windows().DescrForm));
}

TEST_F(WindowFrames, TheToleranceBoxKeepsToTheBottomLeftAndTheCornerBoxesToTheirCorners)
{
    bench->showMainWindow();
    const forms::MainForm& f = mainForm();
    choose(f.Neu1);
    choose(f.oleranzanalyse1);
    for (const int shrink : {300, 0, 500}) {
        const QSize full = mainWindowGeometry(screenSize()).size();
        mainWindow().resize(full.width() - shrink / 2, full.height() - shrink);
        const QSize client = mainWindow().client()->size();
        EXPECT_EQ(f.TolBox->geometry(), QRect(0, client.height() - 49 - 5, 489, 49)) << shrink;
        EXPECT_EQ(f.SystemPaintBox->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
        EXPECT_EQ(f.StatusBox->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
        EXPECT_EQ(f.MousePaintBox->geometry().topRight(), QPoint(client.width() - 1, 0));
        EXPECT_EQ(f.ToolBar1->width(), client.width());
    }
}

// --- On a display with a window manager ----------------------------------------------------------

class FramesOnTheScreen : public WorkbenchTest {
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X display with a window manager";
    }

    // Shows the window and waits until the window manager has framed it and, when `expected`
    // is given, the frame stands there (or the wait runs out).
    static QRect framed(QWidget& w, std::optional<QRect> expected = std::nullopt)
    {
        showWindow(w);
        (void)QTest::qWaitFor(
            [&] { return w.frameGeometry() != w.geometry() && (!expected || w.frameGeometry() == *expected); }, 5000);
        return w.frameGeometry();
    }

    // The window manager's list of what the user may do with a window.
    static QString allowedActions(const QWidget& w)
    {
        QProcess xprop;
        xprop.start(QStringLiteral("xprop"),
                    {QStringLiteral("-id"), QString::number(w.winId()), QStringLiteral("_NET_WM_ALLOWED_ACTIONS")});
        xprop.waitForFinished(5000);
        return QString::fromLatin1(xprop.readAllStandardOutput());
    }

    const QSize screen = screenSize();
};

TEST_F(FramesOnTheScreen, TheMainWindowsFrameStartsAtTheTopLeftWithItsTitleBarOnTheScreen)
{
    const QRect frame = framed(mainWindow(), QRect(0, 0, screen.width() - 30, screen.height() - 50));
    EXPECT_EQ(frame, QRect(0, 0, screen.width() - 30, screen.height() - 50));
    // The title bar lies between the frame's top and the client area.
    EXPECT_GT(mainWindow().geometry().top(), 10);
    EXPECT_EQ(frameMargins(mainWindow()).top(), mainWindow().geometry().top());
    // The corner boxes found the corners of the client area the frame leaves.
    const QSize client = mainWindow().client()->size();
    EXPECT_EQ(mainForm().SystemPaintBox->geometry().bottomRight(), QPoint(client.width() - 1, client.height() - 1));
}

TEST_F(FramesOnTheScreen, TheEvaluationWindowsAndTheEditorStandWhereTheirFramesBelong)
{
    bench->showMainWindow();
    framed(mainWindow(), QRect(0, 0, screen.width() - 30, screen.height() - 50));
    const auto frameOf = [](const QWidget& w) {
        const QMargins m = frameMargins(w);
        return w.size().grownBy(m);
    };
    // 8 px beyond the right edge and 25 beyond the bottom edge.
    QWidget& spot = *windows().SpotForm;
    const QSize spotFrame = frameOf(spot);
    const QRect spotAt = framed(spot, QRect(QPoint(screen.width() - spotFrame.width() + 8,
                                                   screen.height() - spotFrame.height() + 25), spotFrame));
    EXPECT_EQ(spotAt.right() + 1, screen.width() + 8);
    EXPECT_EQ(spotAt.bottom() + 1, screen.height() + 25);
    EXPECT_EQ(spot.size(), QSize(652, 446));

    // The editor's right border 4 px beyond the right edge, centred in height.
    QWidget& editor = *windows().DataForm;
    const QSize editorFrame = frameOf(editor);
    const QRect editorAt =
        framed(editor, QRect(QPoint(screen.width() - editorFrame.width() + 4, (screen.height() - editorFrame.height()) / 2),
                             editorFrame));
    EXPECT_EQ(editorAt.right() + 1, screen.width() + 4);
    EXPECT_EQ(editorAt.top(), (screen.height() - editorAt.height()) / 2);
}

TEST_F(FramesOnTheScreen, ThePsfWindowFillsTheTopRightCornerWithItsWholeFrame)
{
    bench->showMainWindow();
    QWidget& psf = *windows().PSFForm;
    const QMargins m = frameMargins(psf);
    const QSize frame = psf.size().grownBy(m);
    const QRect at = framed(psf, QRect(QPoint(screen.width() - frame.width(), 0), frame));
    EXPECT_EQ(at.right() + 1, screen.width());
    EXPECT_EQ(at.top(), 0);
    EXPECT_GT(psf.geometry().top(), 10); // the title bar on the screen
    EXPECT_EQ(psf.size(), QSize(638, 351));
}

TEST_F(FramesOnTheScreen, TheWindowManagerOffersNeitherMaximisingNorResizingAFixedWindow)
{
    bench->showMainWindow();
    for (QWidget* w : {static_cast<QWidget*>(windows().SpotForm), static_cast<QWidget*>(windows().InfoForm),
                       static_cast<QWidget*>(windows().Options)}) {
        framed(*w);
        const QString actions = allowedActions(*w);
        const std::string name = w->objectName().toStdString();
        ASSERT_TRUE(actions.contains(QLatin1String("_NET_WM_ACTION_CLOSE"))) << name << ": " << actions.toStdString();
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE"))) << name;
        EXPECT_FALSE(actions.contains(QLatin1String("_NET_WM_ACTION_RESIZE"))) << name;
    }
    EXPECT_TRUE(allowedActions(mainWindow()).contains(QLatin1String("_NET_WM_ACTION_MAXIMIZE_HORZ")));
}

} // namespace
} // namespace kv::test
