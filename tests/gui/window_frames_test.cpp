// Window frames: fixed-size windows offer only the close box, the main window's tolerance box
// and corner boxes follow a resize, and, on a real display with a window manager, every window
// stands where its frame belongs.
#include "tests/gui/workbench_fixture.h"

#include "platform/controls.h"
#include "platform/placement.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <algorithm>
#include <optional>
#include <vector>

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

    // A property of a window, or of the root window for none, as xprop writes it.
    static QString property(const QWidget* w, const char* name)
    {
        QProcess xprop;
        const QStringList window = w ? QStringList{QStringLiteral("-id"), QString::number(w->winId())}
                                     : QStringList{QStringLiteral("-root")};
        xprop.start(QStringLiteral("xprop"), window + QStringList{QString::fromLatin1(name)});
        xprop.waitForFinished(5000);
        return QString::fromLatin1(xprop.readAllStandardOutput());
    }

    // The window manager's list of what the user may do with a window.
    static QString allowedActions(const QWidget& w) { return property(&w, "_NET_WM_ALLOWED_ACTIONS"); }

    // The windows in the window manager's stacking order, bottom first.
    static std::vector<WId> stacking()
    {
        std::vector<WId> ids;
        const QString list = property(nullptr, "_NET_CLIENT_LIST_STACKING");
        for (const QString& id : list.mid(list.indexOf(QLatin1Char('#')) + 1).split(QLatin1Char(',')))
            ids.push_back(id.trimmed().toULongLong(nullptr, 16));
        return ids;
    }
    static int stackPlace(const QWidget& w)
    {
        const std::vector<WId> ids = stacking();
        return static_cast<int>(std::find(ids.begin(), ids.end(), w.winId()) - ids.begin());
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

TEST_F(FramesOnTheScreen, EveryOtherWindowStaysInFrontOfAClickIntoTheLayoutAndStillMovesClosesAndComesBack)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        GTEST_SKIP() << "needs xdotool to click as the user does";
    bench->showMainWindow();
    framed(mainWindow(), QRect(0, 0, screen.width() - 30, screen.height() - 50));
    const WindowSet& w = windows();
    QWidget* const others[] = {w.SpotForm, w.PSFForm,   w.Options,  w.DataForm,  w.SchottForm,
                               w.AchrForm, w.KavCasForm, w.InfoForm, w.DescrForm};
    const QString main = QStringLiteral("window id # 0x%1").arg(mainWindow().winId(), 0, 16);
    for (QWidget* other : others) {
        const std::string name = other->objectName().toStdString();
        const QRect frame = framed(*other);
        EXPECT_TRUE(property(other, "WM_TRANSIENT_FOR").trimmed().endsWith(main)) << name;
        // A click into the layout beside the window: the window manager raises the main window
        // and gives it the focus, and the window stays in front of it.
        const QPoint layout = frame.left() > 100 ? QPoint(40, screen.height() - 120) : QPoint(frame.right() + 40, 400);
        ASSERT_TRUE(mainWindow().frameGeometry().contains(layout)) << name;
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mousemove"), QString::number(layout.x()),
                                                      QString::number(layout.y()), QStringLiteral("click"),
                                                      QStringLiteral("1")});
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return property(nullptr, "_NET_ACTIVE_WINDOW").trimmed().endsWith(main); }, 5000))
            << name;
        EXPECT_GT(stackPlace(*other), stackPlace(mainWindow())) << name;
        // The user still moves it where he likes, partly off the screen as well, and closing
        // hides it; shown again, it stands where he left it.
        const QPoint to(screen.width() - frame.width() + 20, screen.height() - frame.height() + 20);
        other->move(to);
        EXPECT_TRUE(QTest::qWaitFor([&] { return other->frameGeometry().topLeft() == to; }, 5000)) << name;
        EXPECT_TRUE(other->close()) << name;
        EXPECT_TRUE(other->isHidden()) << name;
        // The window manager lets go of the window before it is shown again.
        EXPECT_TRUE(QTest::qWaitFor([&] { return stackPlace(*other) == static_cast<int>(stacking().size()); }, 5000));
        EXPECT_EQ(framed(*other, QRect(to, frame.size())).topLeft(), to) << name;
        other->close();
    }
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
