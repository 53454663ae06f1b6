// The six glass coefficients of a row, taken and set as one value: each lands in its own
// column of its own row, in the order Koef1..Koef6.
#include "engine/model/coefficients.h"

#include <gtest/gtest.h>

#include <memory>

namespace kv {
namespace {

TEST(Coefficients, EachCoefficientKeepsItsColumnAndItsRow)
{
    auto m = std::make_unique<Model>();
    SetzeKoef(*m, 7, {1.1, 2.2, 3.3, 4.4, 5.5, 6.6});
    EXPECT_EQ(m->Koef1[7], 1.1);
    EXPECT_EQ(m->Koef2[7], 2.2);
    EXPECT_EQ(m->Koef3[7], 3.3);
    EXPECT_EQ(m->Koef4[7], 4.4);
    EXPECT_EQ(m->Koef5[7], 5.5);
    EXPECT_EQ(m->Koef6[7], 6.6);
    for (int i : {6, 8}) EXPECT_EQ(KoefVon(*m, i), Koeffizienten{}) << i;

    m->Koef1[3] = -1, m->Koef2[3] = -2, m->Koef3[3] = -3, m->Koef4[3] = -4, m->Koef5[3] = -5, m->Koef6[3] = -6;
    EXPECT_EQ(KoefVon(*m, 3), (Koeffizienten{-1, -2, -3, -4, -5, -6}));
}

} // namespace
} // namespace kv
