// The spot window's computation in the session: the full recomputation first while no system was
// started, and a failure that is kept with its inputs, so that a paint shows it instead of trying
// the same computation again.
#include "engine/base/errors.h"
#include "tests/session/evaluation_fixture.h"

namespace kv::test {
namespace {

using Paint = SpotCommands::Paint;

class SpotComputation : public EvaluationTest {};

TEST_F(SpotComputation, BeforeAnySystemWasStartedTheComputationStartsOne)
{
    evaluation.systemShown = false;
    EXPECT_EQ(spot().whatPaintShows(), Paint::Compute);
    spot().compute();
    EXPECT_EQ(evaluation.starts, 1);
    EXPECT_TRUE(spot().raysCurrent());
    // A finished computation ends with the system's beep, the main window invalidated (to
    // draw the fitted image surface) and the spot window drawn anew.
    EXPECT_EQ(evaluation.invalidations, 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"spot beep", "spot invalidated"}));
    evaluation.systemShown = true;
    EXPECT_EQ(spot().whatPaintShows(), Paint::Rays);
}

TEST_F(SpotComputation, AFailureIsShownUntilItsInputsChange)
{
    computeSpots();
    Model& m = model();
    // Entrance pupil 3 beyond the centre of curvature: the chief ray of 60° passes the centre
    // at 3·sin 60° = 2.6, outside the mirror's sphere of radius 2.
    m.EPf = -5;
    m.MaxWinkel = 60;
    m.SystemGeaendert = true;
    EXPECT_EQ(spot().whatPaintShows(), Paint::Compute);
    EXPECT_THROW(spot().compute(), MathError);
    EXPECT_EQ(log(), std::vector<std::string>{"spot invalidated"});
    EXPECT_EQ(spot().whatPaintShows(), Paint::Failure);
    ASSERT_TRUE(session.spotState().fehler);
    EXPECT_THROW(std::rethrow_exception(session.spotState().fehler), MathError);

    // Another pick is another computation; a field the mirror takes computes.
    spot().pick(375, 80);
    EXPECT_EQ(spot().whatPaintShows(), Paint::Compute);
    m.MaxWinkel = 1;
    spot().compute();
    EXPECT_EQ(spot().whatPaintShows(), Paint::Rays);
}

} // namespace
} // namespace kv::test
