/*
 * Exercises the operations that restructure a system: folding the light path at a mirror, choosing
 * a surface kind, and inserting or deleting a surface. They work on the buffers and the shown
 * fields together, so the tests look at both the rows and the texts left on display. Rows are
 * numbered from the entrance row 0, with an image row one place behind the last surface that has
 * to move along whenever the count changes. Signs carry the direction of light: behind a mirror,
 * distances and indices are negative. Refused operations have to leave buffers and fields equal to
 * copies taken just before the call.
 */
#include "engine/editing/editor_surfaces.h"

#include "engine/base/errors.h"
#include "tests/engine/editing/editor_fixtures.h"

#include <gtest/gtest.h>

#include <string>

namespace kv::test {
namespace {

// Five surfaces in air and glass, with tilts 1..6 on rows 1..6 (row 6 the image row).
EditorPuffer refraktor()
{
    EditorPuffer p = puffer({{1e15, 0, 1, "Luft/Blende"},
                             {100, 10, 1.5, "Glas"},
                             {-100, 5, 1},
                             {200, 8, 1.6, "Flint"},
                             {-300, 4, 1},
                             {500, 90, 1}});
    // A different tilt on each row makes it visible which rows a fold has reversed. Row 0 is left
    // out because its slot holds the number of the tilt group, not a tilt.
    for (int i = 1; i <= 6; ++i) p.BufWinkel[i] = i;
    return p;
}

// A fold at row 3 reverses the space behind that surface, so distances and indices change sign
// from row 3 on. Radii and tilts change only from row 4 on, because the light still meets surface
// 3 itself from the old side.
TEST(EditorSurfaces, FoldMirrorsTheFollowingRowsAndTwiceRestoresThem)
{
    const EditorPuffer before = refraktor();
    EditorPuffer p = before;
    Falte(p, 3);
    const double abstand[] = {0, 10, 5, -8, -4, -90};
    const double index[] = {1, 1.5, 1, -1.6, -1, -1};
    const double radius[] = {1e15, 100, -100, 200, 300, -500};
    const double winkel[] = {0, 1, 2, 3, -4, -5, -6};
    for (int i = 0; i <= 5; ++i) {
        EXPECT_EQ(p.BufAbstand[i], abstand[i]) << i;
        EXPECT_EQ(p.BufRadius[i], radius[i]) << i;
        EXPECT_EQ(p.BufRichtung[i], index[i] < 0 ? -1 : 1) << i;
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(p.BufBrechz[i][c], index[i]) << i;
    }
    // Runs one row further than the loop above because the tilt of the image row 6 is reversed as
    // well.
    for (int i = 0; i <= 6; ++i) EXPECT_EQ(p.BufWinkel[i], winkel[i]) << i;
    // Folding is its own inverse, and the full comparison also covers the image row values that
    // the loops above leave out.
    Falte(p, 3);
    EXPECT_TRUE(p == before);
}

TEST(EditorSurfaces, ReflexionFoldsAndRefraktionUnfolds)
{
    EditorPuffer p = refraktor();
    EditorFelder f = felder(p, 3);
    const EditorPuffer before = p;
    FlaechenartWaehlen(p, f, 3, Reflexion, false, '.');
    EXPECT_EQ(p.BufAbstand[3], -8);
    EXPECT_EQ(p.BufRadius[4], 300);
    EXPECT_EQ(f.eEdit, "-8.00000");
    EXPECT_EQ(f.nRedEdit, "-1.60000");
    EXPECT_EQ(f.nGreenEdit, "-1.60000");
    EXPECT_EQ(f.uEdit, "3.00000");
    EXPECT_EQ(f.SurfKind, Reflexion);
    EXPECT_EQ(FlaechenartVon(p, 3), Reflexion);

    // Choosing the item a row already has changes nothing.
    const EditorPuffer folded = p;
    // A fold on every call would undo the first one here, because two folds cancel out. The choice
    // therefore has to be compared with the kind the row already has.
    FlaechenartWaehlen(p, f, 3, Reflexion, false, '.');
    EXPECT_TRUE(p == folded);

    FlaechenartWaehlen(p, f, 3, Refraktion, false, '.');
    EXPECT_TRUE(p == before);
    EXPECT_EQ(f.eEdit, "8.00000");
}

// The keyword is appended after a slash unless the medium already marks the row as a stop or an
// obstruction in other words. Going back to Refraktion does not remove a keyword, and Schmidt adds
// none.
TEST(EditorSurfaces, StopAndObstructionPutTheirKeywordOnlyWhereItIsMissing)
{
    const struct {
        const char* medium;
        int item;
        const char* shown;
    } cases[] = {
        {"Luft", Obstruktion, "Luft/Obstr"},  {"Schatten Fangspiegel", Obstruktion, "Schatten Fangspiegel"},
        {"Luft", Blende, "Luft/Blende"},      {"Stop vorne", Blende, "Stop vorne"},
        {"Luft/Obstr", Refraktion, "Luft/Obstr"}, {"Luft", Schmidt, "Luft"},
    };
    for (const auto& c : cases) {
        EditorPuffer p = refraktor();
        p.BufMedium[2] = c.medium;
        EditorFelder f = felder(p, 2);
        FlaechenartWaehlen(p, f, 2, c.item, false, '.');
        EXPECT_EQ(f.MediumEdit, c.shown) << c.medium;
        // Only the text field has changed so far; the buffer keeps the old medium until the fields
        // are stored.
        EXPECT_EQ(p.BufMedium[2], c.medium) << "the medium is stored with the next store";
    }
    // The entrance row has no kind.
    EditorPuffer p = refraktor();
    EditorFelder f = felder(p, 0);
    const EditorPuffer before = p;
    const EditorFelder shown = f;
    FlaechenartWaehlen(p, f, 0, Obstruktion, false, '.');
    EXPECT_TRUE(p == before);
    EXPECT_TRUE(f == shown);
}

// An insert splits the current row's distance, so both parts add up to the old one: 4 + 6 = 10
// inside the lens and 30 + 60 = 90 behind it. After the mirror, the typed 100 takes the row's
// negative direction, giving -100 and -900 out of -1000.
TEST(EditorSurfaces, InsertPlacesAFlatSurfaceAlongTheLight)
{
    const struct {
        const char* name;
        EditorPuffer (*system)();
        int tab;
        const char* distance;
        double before, after; // the distances of the current and the new row
    } cases[] = {
        {"inside the lens", linse, 1, "4", 4, 6},
        {"with distance 0", linse, 1, "0", 0, 10},
        {"after the last surface", linse, 2, "30", 30, 60},
        {"after a mirror", spiegel, 1, "100", -100, -900},
    };
    for (const auto& c : cases) {
        EditorPuffer p = c.system();
        const EditorPuffer old = p;
        EditorFelder f = felder(p, c.tab);
        f.InsAbstEdit = c.distance;
        const int neu = FlaecheEinfuegen(p, f, c.tab, false, '.');
        const int n = old.BufAnzFl + 1;
        ASSERT_EQ(neu, c.tab + 1) << c.name;
        EXPECT_EQ(p.BufAnzFl, n) << c.name;
        EXPECT_EQ(p.BufAbstand[c.tab], c.before) << c.name;
        EXPECT_EQ(p.BufAbstand[neu], c.after) << c.name;
        EXPECT_EQ(p.BufRadius[neu], 1e12) << c.name;
        // The same medium on both sides of the new surface.
        EXPECT_EQ(p.BufMedium[neu], old.BufMedium[c.tab]) << c.name;
        EXPECT_EQ(p.BufBrechz[neu], old.BufBrechz[c.tab]) << c.name;
        EXPECT_EQ(p.BufRichtung[neu], old.BufRichtung[c.tab]) << c.name;
        // Surfaces carry 1.05 here and the image row 1.01, so a new last surface filled from the
        // old image row would be noticed.
        EXPECT_EQ(p.BufGrenz[neu], old.BufGrenz[c.tab]) << c.name;
        // The rows behind it moved on by one.
        for (int j = neu + 1; j <= n; ++j) {
            EXPECT_EQ(p.BufRadius[j], old.BufRadius[j - 1]) << c.name << j;
            EXPECT_EQ(p.BufAbstand[j], old.BufAbstand[j - 1]) << c.name << j;
        }
        // The image row behind the new last surface.
        EXPECT_EQ(p.BufRadius[n + 1], 1e12) << c.name;
        EXPECT_EQ(p.BufAbstand[n + 1], p.BufAbstand[n]) << c.name;
        EXPECT_EQ(p.BufBrechz[n + 1], p.BufBrechz[n]) << c.name;
        EXPECT_EQ(p.BufGrenz[n + 1], 1.01) << c.name;
        // The new surface is shown.
        EXPECT_EQ(p.AktFlaeche, neu) << c.name;
        EXPECT_EQ(f.rEdit, "1E12") << c.name;
        EXPECT_EQ(f.flzEdit, std::to_string(n)) << c.name;
        EXPECT_EQ(f.InsAbstEdit, "1") << c.name;
    }
}

// The insert ends by showing the new row, so text typed for the current row would be lost unless
// it were stored first. The radius takes the typed 120, while the distance becomes the 4 split off
// the old 10.
TEST(EditorSurfaces, InsertStoresTheTypedFieldsOfTheCurrentRow)
{
    EditorPuffer p = linse();
    EditorFelder f = felder(p, 1);
    f.rEdit = "120";
    f.InsAbstEdit = "4";
    FlaecheEinfuegen(p, f, 1, false, '.');
    EXPECT_EQ(p.BufRadius[1], 120);
    EXPECT_EQ(p.BufAbstand[1], 4);
}

// Slot 0 of BufWinkel names a row by its number, so it has to follow that row when rows shift. An
// insert after row 1 moves group 2 to 3 but leaves group 1 alone. Deleting row 2 moves group 3 to
// 2, deleting row 3 itself clears the group to 0, and deleting row 4 has no effect on it.
TEST(EditorSurfaces, TheTiltGroupFollowsInsertsAndDeletes)
{
    const struct {
        bool insert;
        int tab, group, expected;
    } cases[] = {
        {true, 1, 2, 3},  {true, 1, 1, 1},  {true, 2, 2, 2}, // insert after row `tab`
        {false, 2, 3, 2}, {false, 3, 3, 0}, {false, 4, 3, 3},
    };
    for (const auto& c : cases) {
        EditorPuffer p = refraktor();
        p.BufWinkel[0] = c.group;
        EditorFelder f = felder(p, c.tab);
        if (c.insert)
            FlaecheEinfuegen(p, f, c.tab, false, '.');
        else
            FlaecheLoeschen(p, f, c.tab, false, '.');
        EXPECT_EQ(p.BufWinkel[0], c.expected) << (c.insert ? "insert " : "delete ") << c.tab;
    }
}

TEST(EditorSurfaces, InsertIsRefusedAtTheLimitAndOnBadInput)
{
    EditorPuffer p = linse();
    // Starts at 3 and so overwrites the lens's image row. With the count at 98, row 99 then serves
    // as the image row, and one more insert is still allowed.
    for (int i = 3; i <= 99; ++i) {
        p.BufRadius[i] = 1e12;
        p.BufAbstand[i] = 1;
        p.BufBrechz[i] = {0, 1, 1, 1};
        p.BufRichtung[i] = 1;
    }
    p.BufAnzFl = 98;
    EditorFelder f = felder(p, 98);
    FlaecheEinfuegen(p, f, 98, false, '.');
    EXPECT_EQ(p.BufAnzFl, 99);
    // With 99 surfaces the image row lies at index 100, so the row arrays need at least 101
    // entries.
    EXPECT_EQ(p.BufGrenz[100], 1.01);

    const struct {
        std::string EditorFelder::*field;
        const char* text;
    } bad[] = {{&EditorFelder::InsAbstEdit, "x"}, {&EditorFelder::rEdit, "x"}, {nullptr, nullptr}};
    // The entry without a field stands for the full system: its texts are all legal, so the limit
    // alone can cause the refusal. The two bad texts are tried on a small lens, where the limit
    // plays no part.
    for (const auto& b : bad) {
        EditorPuffer q = b.field ? linse() : p;
        EditorFelder g = felder(q, 1);
        if (b.field) g.*b.field = b.text;
        const EditorPuffer before = q;
        const EditorFelder shown = g;
        if (b.field)
            EXPECT_THROW(FlaecheEinfuegen(q, g, 1, false, '.'), ConversionError);
        else
            EXPECT_THROW(FlaecheEinfuegen(q, g, 1, false, '.'), EditorFehler); // 99 surfaces
        EXPECT_TRUE(q == before);
        EXPECT_TRUE(g == shown);
    }
}

// The gap before the deleted surface takes over the one behind it: 5 + 8 = 13 in row 2. The
// returned 4 is the number of the new last surface, which is also the row then shown.
TEST(EditorSurfaces, DeleteMergesTheDistanceAndShowsTheLastSurface)
{
    EditorPuffer p = refraktor();
    const EditorPuffer old = p;
    EditorFelder f = felder(p, 3);
    f.rEdit = "77"; // not stored: delete shows the buffered values
    EXPECT_EQ(FlaecheLoeschen(p, f, 3, false, '.'), 4);
    EXPECT_EQ(p.BufAnzFl, 4);
    EXPECT_EQ(p.BufAbstand[2], 13);
    // Includes row 5, the new place of the image row that was row 6.
    for (int j = 3; j <= 5; ++j) {
        EXPECT_EQ(p.BufRadius[j], old.BufRadius[j + 1]) << j;
        EXPECT_EQ(p.BufMedium[j], old.BufMedium[j + 1]) << j;
    }
    EXPECT_EQ(p.AktFlaeche, 4);
    EXPECT_EQ(f.rEdit, "500.00000");
    EXPECT_EQ(f.flzEdit, "4");

    // The last surface: the back distance joins the one before.
    EditorPuffer q = linse();
    EditorFelder g = felder(q, 2);
    EXPECT_EQ(FlaecheLoeschen(q, g, 2, false, '.'), 1);
    EXPECT_EQ(q.BufAbstand[1], 100);
    // The last surface had radius -100 in this row, so 1e12 proves that the image row has replaced
    // it.
    EXPECT_EQ(q.BufRadius[2], 1e12); // the image row moved down
}

TEST(EditorSurfaces, DeletingAFoldMirrorUnfoldsFirst)
{
    EditorPuffer folded = refraktor();
    EditorFelder f = felder(folded, 3);
    FlaechenartWaehlen(folded, f, 3, Reflexion, false, '.');

    // Three copies of the same folded state let the direct delete be compared with unfolding by
    // hand before the delete.
    EditorPuffer direct = folded;
    EditorFelder g = f;
    FlaecheLoeschen(direct, g, 3, false, '.');

    EditorPuffer unfolded = folded;
    EditorFelder h = f;
    FlaechenartWaehlen(unfolded, h, 3, Refraktion, false, '.');
    FlaecheLoeschen(unfolded, h, 3, false, '.');
    EXPECT_TRUE(direct == unfolded);
    // Equality alone would also hold if both ways left the rows folded, so the signs are checked
    // separately. Row 3 is now the former row 4, with distance 4 and index 1 once unfolded.
    EXPECT_GT(direct.BufAbstand[3], 0);
    EXPECT_GT(direct.BufBrechz[3][3], 0);
}

// Row 0 and a sole surface are refused with an exception. Row 3 of the lens lies behind its two
// surfaces and is handled differently: the call returns the same number and does nothing.
TEST(EditorSurfaces, DeleteRefusesTheEntranceRowAndTheOnlySurface)
{
    const struct {
        EditorPuffer (*system)();
        int tab;
        bool refused;
    } cases[] = {{linse, 0, true}, {spiegel, 1, true}, {linse, 3, false}};
    for (const auto& c : cases) {
        EditorPuffer p = c.system();
        // Row 3 is no surface of the lens, so row 1 is shown for that case. Unchanged fields then
        // also prove that the call did not switch the display.
        EditorFelder f = felder(p, c.tab < 2 ? c.tab : 1);
        const EditorPuffer before = p;
        const EditorFelder shown = f;
        if (c.refused)
            EXPECT_THROW(FlaecheLoeschen(p, f, c.tab, false, '.'), EditorFehler);
        else
            EXPECT_EQ(FlaecheLoeschen(p, f, c.tab, false, '.'), c.tab);
        EXPECT_TRUE(p == before) << c.tab;
        EXPECT_TRUE(f == shown) << c.tab;
    }
}

} // namespace
} // namespace kv::test
