// The four data boxes: their captions, places and colours, and the number fields every paint
// refreshes in the user's decimal separator.
#include "tests/gui/layout_fixture.h"

#include "engine/base/number_format.h"
#include "forms/options_form.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>

#include <cmath>

namespace kv::test {
namespace {

using DataBoxes = LayoutTest;

// The number a field shows, read in the user's locale, and its count of decimals.
double shown(const QLineEdit* field) { return parseTyped(field->text()); }
int decimals(const QLineEdit* field)
{
    const QString t = field->text();
    const int at = t.indexOf(QLocale().decimalPoint());
    return at < 0 ? 0 : static_cast<int>(t.size() - at - 1);
}

TEST_F(DataBoxes, CaptionsPlacesAndFieldColours)
{
    const forms::MainForm& f = mainForm();
    const struct {
        QGroupBox* box;
        const char* caption;
        QRect geometry;
    } boxes[] = {{f.CaptionBox, "System", {0, 32, 209, 89}},
                 {f.FehlerBox, "Fehler 3. Ordnung", {208, 32, 257, 89}},
                 {f.FarbBox, "Farbfehler 1.Ordnung", {464, 32, 193, 89}},
                 {f.SelBox, "Selektion", {656, 32, 185, 89}}};
    for (const auto& b : boxes) {
        EXPECT_EQ(b.box->title(), QString::fromUtf8(b.caption));
        EXPECT_EQ(b.box->geometry(), b.geometry) << b.caption;
        // Opaque, so that a field's new text repaints the box and not the layout beneath.
        EXPECT_TRUE(b.box->autoFillBackground()) << b.caption;
    }
    const QColor navy(0, 0, 0x80), teal(0, 0x80, 0x80), purple(0x80, 0, 0x80);
    const struct {
        QLineEdit* field;
        QRect geometry;
        QColor colour;
    } fields[] = {{f.ValBrenn, {16, 56, 49, 21}, navy},  {f.ValSchnitt, {88, 56, 49, 21}, navy},
                  {f.ObstrEdit, {160, 56, 33, 21}, navy}, {f.ValVerz, {120, 24, 37, 21}, teal},
                  {f.ValKrumm, {208, 24, 37, 21}, teal},  {f.ValOeff, {40, 56, 37, 21}, teal},
                  {f.ValKoma, {120, 56, 37, 21}, teal},   {f.ValAst, {208, 56, 37, 21}, teal},
                  {f.ValSek, {128, 24, 49, 21}, purple},  {f.ValAchr, {40, 56, 49, 21}, purple},
                  {f.ValCVD, {128, 56, 49, 21}, purple},  {f.ItemSel2, {16, 24, 113, 21}, Qt::black},
                  {f.Value2, {16, 56, 81, 21}, Qt::black}};
    for (const auto& e : fields) {
        const std::string name = e.field->objectName().toStdString();
        EXPECT_EQ(e.field->geometry(), e.geometry) << name;
        EXPECT_EQ(e.field->palette().color(QPalette::Text), e.colour) << name;
        EXPECT_TRUE(e.field->isReadOnly()) << name;
    }
}

TEST_F(DataBoxes, TheDefaultMirrorsNumbers)
{
    choose(mainForm().Neu1);
    paint();
    const forms::MainForm& f = mainForm();
    // A concave sphere of focal length 1000 mm with the stop on it and the object at 1e12 focal
    // lengths: focal length and back focus 1 - 1e-12 focal lengths, in mm. Its third-order sums
    // (Q = -1/2, h = 1, T = 1/Q, U = -1): spherical 1/4, coma -1/2, astigmatism 1, field
    // curvature 2 - 1, distortion 0; no colour and no obstruction.
    const struct {
        QLineEdit* field;
        const char* text;
    } expected[] = {{f.ValBrenn, "1000.00000"}, {f.ValSchnitt, "-1000.000"}, {f.ObstrEdit, "0.000"},
                    {f.ValOeff, "0.250"},       {f.ValKoma, "-0.500"},       {f.ValAst, "1.000"},
                    {f.ValKrumm, "1.000"},      {f.ValVerz, "0.000"},        {f.ValAchr, "0.00000"},
                    {f.ValSek, "0.00000"},      {f.ValCVD, "0.00000"}};
    for (const auto& e : expected) EXPECT_EQ(e.field->text(), local(e.text)) << e.field->objectName().toStdString();

    // In design mode lengths are shown in units of the focal length.
    options().NormCheck->setChecked(true);
    paint();
    EXPECT_EQ(f.ValBrenn->text(), local("1.00000"));
    EXPECT_EQ(f.ValSchnitt->text(), local("-1.000"));
}

TEST_F(DataBoxes, TheCementedDoubletsNumbers)
{
    open(kDoubletFile);
    paint();
    const forms::MainForm& f = mainForm();
    const Model& m = model();

    // Paraxial marginal ray (height y, slope u) through the three surfaces of the file, in mm.
    const double r[] = {0, 449.5, -449.5, -7780};
    const double d[] = {0, 20, 10};
    const double n[] = {1, 1.5187217, 1.6240804, 1};
    double y = 1, u = 0;
    for (int i = 1; i <= 3; ++i) {
        if (i > 1) y += d[i - 1] * u;
        u = (n[i - 1] * u - y * (n[i] - n[i - 1]) / r[i]) / n[i];
    }
    const double focalLength = -1 / u, backFocus = -y / u;

    EXPECT_NEAR(shown(f.ValBrenn), focalLength, 0.001);
    EXPECT_EQ(decimals(f.ValBrenn), 5);
    EXPECT_NEAR(shown(f.ValSchnitt), backFocus, 0.1);
    EXPECT_EQ(decimals(f.ValSchnitt), 3);
    EXPECT_EQ(shown(f.ObstrEdit), 0);
    const struct {
        QLineEdit* field;
        float value;
        int decimals;
    } sums[] = {{f.ValOeff, m.SeidelOeffn, 3}, {f.ValKoma, m.SeidelKoma, 3},   {f.ValAst, m.SeidelAstig, 3},
                {f.ValKrumm, m.SeidelKruemm, 3}, {f.ValVerz, m.SeidelVerz, 3}, {f.ValAchr, m.FarbChr, 5},
                {f.ValSek, m.FarbSek, 5},      {f.ValCVD, m.FarbCVD, 5}};
    for (const auto& s : sums) {
        const std::string name = s.field->objectName().toStdString();
        EXPECT_EQ(decimals(s.field), s.decimals) << name;
        EXPECT_NEAR(shown(s.field), s.value, 0.5 * std::pow(10.0, -s.decimals) + 1e-9) << name;
    }
    // An achromat: the longitudinal colour nearly vanishes.
    EXPECT_LT(std::fabs(shown(f.ValAchr)), 0.001);
}

} // namespace
} // namespace kv::test
