/*
 * Builds the about box from labels at fixed pixel positions, with centred lines between the
 * pictures and two text columns below; the window owns them all, so no pointers are handed back.
 */
#include "forms/info_form.h"

#include "forms/form_parts.h"
#include "platform/glyphs.h"

#include <QLabel>
#include <QPixmap>

namespace kv::forms {

namespace {

QLabel* picture(QWidget& window, const char* name, const QImage& image, int left)
{
    auto* l = new QLabel(&window);
    l->setObjectName(QString::fromLatin1(name));
    l->setPixmap(QPixmap::fromImage(image));
    // The right picture runs from 301 to 366, which leaves the same 16 pixels as on the left of
    // the 382-pixel window.
    l->setGeometry(left, 16, 65, 65);
    return l;
}

} // namespace

void setupInfoForm(QWidget& window)
{
    setupWindow(window, "InfoForm", QStringLiteral("Kestrovalin...."), QSize(382, 187), true);
    picture(window, "ComaImage", comaPicture(), 16);
    picture(window, "PerfImage", perfectPicture(), 301);

    QLabel* name = label(&window, QStringLiteral("Kestrovalin"), 0, 16, "ProductName");
    QFont large = name->font();
    large.setPointSize(10);
    large.setBold(true);
    name->setFont(large);
    name->setAlignment(Qt::AlignCenter);
    // Replaces the size label() gave, since centring needs a box wider than the text; 88 plus half
    // of 206 is 191, the middle of the window.
    name->setGeometry(88, 16, 206, 20);
    const struct {
        const char* text;
        int top;
    } middle[] = {{"Optik-Werkbank für Teleskope", 42}, {"Layout, Spot, PSF und Synthese", 56},
                  {"Version 1.0, Qt-Ausgabe", 74}};
    for (const auto& line : middle) {
        QLabel* l = label(&window, QString::fromUtf8(line.text), 0, line.top);
        l->setAlignment(Qt::AlignCenter);
        l->setGeometry(88, line.top, 206, 14);
    }

    const char* left[] = {"Kontakt:", "Kestrovalin-Projekt", "Fragen und Fehler", "über die Projektseite"};
    const char* right[] = {"Nutzung:", "frei für Lehre", "und Forschung", "ohne Gewähr"};
    // Both arrays must keep four entries to match this count; the last row lies at 104 + 16 * 3 =
    // 152.
    for (int i = 0; i < 4; ++i) {
        label(&window, QString::fromUtf8(left[i]), 32, 104 + 16 * i);
        label(&window, QString::fromUtf8(right[i]), 208, 104 + 16 * i);
    }
}

} // namespace kv::forms
