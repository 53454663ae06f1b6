#include "engine/layout/data_box_texts.h"

#include <gtest/gtest.h>

using namespace kv;

namespace {

// The default mirror's paraxial results (focal length and back focus 1 - 1e-12 in units of
// the focal length, since the object stands at 1e12) with made-up colour errors.
Model results()
{
    Model m;
    m.SeidelOeffn = 0.25f;
    m.SeidelKoma = -0.5f;
    m.SeidelAstig = 1.0f;
    m.SeidelKruemm = 1.0f;
    m.SeidelVerz = -2e-12f;
    m.FRel = 0.999999999999;
    m.SchnittweiteParax = -0.999999999999;
    m.Layout.Obstruktion = 1.0 / 3;
    m.FarbChr = 0.00123456f;
    m.FarbSek = -0.000004f;
    m.FarbCVD = 12.3456789f;
    return m;
}

} // namespace

TEST(DataBoxTexts, FieldsInTheirFixedFormatsAndTheGivenSeparator)
{
    const struct {
        double normFaktor;
        char separator;
        DatenboxTexte expected;
    } cases[] = {
        // In millimetres: 999.999999999 rounds at 7 digits to 1000.000, padded to 5 decimals.
        {1000, '.', {"0.250", "-0.500", "1.000", "1.000", "0.000", "-1000.000", "1000.00000", "0.333", "0.00123",
                     "0.00000", "12.34570"}},
        {1000, ',', {"0,250", "-0,500", "1,000", "1,000", "0,000", "-1000,000", "1000,00000", "0,333", "0,00123",
                     "0,00000", "12,34570"}},
        // In units of the focal length.
        {1, '.', {"0.250", "-0.500", "1.000", "1.000", "0.000", "-1.000", "1.00000", "0.333", "0.00123", "0.00000",
                  "12.34570"}},
    };
    for (const auto& c : cases) {
        Model m = results();
        m.NormFaktor = c.normFaktor;
        const DatenboxTexte t = RechneDatenboxTexte(m, c.separator);
        const DatenboxTexte& e = c.expected;
        const std::string where = std::to_string(c.normFaktor) + " '" + c.separator + "'";
        EXPECT_EQ(t.ValOeff, e.ValOeff) << where;
        EXPECT_EQ(t.ValKoma, e.ValKoma) << where;
        EXPECT_EQ(t.ValAst, e.ValAst) << where;
        EXPECT_EQ(t.ValKrumm, e.ValKrumm) << where;
        EXPECT_EQ(t.ValVerz, e.ValVerz) << where;
        EXPECT_EQ(t.ValSchnitt, e.ValSchnitt) << where;
        EXPECT_EQ(t.ValBrenn, e.ValBrenn) << where;
        EXPECT_EQ(t.ObstrEdit, e.ObstrEdit) << where;
        EXPECT_EQ(t.ValAchr, e.ValAchr) << where;
        EXPECT_EQ(t.ValSek, e.ValSek) << where;
        EXPECT_EQ(t.ValCVD, e.ValCVD) << where;
    }
}
