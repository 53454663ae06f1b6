#include "platform/application_look.h"

#include "platform/colours.h"

#include <QApplication>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace kv {

namespace {

// The condensed face of DejaVu Sans (Debian's fonts-dejavu-extra) is a style of the family
// "DejaVu Sans", chosen by its stretch. Registered from its file as well, in case fontconfig
// does not list it.
constexpr int kCondensed = QFont::SemiCondensed;
// The number fields' glyphs, as a stretch of the same face.
constexpr int kNumberStretch = 64;

void registerCondensedFace()
{
    static const bool registered = [] {
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"));
        return true;
    }();
    (void)registered;
}

QFont condensedFont(int stretch)
{
    registerCondensedFace();
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(11);
    font.setStretch(stretch);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    return font;
}

} // namespace

QFont applicationFont()
{
    return condensedFont(kCondensed);
}

QFont numberFieldFont()
{
    return condensedFont(kNumberStretch);
}

QFont captionButtonFont()
{
    return condensedFont(kNumberStretch);
}

void applyApplicationLook(QApplication& app)
{
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    // The disabled group keeps the style's greyed colours.
    QPalette palette = app.style()->standardPalette();
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Window, buttonFaceColour());
        palette.setColor(group, QPalette::Button, buttonFaceColour());
        palette.setColor(group, QPalette::WindowText, windowTextColour());
        palette.setColor(group, QPalette::ButtonText, windowTextColour());
        palette.setColor(group, QPalette::ToolTipBase, infoBackgroundColour());
        palette.setColor(group, QPalette::ToolTipText, windowTextColour());
    }
    palette.setColor(QPalette::Disabled, QPalette::Window, buttonFaceColour());
    palette.setColor(QPalette::Disabled, QPalette::Button, buttonFaceColour());
    app.setPalette(palette);
    app.setFont(applicationFont());
}

} // namespace kv
