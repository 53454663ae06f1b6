#include "platform/application_look.h"

#include "platform/colours.h"

#include <QApplication>
#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace kv {

namespace {

// DejaVu Sans Condensed from Debian's fonts-dejavu-extra: narrow enough for the forms' control
// sizes. By its family name when the file is elsewhere.
QString applicationFontFamily()
{
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed.ttf"));
    const QStringList families = id >= 0 ? QFontDatabase::applicationFontFamilies(id) : QStringList();
    return families.isEmpty() ? QStringLiteral("DejaVu Sans Condensed") : families.constFirst();
}

} // namespace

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

    // The height of the forms' 8-point font in pixels.
    QFont font(applicationFontFamily());
    font.setPixelSize(11);
    app.setFont(font);
}

} // namespace kv
