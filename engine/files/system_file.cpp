#include "engine/files/system_file.h"

#include "engine/base/cp1252.h"
#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "engine/model/coefficients.h"
#include "engine/model/medium.h"
#include "engine/base/number_format.h"
#include "engine/files/file_replacement.h"
#include "engine/files/file_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace kv {

namespace {

constexpr int kMaxSurfaces = kMaxRow - 1; // row AnzFl+1, the image row, must fit as well
constexpr std::size_t kMediumField = 30;  // what the reader takes after the limit
constexpr std::size_t kMediumName = 25;   // what the writer's field holds after its 5 blanks

// The column header of line 14; the reader only looks for "Radius" in it.
constexpr std::string_view kColumnHeader =
    "  Radius/f     Abstand/f    nrot bei  ngr\xFCn bei  nblau bei   Deform    Winkel/\xB0   Grenz/h     Medium  ";

// The writer's fields of the values that must not read back as 0: the surface rows' 12
// characters with 7 decimals (exponent form for a radius beyond 1000), the f-number's 3
// decimals, the layout scale's whole number and the wavelengths' 7 decimals.
std::string rowField(double v) { return fileFixed(v, 12, 7); }
std::string radiusField(double v) { return std::fabs(v) > 1000 ? fileExponent(v, 12) : fileFixed(v, 12, 7); }
std::string fNumberField(double v) { return fileFixed(v, 7, 3); }
std::string scaleField(double v) { return fileFixed(v, 7, 0); }
std::string wavelengthField(double v) { return fileFixed(v, 11, 7); }

// ---------------------------------------------------------------------------------------------
// Reading

// A fault of the file's content: the line it stands on and what is wrong. The reader's entry
// points turn it into their messages.
struct LeseFehler {
    std::int64_t zeile;
    std::string was;
};

// The text of a number the file holds, for the messages.
std::string zahlText(double v) { return formatShortest(v, '.'); }

// The value the writer's field gives back: the number as it is printed, parsed again.
double gedruckt(const std::string& field)
{
    double v = 0;
    tryParseNumber(OhneTrenner(field), '.', v);
    return v;
}

// One surface row as the file holds it.
struct DateiZeile {
    double radius = 0, abstand = 0, deform = 0, winkel = 0, grenz = 0;
    std::array<double, 4> brechz{}; // columns 1 red, 2 blue, 3 green
    std::string medium;
    bool mitKoeffizienten = false;
    Koeffizienten koef{};
};

// A corrector-plate row (SchmidtFakt, Asph1..Asph3, NeutrZone) or a free-surface row
// (Asph1..Asph4) of surface `flaeche`.
struct DateiListenZeile {
    int flaeche = 0;
    std::array<double, 5> werte{};
};

// Everything a system file holds: read and checked before the model changes, and formed from
// the model to be written. Only what the file carries, so that reading costs what the file costs.
struct SystemDatei {
    std::string titel, autor;
    double brennweite = 0, oeffZahl = 0, maxWinkel = 0, grafMass = 0, epf = 0, objWeite = 0;
    std::uint8_t streben = 0;
    std::int32_t anzFl = 0;
    std::array<double, 3> lambda{}; // 0 red, 1 blue, 2 green, as the model holds them
    std::vector<DateiZeile> zeilen; // rows 0..anzFl
    std::vector<DateiListenZeile> schmidt, frei;
    std::vector<std::string> memo;
};

// The two lists of surfaces with rows of their own after the surface rows, in the file's
// order: the corrector plates and the free surfaces. Each names its rows, the model's list and
// count, and the surface values of a row in their columns. A surface on both lists takes the
// aspheric terms of its free-surface row.
struct FlaechenListe {
    std::vector<DateiListenZeile> SystemDatei::*zeilen;
    SurfaceInt Model::*liste;
    std::int32_t Model::*anzahl;
    std::array<SurfaceReal Model::*, 5> werte;
    std::size_t n;
};
constexpr FlaechenListe kFlaechenListen[] = {
    {&SystemDatei::schmidt, &Model::SchmidtListe, &Model::AnzSchmidt,
     {&Model::SchmidtFakt, &Model::Asph1, &Model::Asph2, &Model::Asph3, &Model::NeutrZone}, 5},
    {&SystemDatei::frei, &Model::FreiListe, &Model::AnzFrei,
     {&Model::Asph1, &Model::Asph2, &Model::Asph3, &Model::Asph4, nullptr}, 4},
};

// A cursor over the file's bytes with the reader's token rules: a number skips every byte up to
// code 32 (line ends included) and ends before the next such byte, which it leaves unread. Lines
// end with LF or CR LF; the last line may lack its line end. A fault raises LeseFehler.
class FileReader {
public:
    explicit FileReader(std::string_view bytes) : text_(bytes) {}

    bool atEnd() const { return pos_ >= text_.size(); }
    std::size_t position() const { return pos_; }

    // The rest of the current line without its line end; moves to the start of the next line.
    std::string_view line()
    {
        const std::size_t lf = text_.find('\n', pos_);
        const std::size_t end = lf == std::string_view::npos ? text_.size() : lf;
        std::string_view content = text_.substr(pos_, end - pos_);
        if (!content.empty() && content.back() == '\r' && lf != std::string_view::npos) content.remove_suffix(1);
        pos_ = lf == std::string_view::npos ? text_.size() : lf + 1;
        return content;
    }

    void skipLines(int count)
    {
        for (int k = 0; k < count; ++k) line();
    }

    // Up to `width` bytes of the current line, fewer where the line ends.
    std::string_view field(std::size_t width)
    {
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && pos_ - begin < width && !lineEndAt(pos_)) ++pos_;
        return text_.substr(begin, pos_ - begin);
    }

    double number()
    {
        const std::size_t begin = nextToken();
        const std::string_view token = text_.substr(begin, pos_ - begin);
        double value = 0;
        if (!tryParseNumber(token, '.', value)) failNoNumber(begin, token);
        return value;
    }

    // A number that must not be 0, nor so small that the writer's field, formed by `druck`,
    // prints it as 0: nothing can be computed with it, or the saved file would not open again.
    template <class Druck>
    double nonZero(const char* what, Druck druck)
    {
        const std::size_t begin = nextTokenStart();
        const double value = number();
        checkNonZero(begin, value, what, druck);
        return value;
    }

    template <class Druck>
    void checkNonZero(std::size_t at, double value, const std::string& what, Druck druck) const
    {
        if (value == 0) fail(at, what + " is 0");
        const std::string printed = druck(value);
        if (gedruckt(printed) == 0)
            fail(at, what + " " + zahlText(value) + " is too small for the file: it is written as " +
                         std::string(OhneTrenner(printed)));
    }

    // A whole number in first..last; `what` names it in the message.
    std::int32_t integer(std::int32_t first, std::int32_t last, const char* what)
    {
        const std::size_t begin = nextToken();
        const std::string_view token = text_.substr(begin, pos_ - begin);
        std::int32_t value = 0;
        try {
            value = parseInt(token);
        } catch (const ConversionError&) {
            double number = 0;
            if (!tryParseNumber(token, '.', number)) failNoNumber(begin, token);
            fail(begin, quoted(token) + " is not a whole number");
        }
        if (value < first || value > last)
            fail(begin, std::string(what) + " " + fileInt(value, 0) + " is outside " + fileInt(first, 0) + ".." +
                            fileInt(last, 0));
        return value;
    }

    [[noreturn]] void fail(std::size_t at, std::string what) const
    {
        const auto lineNumber = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        throw LeseFehler{lineNumber, std::move(what)};
    }

    [[noreturn]] void failNoNumber(std::size_t at, std::string_view token) const
    {
        fail(at, "Ungültige numerische Eingabe " + quoted(token));
    }

    // Where the next token begins, without reading it.
    std::size_t nextTokenStart() const
    {
        std::size_t p = pos_;
        while (p < text_.size() && IstTrenner(text_[p])) ++p;
        return p;
    }

private:
    bool lineEndAt(std::size_t p) const
    {
        return text_[p] == '\n' || (text_[p] == '\r' && p + 1 < text_.size() && text_[p + 1] == '\n');
    }

    // Skips the separators before a token and moves to its end; returns where it begins.
    std::size_t nextToken()
    {
        pos_ = nextTokenStart();
        if (atEnd()) fail(pos_, "the file ends where a number is expected");
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && !IstTrenner(text_[pos_])) ++pos_;
        return begin;
    }

    // A token of the file as the message quotes it: shortened, in UTF-8.
    static std::string quoted(std::string_view token)
    {
        constexpr std::size_t kShown = 40;
        const bool cut = token.size() > kShown;
        return "\"" + cp1252ToUtf8(token.substr(0, kShown)) + (cut ? "...\"" : "\"");
    }

    std::string_view text_;
    std::size_t pos_ = 0;
};

void readHeader(FileReader& in, SystemDatei& d)
{
    d.titel = OhneTrennerHinten(in.line());
    d.autor = in.line();
    in.skipLines(1);
    d.brennweite = in.number();
    in.skipLines(1);
    d.oeffZahl = in.nonZero("the f-number", fNumberField);
    in.skipLines(1);
    d.maxWinkel = in.number();
    in.skipLines(1);
    d.streben = static_cast<std::uint8_t>(in.integer(0, 255, "the number of spider vanes"));
    in.skipLines(1);
    d.anzFl = in.integer(1, kMaxSurfaces, "the number of surfaces");
    in.skipLines(1);
    d.schmidt.resize(static_cast<std::size_t>(in.integer(0, d.anzFl, "the number of corrector-plate rows")));
    d.frei.resize(static_cast<std::size_t>(in.integer(0, d.anzFl, "the number of free-surface rows")));
    in.skipLines(1);
    d.grafMass = in.nonZero("the layout scale", scaleField);
    in.skipLines(1);
    d.epf = in.number();
    in.skipLines(1);
    d.objWeite = in.number();
    in.skipLines(3);
    d.lambda[0] = in.nonZero("the red wavelength", wavelengthField);
    d.lambda[2] = in.nonZero("the green wavelength", wavelengthField);
    d.lambda[1] = in.nonZero("the blue wavelength", wavelengthField);
    in.skipLines(1);
}

void readSurfaceRow(FileReader& in, SystemDatei& d, int i)
{
    DateiZeile& z = d.zeilen[static_cast<std::size_t>(i)];
    // Row 0 is the entrance plane; every other radius bounds a surface that is traced.
    z.radius = i == 0 ? in.number() : in.nonZero("the radius", radiusField);
    z.abstand = in.number();
    z.brechz[1] = in.number();
    z.brechz[3] = in.number();
    z.brechz[2] = in.number();
    z.deform = in.number();
    z.winkel = in.number();
    z.grenz = in.number();
    const std::size_t at = in.position();
    // The name as the writer's field holds it: at most 25 characters.
    z.medium = OhneTrenner(OhneTrenner(in.field(kMediumField)).substr(0, kMediumName));

    static constexpr const char* kColourName[] = {"", "red", "blue", "green"};
    for (const int farbe : {1, 3, 2})
        if (z.brechz[farbe] == 0) in.fail(at, std::string("the ") + kColourName[farbe] + " index is 0");

    z.mitKoeffizienten = hatGlaskoeffizienten(z.medium);
    if (z.mitKoeffizienten)
        for (double& k : z.koef) k = in.number();
    in.skipLines(1);

    // The indices the model will hold: those of the glass formula where the medium names one.
    std::array<double, 4> indices = z.brechz;
    if (z.mitKoeffizienten) {
        try {
            GlasformelIndizes(z.medium, z.koef, d.lambda, indices);
        } catch (const MathError& e) {
            in.fail(at, "the indices of \"" + cp1252ToUtf8(z.medium) + "\" cannot be computed from its coefficients (" +
                            e.what() + ")");
        }
    }
    for (const int farbe : {1, 3, 2})
        in.checkNonZero(at, indices[farbe], std::string("the ") + kColourName[farbe] + " index", rowField);
}

// Corrector-plate rows (k, SchmidtFakt, Asph1..Asph3, NeutrZone) and free-surface rows
// (k, Asph1..Asph4), one line each.
void readSurfaceLists(FileReader& in, SystemDatei& d)
{
    for (const FlaechenListe& l : kFlaechenListen) {
        for (DateiListenZeile& z : d.*l.zeilen) {
            z.flaeche = in.integer(1, d.anzFl, "the surface number");
            for (std::size_t k = 0; k < l.n; ++k) z.werte[k] = in.number();
            in.skipLines(1);
        }
    }
}

// The whole file, or LeseFehler at the first fault.
SystemDatei readSystemFile(std::string_view bytes)
{
    FileReader in(bytes);
    SystemDatei d;
    readHeader(in, d);
    d.zeilen.resize(static_cast<std::size_t>(d.anzFl) + 1);
    for (int i = 0; i <= d.anzFl; ++i) readSurfaceRow(in, d, i);
    in.skipLines(1);
    readSurfaceLists(in, d);
    while (!in.atEnd()) d.memo.emplace_back(in.line());
    return d;
}

// Line 14 of the bytes lacks "Radius": they are no system file at all.
struct KeinSpaltenkopf {};

// What opening a file checks, in its order: the column header on line 14 (KeinSpaltenkopf),
// then the whole content (LeseFehler at the first fault).
SystemDatei openCheck(std::string_view bytes)
{
    FileReader probe(bytes);
    probe.skipLines(13);
    if (!enthaelt(probe.line(), "Radius")) throw KeinSpaltenkopf{};
    return readSystemFile(bytes);
}

// An "n/L" glass's reference wavelength that differs from the system's; the editor marks it.
struct WavelengthMark {
    int row;
    NLAbweichung abweichung;
};

// The aspheric, torus, corrector, neutral-zone, group and deviation values of every row: a
// file sets them only for the surfaces it lists, so none may survive from the previous system.
void clearExtras(Model& t)
{
    t.Asph1.fill(0);
    t.Asph2.fill(0);
    t.Asph3.fill(0);
    t.Asph4.fill(0);
    t.SchmidtFakt.fill(0);
    t.NeutrZone.fill(0);
    t.NLAbwRot.fill(false);
    t.NLAbwGruen.fill(false);
    t.NLAbwBlau.fill(false);
    t.Gruppe.fill(false);
}

// The checked file into the model. Nothing here can fail: the glass formulas compute what the
// check computed.
std::vector<WavelengthMark> applySystemFile(Model& m, SystemDatei&& d)
{
    clearExtras(m);
    m.SysTitel = std::move(d.titel);
    m.SysAutor = std::move(d.autor);
    m.Brennweite = m.Brennweite0 = d.brennweite;
    m.OeffZahl = m.OeffZahl0 = d.oeffZahl;
    m.MaxWinkel = d.maxWinkel;
    m.AnzStreben = d.streben;
    m.AnzFl = d.anzFl;
    m.GrafMass = d.grafMass;
    m.EPf = d.epf;
    m.ObjWeite = d.objWeite;
    m.Lambda = d.lambda;

    std::vector<WavelengthMark> marks;
    for (int i = 0; i <= d.anzFl; ++i) {
        DateiZeile& z = d.zeilen[static_cast<std::size_t>(i)];
        m.Radius[i] = z.radius;
        m.Abstand[i] = z.abstand;
        for (int c = 1; c <= 3; ++c) m.Brechz[i][c] = z.brechz[c];
        m.Richtung[i] = z.brechz[3] > 0 ? 1 : -1;
        m.Deform[i] = z.deform;
        m.Winkel[i] = z.winkel;
        m.Grenz[i] = z.grenz;
        m.Medium[i] = std::move(z.medium);
        if (!z.mitKoeffizienten) continue;
        SetzeKoef(m, i, z.koef);
        const NLAbweichungen deviations = MarkiereNLAbweichungen(m, i);
        for (int k = 0; k < deviations.anzahl; ++k) marks.push_back({i, deviations.liste[k]});
        RechneGlasformel(m, i);
    }
    for (const FlaechenListe& l : kFlaechenListen) {
        const std::vector<DateiListenZeile>& zeilen = d.*l.zeilen;
        m.*l.anzahl = static_cast<std::int32_t>(zeilen.size());
        for (std::size_t n = 0; n < zeilen.size(); ++n) {
            const int k = zeilen[n].flaeche;
            (m.*l.liste)[n + 1] = k;
            for (std::size_t w = 0; w < l.n; ++w) (m.*l.werte[w])[k] = zeilen[n].werte[w];
        }
    }
    m.DescrMemo = std::move(d.memo);
    return marks;
}

std::string readFile(const std::string& name)
{
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        std::error_code ec;
        throw FileError(std::filesystem::exists(name, ec) ? "Datei kann nicht geöffnet werden: " + name
                                                          : "Datei nicht gefunden: " + name);
    }
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw FileError("Datei kann nicht gelesen werden: " + name);
    return bytes;
}

// ---------------------------------------------------------------------------------------------
// Writing

// A line of fixed-width fields. A number that fills its whole field (or more) gets one blank
// before it where it would otherwise touch the field before, so that it reads back as a token
// of its own.
class LineBuilder {
public:
    LineBuilder& number(std::string field)
    {
        if (!text_.empty() && text_.back() != ' ' && !field.empty() && field.front() != ' ') text_ += ' ';
        text_ += field;
        return *this;
    }
    LineBuilder& text(std::string_view t)
    {
        text_ += t;
        return *this;
    }
    LineBuilder& blanks(std::size_t n)
    {
        text_.append(n, ' ');
        return *this;
    }
    std::string done() { return std::move(text_) + "\r\n"; }

private:
    std::string text_;
};

std::string headerLine(const std::string& number, std::size_t gap, std::string_view label)
{
    return LineBuilder().number(number).blanks(gap).text(label).done();
}

std::string surfaceRow(const DateiZeile& z)
{
    LineBuilder row;
    row.number(radiusField(z.radius));
    for (const double v : {z.abstand, z.brechz[1], z.brechz[3], z.brechz[2], z.deform, z.winkel}) row.number(rowField(v));
    row.number(fileFixed(z.grenz, 10, 3));
    // The name is cut to what the field holds, so that the reader's 30 bytes end before the
    // coefficients.
    const std::string_view medium = std::string_view(z.medium).substr(0, kMediumName);
    row.blanks(kMediumField - kMediumName).text(medium).blanks(kMediumName - medium.size());
    if (hatGlaskoeffizienten(medium)) {
        row.blanks(10);
        for (const double v : z.koef) row.number(fileFixed(v, 14, 9));
    }
    return row.done();
}

std::string listRow(const DateiListenZeile& z, std::size_t werte)
{
    LineBuilder row;
    row.number(fileInt(z.flaeche, 5));
    for (std::size_t k = 0; k < werte; ++k) row.number(fileFixed(z.werte[k], 15, 9));
    return row.done();
}

std::string systemText(const SystemDatei& d)
{
    std::string out;
    out += LineBuilder().text(d.titel).done();
    out += LineBuilder().text(d.autor).done();
    out += "\r\n";
    out += headerLine(fileFixed(d.brennweite, 7, 1), 8, "Brennweite/mm");
    out += headerLine(fNumberField(d.oeffZahl), 8, "max. \xD6" "ffnungszahl");
    out += headerLine(fileFixed(d.maxWinkel, 7, 3), 8, "max. Objektwinkel/\xB0");
    out += headerLine(fileInt(d.streben, 7), 8, "Anzahl Fangspiegelstreben");
    out += headerLine(fileInt(d.anzFl, 7), 8, "Anzahl Fl\xE4" "chen");
    out += LineBuilder()
               .number(fileInt(static_cast<std::int64_t>(d.schmidt.size()), 7))
               .blanks(1)
               .number(fileInt(static_cast<std::int64_t>(d.frei.size()), 6))
               .blanks(1)
               .text("Anzahl Schmidtfl\xE4" "chen, Anzahl freie Fl\xE4" "chen")
               .done();
    out += headerLine(scaleField(d.grafMass), 8, "Grafik Ma\xDF" "stab");
    out += headerLine(fileFixed(d.epf, 7, 4), 8, "Eintritspupille/f");
    out += headerLine(fileExponent(d.objWeite, 7), 4, "Objektweite/f");
    out += "\r\n";
    out += LineBuilder().text(kColumnHeader).done();
    out += LineBuilder()
               .blanks(23)
               .number(wavelengthField(d.lambda[0]))
               .number(wavelengthField(d.lambda[2]))
               .number(wavelengthField(d.lambda[1]))
               .done();
    for (const DateiZeile& z : d.zeilen) out += surfaceRow(z);
    out += "\r\n";
    for (const FlaechenListe& l : kFlaechenListen)
        for (const DateiListenZeile& z : d.*l.zeilen) out += listRow(z, l.n);
    for (const std::string& line : d.memo) out += LineBuilder().text(line).done();
    return out;
}

// What the file holds of the model, its texts as the model holds them. Brennweite0 and
// OeffZahl0 are what the relative lengths refer to: the reader takes them as the nominal values
// again.
SystemDatei dateiAusModell(const Model& m)
{
    SystemDatei d;
    d.titel = m.SysTitel;
    d.autor = m.SysAutor;
    d.brennweite = m.Brennweite0;
    d.oeffZahl = m.OeffZahl0;
    d.maxWinkel = m.MaxWinkel;
    d.grafMass = m.GrafMass;
    d.epf = m.EPf;
    d.objWeite = m.ObjWeite;
    d.streben = m.AnzStreben;
    d.anzFl = m.AnzFl;
    d.lambda = m.Lambda;
    d.zeilen.resize(static_cast<std::size_t>(m.AnzFl) + 1);
    for (int i = 0; i <= m.AnzFl; ++i) {
        DateiZeile& z = d.zeilen[static_cast<std::size_t>(i)];
        z.radius = m.Radius[i];
        z.abstand = m.Abstand[i];
        for (int c = 1; c <= 3; ++c) z.brechz[c] = m.Brechz[i][c];
        z.deform = m.Deform[i];
        z.winkel = m.Winkel[i];
        z.grenz = m.Grenz[i];
        z.medium = m.Medium[i];
        z.koef = KoefVon(m, i);
    }
    for (const FlaechenListe& l : kFlaechenListen) {
        for (int n = 1; n <= m.*l.anzahl; ++n) {
            DateiListenZeile z{(m.*l.liste)[n], {}};
            for (std::size_t w = 0; w < l.n; ++w) z.werte[w] = (m.*l.werte[w])[z.flaeche];
            (d.*l.zeilen).push_back(z);
        }
    }
    d.memo = m.DescrMemo;
    return d;
}

std::string_view withoutBlanks(std::string_view text, bool front)
{
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    while (front && !text.empty() && text.front() == ' ') text.remove_prefix(1);
    return text;
}

// What reading the file must give, written out again as it would be: the title without blanks
// at its end, each medium cut to its field and without blanks at either end, each radius as its
// field prints it (the one field whose form depends on the value: a radius just above 1000 reads
// back as 1000, which is written in fixed form). Every other number written reads back to a
// value written as it was. A control character in a text is kept, so that a text the file would
// change (a line feed in it, a tab at the title's end) differs from what is read.
SystemDatei wieGespeichert(SystemDatei d)
{
    d.titel = withoutBlanks(d.titel, false);
    for (DateiZeile& z : d.zeilen) {
        z.medium = withoutBlanks(std::string_view(z.medium).substr(0, kMediumName), true);
        z.radius = gedruckt(radiusField(z.radius));
    }
    return d;
}

// The number of the first line in which two texts differ.
std::int64_t firstDifferentLine(std::string_view a, std::string_view b)
{
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    return 1 + std::count(a.begin(), a.begin() + at, '\n');
}

} // namespace

void LadeText(Model& m, UiHooks& ui, std::string_view bytes)
{
    SystemDatei d;
    try {
        d = openCheck(bytes);
    } catch (const KeinSpaltenkopf&) {
        throw FileFormatError(m.DateiName + " is no Kestrovalin data file");
    } catch (const LeseFehler& e) {
        throw FileFormatError(m.DateiName + ", line " + fileInt(e.zeile, 0) + ": " + e.was);
    }

    const std::vector<WavelengthMark> marks = applySystemFile(m, std::move(d));
    ui.setSysMassText(formatFixed(m.GrafMass, 15, 0, '.'));
    for (const WavelengthMark& w : marks) ui.markWavelengthDeviation(w.row, w.abweichung.farbe, w.abweichung.lambda);
    ui.setCaption("Kestrovalin - " + std::filesystem::path(m.DateiName).stem().string());
    ui.runStart(m);
    ui.setSpiderText(fileInt(m.AnzStreben, 0));
    m.SystemGeaendert = true;
    ui.reloadEditorBuffers();
    ui.invalidateMainWindow();
}

void LadeDatei(Model& m, UiHooks& ui)
{
    LadeText(m, ui, readFile(m.DateiName));
}

std::string SpeicherInhalt(Model& m, SettingsSource& settings)
{
    if (m.AnzFl < 1 || m.AnzFl > kMaxSurfaces)
        throw FileError("Datei kann nicht geschrieben werden: " + m.DateiName + " (" + fileInt(m.AnzFl, 0) +
                        " Flächen)");

    m.AnzSchmidt = m.AnzFrei = 0;
    for (int i = 1; i <= m.AnzFl; ++i) {
        if (m.SchmidtFakt[i] != 0)
            m.SchmidtListe[++m.AnzSchmidt] = i;
        else if (m.Asph1[i] != 0 || m.Asph2[i] != 0 || m.Asph3[i] != 0 || m.Asph4[i] != 0)
            m.FreiListe[++m.AnzFrei] = i;
    }
    m.Winkel[0] = 0;
    for (int i = 0; i <= m.AnzFl; ++i) {
        if (m.Gruppe[i]) {
            m.Winkel[0] = i;
            break;
        }
    }
    m.GrafMass = settings.zahl(&Einstellungen::SysMassEdit);

    const SystemDatei datei = dateiAusModell(m);
    std::string bytes = systemText(datei);
    // What the program writes, it opens: a file the open command would refuse, or that would
    // give back other values than were written, is not written.
    const auto refuse = [&m](std::int64_t zeile, const std::string& was) {
        throw FileError(m.DateiName + " is not saved: line " + fileInt(zeile, 0) + " would not read back" + was);
    };
    try {
        const std::string again = systemText(openCheck(bytes));
        const std::string written = systemText(wieGespeichert(datei));
        if (again != written) refuse(firstDifferentLine(written, again), " unchanged");
    } catch (const KeinSpaltenkopf&) {
        refuse(14, " (the column header is missing)");
    } catch (const LeseFehler& e) {
        refuse(e.zeile, " (" + e.was + ")");
    }
    return bytes;
}

void Speichern(Model& m, SettingsSource& settings)
{
    static constexpr ReplacementTexts kMeldungen = {
        "Datei ist schreibgeschützt: ",
        "Ordner nimmt keine neue Datei auf: ",
        "die Datei bleibt, wie sie war: ",
        "Datei kann nicht erstellt werden: ",
        "Datei kann nicht geschrieben werden: ",
    };
    replaceFile(m.DateiName, SpeicherInhalt(m, settings), kMeldungen);
}

} // namespace kv
