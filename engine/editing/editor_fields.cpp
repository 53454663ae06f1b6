#include "engine/editing/editor_fields.h"

#include "engine/base/checked.h"
#include "engine/base/cp1252.h"
#include "engine/base/errors.h"
#include "engine/base/number_format.h"

#include <cmath>

namespace kv {

double FeldZahl(const std::string& text, const char* label, char sep)
{
    // The parser's own error does not know which field it came from, so it is replaced by one that
    // carries the label. The text is converted because the fields are Windows-1252 while the label
    // literals are written in UTF-8.
    try {
        return parseNumber(text, sep);
    } catch (const ConversionError&) {
        throw ConversionError(ConversionError::Kind::Float, cp1252ToUtf8(text), label);
    }
}

const std::array<GelesenesFeld, 22> kGeleseneFelder = {{
    {&EditorFelder::rEdit, "Radius"},
    {&EditorFelder::kEdit, "SC"},
    {&EditorFelder::SchmidtEdit, "SchmidtFakt"},
    {&EditorFelder::NZEdit, "NeutrZone"},
    {&EditorFelder::uEdit, "Winkel"},
    {&EditorFelder::A2Edit, "A2"},
    {&EditorFelder::A4Edit, "A4"},
    {&EditorFelder::A6Edit, "A6"},
    {&EditorFelder::A8Edit, "Torus"},
    {&EditorFelder::hEdit, "Grenze"},
    {&EditorFelder::eEdit, "Abstand"},
    {&EditorFelder::MediumEdit, "Medium"},
    {&EditorFelder::nRedEdit, "Brechzahl rot"},
    {&EditorFelder::nGreenEdit, "Brechzahl grün"},
    {&EditorFelder::nBlueEdit, "Brechzahl blau"},
    {&EditorFelder::KopfEdit, "Titel"},
    {&EditorFelder::AutorEdit, "Quelle"},
    {&EditorFelder::BrwEdit, "Brennweite"},
    {&EditorFelder::BlendeEdit, "Öffnung"},
    {&EditorFelder::wmaxEdit, "Bildwinkel"},
    {&EditorFelder::s0Edit, "Objektweite"},
    {&EditorFelder::epEdit, "Eintrittspupille"},
}};

const char* FeldName(std::string EditorFelder::*text)
{
    for (const GelesenesFeld& feld : kGeleseneFelder)
        if (feld.text == text) return feld.name;
    return "";
}

std::string TabText(int row)
{
    // The literal is split because a hex escape takes every hex digit that follows it: the c of
    // "che" would otherwise become part of the character code.
    return "Fl\xE4" "che" + formatFixed(row, 2, 0, '.');
}

void BufToEdit(EditorPuffer& p, int tab, bool normiert, char sep, EditorFelder& f)
{
    const int r = tab;
    const auto fixed = [sep](double v, int precision, int decimals) { return formatFixed(v, precision, decimals, sep); };
    const auto length = [&fixed](double v) { return fixed(v, 7, 5); };
    // Aspheric terms can be tiny in these units: 4e-10 with five fixed decimals would read 0.00000
    // and be stored back as 0.
    const auto asph = [sep](double v) { return formatGeneral(v, 4, sep); };
    // Computed first, so that a failure leaves the fields as they were.
    const double blende = store(div(p.BufBrennweite, p.BufOeffZahl0));

    // From here on the texts belong to row r, and the next EditToBuf writes there.
    p.AktFlaeche = r;
    f.rEdit = length(p.BufRadius[r]);
    f.kEdit = length(p.BufDeform[r]);
    f.SchmidtEdit = length(p.BufSchmidtFakt[r]);
    f.NZEdit = length(p.BufNeutrZone[r]);
    f.A2Edit = asph(p.BufAsph1[r]);
    f.A4Edit = asph(p.BufAsph2[r]);
    f.A6Edit = asph(p.BufAsph3[r]);
    f.A8Edit = length(p.BufAsph4[r]);
    f.uEdit = length(p.BufWinkel[r]);
    f.DirCheck = p.BufGruppe[r];
    f.hEdit = fixed(p.BufGrenz[r], 3, 2);
    f.eEdit = length(p.BufAbstand[r]);
    f.MediumEdit = p.BufMedium[r];
    f.nRedEdit = length(p.BufBrechz[r][1]);
    f.nGreenEdit = length(p.BufBrechz[r][3]);
    f.nBlueEdit = length(p.BufBrechz[r][2]);
    // Buffers hold µm and the fields nm, so 0.546074 shows as 546.07.
    f.LlongEdit = fixed(p.BufLambdaLang[r] * 1000, 7, 2);
    f.LmeanEdit = fixed(p.BufLambdaMittel[r] * 1000, 7, 2);
    f.LshortEdit = fixed(p.BufLambdaKurz[r] * 1000, 7, 2);
    // The kind is derived from the signs and the medium on each display. EditToBuf does not read
    // it back; changing it is the work of FlaechenartWaehlen.
    f.SurfKind = FlaechenartVon(p, r);
    f.KopfEdit = p.BufTitel;
    f.AutorEdit = p.BufAutor;
    f.BrwEnabled = normiert;
    f.BrwEdit = fixed(normiert ? static_cast<double>(p.BufBrennweite) : p.AnzeigeBrennweite, 5, 2);
    f.BlendeEdit = fixed(blende, 5, 2);
    f.wmaxEdit = fixed(p.BufMaxWinkel, 5, 2);
    f.s0Edit = fixed(p.BufObjWeite, 7, 2);
    f.epEdit = fixed(p.BufEPf, 5, 2);
    f.flzEdit = fixed(p.BufAnzFl, 3, 0);
}

void EditToBuf(const EditorFelder& f, EditorPuffer& p, bool normiert, char sep)
{
    const auto zahl = [&f, sep](std::string EditorFelder::*feld) { return FeldZahl(f.*feld, FeldName(feld), sep); };
    const int r = p.AktFlaeche;
    const double ePf = zahl(&EditorFelder::epEdit);
    const double objWeite = zahl(&EditorFelder::s0Edit);
    const double maxWinkel = zahl(&EditorFelder::wmaxEdit);
    const float brennweite = normiert ? storeSingle(zahl(&EditorFelder::BrwEdit)) : p.BufBrennweite;
    const double oeffZahl0 = store(div(brennweite, zahl(&EditorFelder::BlendeEdit)));
    const double nBlau = zahl(&EditorFelder::nBlueEdit);
    const double nGruen = zahl(&EditorFelder::nGreenEdit);
    const double nRot = zahl(&EditorFelder::nRedEdit);
    const double abstand = zahl(&EditorFelder::eEdit);
    const double grenz = zahl(&EditorFelder::hEdit);
    const double winkel = zahl(&EditorFelder::uEdit);
    const double deform = zahl(&EditorFelder::kEdit);
    const double radius = zahl(&EditorFelder::rEdit);
    const double schmidtFakt = zahl(&EditorFelder::SchmidtEdit);
    const double neutrZone = zahl(&EditorFelder::NZEdit);
    const double asph1 = zahl(&EditorFelder::A2Edit);
    const double asph2 = zahl(&EditorFelder::A4Edit);
    const double asph3 = zahl(&EditorFelder::A6Edit);
    const double asph4 = zahl(&EditorFelder::A8Edit);

    // The user types magnitudes; the row's direction gives the sign, so that an index typed
    // without its sign after a mirror does not make a reflection of its own.
    const double sign = p.BufRichtung[r];
    p.BufEPf = ePf;
    p.BufObjWeite = objWeite;
    p.BufMaxWinkel = maxWinkel;
    p.BufBrennweite = brennweite;
    p.BufOeffZahl0 = oeffZahl0;
    p.BufAutor = f.AutorEdit;
    p.BufTitel = f.KopfEdit;
    p.BufBrechz[r][2] = std::fabs(nBlau) * sign;
    p.BufBrechz[r][3] = std::fabs(nGruen) * sign;
    p.BufBrechz[r][1] = std::fabs(nRot) * sign;
    p.BufMedium[r] = f.MediumEdit.substr(0, kMediumLaenge);
    p.BufAbstand[r] = std::fabs(abstand) * sign;
    p.BufGrenz[r] = grenz;
    p.BufWinkel[r] = winkel;
    p.BufGruppe[r] = f.DirCheck;
    p.BufDeform[r] = deform;
    p.BufRadius[r] = radius;
    p.BufSchmidtFakt[r] = schmidtFakt;
    p.BufNeutrZone[r] = neutrZone;
    p.BufAsph1[r] = asph1;
    p.BufAsph2[r] = asph2;
    p.BufAsph3[r] = asph3;
    p.BufAsph4[r] = asph4;
}

void TabWechseln(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep)
{
    // Both transfers work on copies, and p and f are replaced only after both have succeeded. The
    // store must come first: BufToEdit overwrites the typed texts and moves AktFlaeche to the new
    // row.
    EditorPuffer q = p;
    EditorFelder g = f;
    EditToBuf(g, q, normiert, sep);
    q.AktTab = tab;
    BufToEdit(q, tab, normiert, sep, g);
    p = std::move(q);
    f = std::move(g);
}

} // namespace kv
