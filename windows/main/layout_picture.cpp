#include "windows/main/layout_picture.h"

#include "engine/layout/description_block.h"
#include "platform/colours.h"
#include "platform/model_text.h"

#include <QLineEdit>

#include <vector>

namespace kv {

namespace {

struct TextBlock {
    int x, y;
    QString text;
    const QLineEdit* farbe; // the field whose font colour the text takes
};

std::vector<TextBlock> textBlocks(const forms::MainForm& f, const Model& m, const QString& fensterTitel, int breite)
{
    const auto mit = [](const char* vorsatz, const QLineEdit* feld) {
        return QString::fromUtf8(vorsatz) + feld->text();
    };
    const QLineEdit* system = f.ValBrenn;
    const QLineEdit* seidel = f.ValOeff;
    const QLineEdit* farbe = f.ValAchr;
    const QLineEdit* auswahl = f.ItemSel2;
    return {
        {20, 20, fromModelText(m.SysTitel, breite - 20), system},
        {20, 40, fromModelText(m.SysAutor, breite - 20), system},
        {20, 60, mit("f: ", f.ValBrenn), system},
        {90, 60, mit(" s : ", f.ValSchnitt), system},
        {160, 60, mit("Ob: ", f.ObstrEdit), system},
        {230, 20, QStringLiteral("Fehler 3. Ordnung"), seidel},
        {230, 40, QStringLiteral("Seidel "), seidel},
        {230, 60, mit("Öffng. :  ", f.ValOeff), seidel},
        {330, 60, mit("Koma  :  ", f.ValKoma), seidel},
        {430, 60, mit("Astigm.  :  ", f.ValAst), seidel},
        {330, 40, mit("Verz.    :  ", f.ValVerz), seidel},
        {430, 40, mit("Krümm.:  ", f.ValKrumm), seidel},
        {540, 20, QStringLiteral("Farbfehler 1. Ordnung "), farbe},
        {540, 40, QStringLiteral("Gauss "), farbe},
        {540, 60, mit("Chr.   :  ", f.ValAchr), farbe},
        {640, 40, mit("Sek.  :  ", f.ValSek), farbe},
        {640, 60, mit("CVD  :  ", f.ValCVD), farbe},
        {750, 20, QStringLiteral("Selektion "), auswahl},
        {750, 40, f.ItemSel2->text(), auswahl},
        {750, 60, f.Value2->text(), auswahl},
        {45, 648, fensterTitel, system},
    };
}

} // namespace

void ZeichneBildTexte(Canvas& canvas, const forms::MainForm& f, const Model& m, const QString& fensterTitel,
                      const QImage& symbol, int breite)
{
    canvas.setFontSize(8);
    for (const TextBlock& t : textBlocks(f, m, fensterTitel, breite)) {
        canvas.setFontColour(t.farbe->palette().color(QPalette::Text));
        canvas.textOut(t.x, t.y, t.text);
    }

    canvas.setFontColour(palette::black);
    for (const BeschreibungsZeile& z : BeschreibungsZeilen(m.DescrMemo)) {
        const bool vorhanden = z.zeile < static_cast<int>(m.DescrMemo.size());
        const QString zeile =
            vorhanden ? fromModelText(m.DescrMemo[static_cast<std::size_t>(z.zeile)], breite - kBeschreibungX) : QString();
        canvas.textOut(kBeschreibungX, z.y, zeile);
    }

    canvas.draw(2, 638, symbol);
}

} // namespace kv
