// The example systems the README names: each reads back as the system it describes.
#include "engine/files/system_file.h"
#include "engine/model/model.h"
#include "engine/optics/paraxial.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace kv;

namespace {

struct Example {
    const char* file;
    int surfaces;
    double focalMM, fNumber;
    const char* title;
};

class Examples : public ::testing::TestWithParam<Example> {};

TEST_P(Examples, ReadsBackWithItsFocalLengthAndFNumber)
{
    const Example& e = GetParam();
    auto m = std::make_unique<Model>();
    m->DateiName = std::string(KV_EXAMPLES "/") + e.file;
    UiHooks hooks;
    LadeDatei(*m, hooks);
    EXPECT_EQ(m->AnzFl, e.surfaces);
    EXPECT_EQ(m->Brennweite0, e.focalMM);
    EXPECT_EQ(m->OeffZahl0, e.fNumber);
    EXPECT_EQ(m->SysTitel, e.title);
}

INSTANTIATE_TEST_SUITE_P(Readme, Examples,
                         ::testing::Values(Example{"mirror.opt", 1, 1000, 10, ""},
                                           Example{"cemented_doublet.opt", 3, 1500, 15, "Kitt Achromat Synthese"},
                                           Example{"cassegrain.opt", 2, 2000, 10, "Cassegrain Synthese"}),
                         [](const auto& info) {
                             const std::string f = info.param.file;
                             return f.substr(0, f.find('.'));
                         });

// The mirror of radius -2f focuses at f. The Cassegrain's two mirrors, powers -2/R1 and 2/R2
// (the light returns after the primary), a distance e apart: f = 1/(p1 + p2 - e·p1·p2). For
// the design, R1 = -0.5333 f, R2 = -0.1818 f and e = 0.2 f give 1; the file keeps the radii to
// seven decimals, which puts f one part in a million off.
TEST(Examples, MirrorsFocusWhereTheirRadiiSay)
{
    auto mirror = std::make_unique<Model>();
    mirror->DateiName = KV_EXAMPLES "/mirror.opt";
    UiHooks hooks;
    LadeDatei(*mirror, hooks);
    RechneParaxial(*mirror);
    EXPECT_EQ(mirror->Radius[1], -2);
    EXPECT_NEAR(mirror->FRel, 1, 1e-12);

    auto cass = std::make_unique<Model>();
    cass->DateiName = KV_EXAMPLES "/cassegrain.opt";
    LadeDatei(*cass, hooks);
    RechneParaxial(*cass);
    const double p1 = -2 / cass->Radius[1], p2 = 2 / cass->Radius[2], e = -cass->Abstand[1];
    EXPECT_NEAR(cass->Radius[1], -0.5333333, 1e-12);
    EXPECT_NEAR(cass->Radius[2], -0.1818182, 1e-12);
    EXPECT_NEAR(e, 0.2, 1e-12);
    // The object at 1e12 f instead of infinity adds parts in 1e12.
    EXPECT_NEAR(cass->FRel, 1 / (p1 + p2 - e * p1 * p2), 1e-10);
    EXPECT_NEAR(cass->FRel, 1, 2e-6);
}

} // namespace
