/*
 * Checks the state that Initialize gives a model: a one-surface mirror with its display settings,
 * followed by a paraxial computation that fills in focal length and f-number. A second call on a
 * used model must reset the rows of the new system and leave those beyond it alone. ClearTol keeps
 * to the same kind of limit, set by AnzFl, which therefore has to be valid before the call.
 */
#include "engine/initialize.h"
#include "engine/optics/paraxial.h"

#include <gtest/gtest.h>

#include <memory>

using namespace kv;

namespace {

// Counts the calls, so that a hook called twice fails the test just as a missing call does.
struct RecordingHooks : UiHooks {
    int placed = 0, reset = 0;
    void placeCornerBoxes() override { ++placed; }
    void resetValueChange() override { ++reset; }
};

} // namespace

TEST(Initialize, LoadsTheDefaultMirrorAndSettings)
{
    auto m = std::make_unique<Model>();
    RecordingHooks hooks;
    Initialize(*m, hooks);

    EXPECT_EQ(hooks.placed, 1);
    EXPECT_EQ(hooks.reset, 1);
    EXPECT_EQ(m->AnzFl, 1);
    // Lengths are relative to the focal length: a radius of -2 focuses at -2/2 = -1, which is the
    // distance in the next line, or 1000 mm.
    EXPECT_EQ(m->Radius[1], -2);
    EXPECT_EQ(m->Abstand[1], -1);
    EXPECT_EQ(m->Brechz[1][1], -1);
    EXPECT_EQ(m->Brechz[1][3], -1);
    EXPECT_EQ(m->Richtung[0], 1);
    EXPECT_EQ(m->Richtung[1], -1);
    EXPECT_EQ(m->Medium[0], "Luft/Blende");
    EXPECT_EQ(m->Medium[1], "Luft ");
    EXPECT_EQ(m->Medium[2], " ");
    EXPECT_EQ(m->Grenz[0], 1.01);
    EXPECT_EQ(m->Grenz[1], 1.05);
    EXPECT_EQ(m->Grenz[2], 1.02);
    EXPECT_EQ(m->Radius[0], 1e12);
    EXPECT_EQ(m->ObjWeite, 1e12);
    EXPECT_EQ(m->MaxWinkel, 1.0);
    EXPECT_EQ(m->SysTitel, " ");
    EXPECT_EQ(m->SysAutor, " ");
    EXPECT_EQ(m->Lambda[0], 0.6562725);
    EXPECT_EQ(m->Lambda[1], 0.4358343);
    EXPECT_EQ(m->Lambda[2], 0.546074);

    EXPECT_TRUE(m->SystemGeaendert);
    EXPECT_TRUE(m->SelAktiv);
    EXPECT_FALSE(m->SelZone);
    EXPECT_EQ(m->FokusSchritt, 1e-5);
    EXPECT_EQ(m->ZonenSchritte, 80);
    EXPECT_EQ(m->PSFFarbNr, 3);
    EXPECT_EQ(m->PSFDurchm, 40);
    EXPECT_EQ(m->PSFKontrast, 18);
    EXPECT_EQ(m->PSFOrdnung, 3);
    EXPECT_EQ(m->Aufloesung, 1);
    EXPECT_EQ(m->LupenFaktor, 2);
    EXPECT_EQ(m->UrsprungX, -10000);
    EXPECT_EQ(m->UrsprungY, -10000);
    EXPECT_EQ(m->SelGruppeNr, 1);
    EXPECT_EQ(m->HoehenFaktor[1], 1.0);

    // The paraxial computation at the end restores f = 1000 mm and f/10.
    EXPECT_NEAR(m->FRel, 1.0, 1e-9);
    EXPECT_NEAR(m->Brennweite, 1000.0, 1e-6);
    EXPECT_NEAR(m->OeffZahl, 10.0, 1e-9);
}

TEST(Initialize, NewAfterACorrectorSystemLeavesNoFactorOnTheMirror)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    m->SchmidtFakt[1] = 0.3;
    m->Asph1[3] = 0.25; // beyond the new system: kept
    Initialize(*m);
    EXPECT_EQ(m->SchmidtFakt[1], 0);
    EXPECT_EQ(m->Asph1[3], 0.25);
    // The value of the plain mirror; a factor left over from the corrector would change it.
    EXPECT_FLOAT_EQ(m->SeidelOeffn, 0.25f);
}

TEST(Initialize, ClearTolClearsRowsUpToTheSurfaceCountOnly)
{
    auto m = std::make_unique<Model>();
    m->AnzFl = 3;
    // Row i gets i + 1, so no row starts at 0 and row 4, the first beyond AnzFl = 3, must still
    // hold 5 afterwards.
    for (int i = 0; i <= 4; ++i) m->TolDx[i] = m->TolDy[i] = m->TolDz[i] = m->TolDw[i] = i + 1;
    ClearTol(*m);
    for (int i = 0; i <= 3; ++i) {
        EXPECT_EQ(m->TolDx[i], 0) << i;
        EXPECT_EQ(m->TolDy[i], 0) << i;
        EXPECT_EQ(m->TolDz[i], 0) << i;
        EXPECT_EQ(m->TolDw[i], 0) << i;
    }
    EXPECT_EQ(m->TolDx[4], 5);
    EXPECT_EQ(m->TolDw[4], 5);
}
