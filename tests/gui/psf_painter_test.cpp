// The PSF painter draws as far as the reading of the grid reached, so that a paint whose
// reading failed part way shows what the steps before the failure gave and nothing after.
#include "windows/evaluation/psf_painter.h"

#include "engine/base/errors.h"
#include "platform/recorded_picture.h"
#include "tests/engine/evaluation/psf_on_axis.h"
#include "tests/gui/layout_ops.h"
#include "tests/gui/psf_fixture.h"

#include <QLabel>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace kv::test {
namespace {

using Bis = PSFAnsichtDaten::Bis;

const QColor kPurple(128, 0, 128);

class PsfPainter : public testing::Test {
protected:
    RecordedPicture draw(Bis erreicht)
    {
        PSFAnsichtDaten d = BerechnePSFAnsicht(*achse.m, *achse.psf, true, ansicht.gitterWinkel, ansicht.halbWinkel,
                                               false);
        EXPECT_EQ(d.erreicht, Bis::Alles);
        d.erreicht = erreicht;
        RecordedPicture picture(QSize(kPSFFensterBreite, kPSFFensterHoehe));
        RecordingCanvas canvas(picture);
        ZeichnePSFFenster(*achse.m, *achse.psf, canvas, ansicht, PSFZiel::Fenster, d);
        return picture;
    }

    ParaboloidAufAchse achse{2};
    PSFAnsicht ansicht;
};

bool textStarts(const RecordedPicture& p, QPoint at, const char* prefix)
{
    const TextOp* t = textAt(p, at);
    return t && t->text.startsWith(QString::fromUtf8(prefix));
}

bool lineFrom(const RecordedPicture& p, const QColor& colour, QPoint from, int toX)
{
    for (const LineOp& l : opsIn<LineOp>(p, colour))
        if (l.from == from && l.to.x() == toX) return true;
    return false;
}

// What each step adds first to the drawing, in the drawing's order.
struct Schritt {
    Bis bis;
    const char* was;
    std::function<bool(const RecordedPicture&)> gezeichnet;
};

const Schritt kSchritte[] = {
    {Bis::Einstellungen, "reference disc background",
     [](const RecordedPicture& p) { return !opsOf<EllipseOp>(p).empty(); }},
    {Bis::ReferenzFiguren, "reference figures",
     [](const RecordedPicture& p) { return textStarts(p, {495, 235}, "E0: "); }},
    {Bis::Defokus, "defocus", [](const RecordedPicture& p) { return textStarts(p, {345, 50}, "ð:"); }},
    {Bis::ReferenzMTF, "reference MTF", [](const RecordedPicture& p) { return lineFrom(p, kGrey, {220, 0}, 225); }},
    {Bis::Gitter, "actual disc",
     [](const RecordedPicture& p) {
         for (const ArcOp& a : opsOf<ArcOp>(p))
             if (a.pen.width == 2) return true;
         return false;
     }},
    {Bis::IstFiguren, "actual figures", [](const RecordedPicture& p) { return textStarts(p, {75, 235}, "E0: "); }},
    {Bis::IstKurven, "actual MTF", [](const RecordedPicture& p) { return lineFrom(p, kBlue, {220, 0}, 225); }},
    {Bis::Alles, "Ssym", [](const RecordedPicture& p) { return textStarts(p, {345, 65}, "Ssym: "); }},
};

TEST_F(PsfPainter, EachStepReachedIsDrawnAndTheNextOneIsNot)
{
    EXPECT_TRUE(draw(Bis::Nichts).ops().empty());
    for (std::size_t k = 0; k < std::size(kSchritte); ++k) {
        const RecordedPicture p = draw(kSchritte[k].bis);
        EXPECT_TRUE(kSchritte[k].gezeichnet(p)) << kSchritte[k].was;
        if (k + 1 < std::size(kSchritte)) {
            EXPECT_FALSE(kSchritte[k + 1].gezeichnet(p)) << kSchritte[k + 1].was;
        }
    }
}

TEST_F(PsfPainter, TheGratingsMarksFollowItsRimOnceItsPeriodIsComputed)
{
    const auto marks = [](const RecordedPicture& p) { return opsIn<LineOp>(p, kPurple).size(); };
    EXPECT_EQ(marks(draw(Bis::ReferenzMTF)), 0u);
    EXPECT_EQ(marks(draw(Bis::Gitter)), 2u);
}

using PsfPaintFailure = PsfWindowTest;

TEST_F(PsfPaintFailure, AnActualLayerWithoutLightIsReportedOnceAfterTheReferenceAndTheGratingAreDrawn)
{
    w().FormActivate();
    paint();
    const QString period = w().controls().secLabel->text();
    ASSERT_FALSE(period.isEmpty());

    // The grid keeps its reference; its actual layer loses its light, so the actual figures
    // have no energy to be measured by.
    PSFRaster& grid = *links.grid;
    for (int r = 0; r <= grid.PSFDurchm; ++r)
        for (int j = 0; j <= grid.AnzAzimutPSF; ++j) grid.PSFFeld[PSFRaster::index(r, j, 1)] = 0;
    // A focal length twice as long halves the grating period in arc seconds.
    m().Brennweite *= 2;
    w().neuZeichnen();
    const RecordedPicture p = paint();
    deliver();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, QString::fromUtf8(MathError::text(MathError::Kind::Invalid)));
    EXPECT_TRUE(textStarts(p, {495, 235}, "E0: "));
    EXPECT_TRUE(std::any_of(p.ops().begin(), p.ops().end(), [](const CanvasOp& op) {
        const ArcOp* a = std::get_if<ArcOp>(&op);
        return a && a->pen.width == 2;
    }));
    EXPECT_FALSE(textStarts(p, {75, 235}, "E0: "));
    EXPECT_EQ(textAt(p, {63, 295}), nullptr);
    // The labels keep the period that the last paint which went through wrote.
    EXPECT_EQ(w().controls().secLabel->text(), period);

    // Repaints behind the message fail silently.
    paint();
    deliver();
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

} // namespace
} // namespace kv::test
