// The error guard: a handler's error becomes a message box and goes no further; a failing paint
// is reported after the paint, once until the model changes.
#include "engine/base/errors.h"
#include "platform/error_guard.h"
#include "tests/platform/scripted_dialogs.h"

#include <QCoreApplication>
#include <QPainter>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace kv {
namespace {

// The guard is built from dialogs, so dialogs has to be declared first. The tests read what was
// shown from dialogs.messages.
class ErrorGuardTest : public ::testing::Test {
protected:
    test::ScriptedDialogs dialogs;
    ErrorGuard guard{dialogs};
    QWidget window;

    ErrorGuardTest() { dialogs.setApplicationTitle(QStringLiteral("Kestrovalin")); }
};

TEST_F(ErrorGuardTest, EachKindOfErrorIsShownWithItsText)
{
    // An error made from a kind appears as a German sentence, the file errors and out_of_range
    // with the string they were thrown with. The int carries no text and gets a fixed one.
    const struct {
        std::function<void()> fail;
        const char* text;
    } cases[] = {
        {[] { throw MathError(MathError::Kind::DivideByZero); }, "Gleitkommadivision durch Null"},
        {[] { throw ConversionError(ConversionError::Kind::Float, "abc"); }, "'abc' ist kein gültiger Gleitkommawert"},
        {[] { throw FileError("Datei nicht gefunden: x.opt"); }, "Datei nicht gefunden: x.opt"},
        {[] { throw FileFormatError("x.opt is no Kestrovalin data file"); }, "x.opt is no Kestrovalin data file"},
        {[] { throw std::out_of_range("vector"); }, "vector"},
        {[] { throw 42; }, "Unbekannter Fehler"},
    };
    for (const auto& c : cases) {
        // Stays false because the throw abandons the rest of the handler, while run() itself
        // returns normally and the loop goes on.
        bool after = false;
        guard.run(&window, [&] {
            c.fail();
            after = true;
        });
        EXPECT_FALSE(after);
        ASSERT_FALSE(dialogs.messages.empty());
        EXPECT_EQ(dialogs.messages.back().text, QString::fromUtf8(c.text));
        EXPECT_EQ(dialogs.messages.back().title, QStringLiteral("Kestrovalin"));
    }
    EXPECT_EQ(dialogs.messages.size(), std::size(cases));
}

TEST_F(ErrorGuardTest, AHandlerWithoutErrorShowsNothing)
{
    int runs = 0;
    // Wrapping does not run the handler; each call of the result runs it once, hence 2 after two
    // calls.
    auto slot = guard.guarded(&window, [&] { ++runs; });
    slot();
    slot();
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(dialogs.messages.empty());
}

// A window whose paint fails as long as `failing` is set.
class FailingWidget : public QWidget {
public:
    // Only references are kept, so guard and latch must outlive the widget; the test declares the
    // latch before it.
    FailingWidget(ErrorGuard& guard, PaintErrorLatch& latch) : guard_(guard), latch_(latch) { resize(50, 50); }
    bool failing = true;
    int paints = 0;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        latch_.paint(this, guard_, [&] {
            // Counted before the throw, so failed paints count as well.
            ++paints;
            if (failing) throw MathError(MathError::Kind::Invalid);
            painter.fillRect(rect(), Qt::white);
        });
    }

private:
    ErrorGuard& guard_;
    PaintErrorLatch& latch_;
};

TEST_F(ErrorGuardTest, APaintFailureIsReportedAfterThePaintOnceUntilRearmed)
{
    PaintErrorLatch latch;
    FailingWidget widget(guard, latch);
    widget.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&widget));
    // Showing the window may already have painted and failed. Its pending report is delivered
    // here, then dropped, and the latch is armed again, so that the repaint below starts from a
    // known state.
    QCoreApplication::processEvents();
    dialogs.messages.clear();
    latch.rearm();
    // repaint() paints before it returns, whereas the report waits for the event loop; the
    // messages must still be empty until processEvents() runs.
    widget.repaint();
    const int firstPaints = widget.paints;
    ASSERT_GE(firstPaints, 1);
    EXPECT_TRUE(dialogs.messages.empty()) << "no message box inside the paint";
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QStringLiteral("Ungültige Gleitkommaoperation"));

    // The paints behind the message box fail again, silently.
    for (int i = 0; i < 3; ++i) {
        widget.repaint();
        QCoreApplication::processEvents();
    }
    // Shows that the widget did paint again, so the unchanged message count comes from the latch
    // and not from skipped paints.
    EXPECT_GT(widget.paints, firstPaints);
    EXPECT_EQ(dialogs.messages.size(), 1u);

    // A change of the model arms the report again.
    latch.rearm();
    widget.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 2u);

    // A paint that succeeds reports nothing.
    latch.rearm();
    // The latch is armed at this point, so a failure would be reported; the count stays at 2 only
    // because the paint succeeds.
    widget.failing = false;
    widget.repaint();
    QCoreApplication::processEvents();
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

} // namespace
} // namespace kv
