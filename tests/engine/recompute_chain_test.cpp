// A system file through the whole recomputation of a repaint: read, Start, paraxial data,
// meridional fans and layout geometry.
#include "engine/initialize.h"
#include "engine/layout/layout_geometry.h"
#include "engine/trace/meridian.h"
#include "engine/base/number_format.h"
#include "engine/optics/paraxial.h"
#include "engine/start.h"
#include "engine/files/system_file.h"
#include "tests/engine/test_settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>

using namespace kv;
using namespace kv::test;

namespace {

struct StartingUi : RecordingUi {
    FixedSettings settings;
    int starts = 0;
    // The settings dialog's SysMassEdit takes the file's layout scale.
    void setSysMassText(const std::string& text) override { settings.scale = parseNumber(text, '.'); }
    void runStart(Model& m) override
    {
        ++starts;
        Start(m, settings, *this);
    }
};

std::string fixture(const char* name)
{
    std::ifstream in(std::string(KV_TEST_DATA) + "/" + name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

TEST(RecomputeChain, LensSystemFromItsFile)
{
    auto m = std::make_unique<Model>();
    Initialize(*m);
    StartingUi ui;
    m->DateiName = "lens_system.opt";
    LadeText(*m, ui, fixture("lens_system.opt"));
    ASSERT_EQ(ui.starts, 1);
    ASSERT_EQ(m->AnzFl, 5);

    RechneParaxial(*m);
    m->Abstand[m->AnzFl] = m->SchnittweiteParax;
    Meridian(*m);
    RechneKoord(*m, ui);

    // The image row behind surface 5, the last distance at the paraxial focus.
    EXPECT_EQ(m->Radius[6], 1e12);
    EXPECT_EQ(m->Abstand[5], m->SchnittweiteParax);
    EXPECT_GT(m->SchnittweiteParax, 0);

    // A refractor: every vertex right of surface 1, so the drawing is not shifted; the
    // vertices follow the distances at 1200 pixels per focal length.
    const LayoutGeometrie& g = m->Layout;
    EXPECT_EQ(g.AchseX, m->UrsprungX);
    EXPECT_EQ(g.Mass, 1200);
    const double k = 1200 / std::fabs(m->FRel);
    EXPECT_EQ(g.ScheitelX[2] - g.ScheitelX[1], std::nearbyint(k * 0.02));
    EXPECT_EQ(g.Obstruktion, 0);

    // The tilt of surface 3 deviates the axis: the axis ray of the fans starts off the axis,
    // and every fan value is a number.
    EXPECT_NE(m->AchsWinkel, 0);
    const int zones = m->Raster.AnzZonen;
    for (int c = 1; c <= 3; ++c)
        for (int j = 0; j <= zones + 2; ++j) {
            ASSERT_TRUE(std::isfinite(m->Merid.MeridQuer[j][c])) << j << "/" << c;
            ASSERT_GT(m->Merid.MeridN[j][c], 0.9) << j << "/" << c;
        }
    // Longitudinal colour of an achromat is small against that of a single lens.
    EXPECT_LT(std::fabs(m->FarbChr), 0.01f);
}
