#include "engine/files/system_file.h"

#include "engine/base/cp1252.h"
#include "engine/base/errors.h"
#include "engine/optics/glass.h"
#include "engine/model/medium.h"
#include "engine/base/number_format.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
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

// Bytes up to code 32 separate the numbers of the file and are trimmed from its texts.
bool isSeparator(char c)
{
    return static_cast<unsigned char>(c) <= 32;
}

std::string_view trimRight(std::string_view text)
{
    while (!text.empty() && isSeparator(text.back())) text.remove_suffix(1);
    return text;
}

std::string_view trim(std::string_view text)
{
    text = trimRight(text);
    while (!text.empty() && isSeparator(text.front())) text.remove_prefix(1);
    return text;
}

// ---------------------------------------------------------------------------------------------
// Reading

// A cursor over the file's bytes with the reader's token rules: a number skips every byte up to
// code 32 (line ends included) and ends before the next such byte, which it leaves unread. Lines
// end with LF or CR LF; the last line may lack its line end.
class FileReader {
public:
    FileReader(std::string_view bytes, const std::string& fileName) : text_(bytes), fileName_(fileName) {}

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
        double value = 0;
        if (!tryParseNumber(text_.substr(begin, pos_ - begin), '.', value))
            fail(begin, quoted(text_.substr(begin, pos_ - begin)) + " is not a number");
        return value;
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
            fail(begin, quoted(token) + " is not a whole number");
        }
        if (value < first || value > last)
            fail(begin, std::string(what) + " " + fileInt(value, 0) + " is outside " + fileInt(first, 0) + ".." +
                            fileInt(last, 0));
        return value;
    }

    [[noreturn]] void fail(std::size_t at, const std::string& what) const
    {
        const auto lineNumber = 1 + std::count(text_.begin(), text_.begin() + static_cast<std::ptrdiff_t>(at), '\n');
        throw FileFormatError(fileName_ + ", line " + fileInt(lineNumber, 0) + ": " + what);
    }

private:
    bool lineEndAt(std::size_t p) const
    {
        return text_[p] == '\n' || (text_[p] == '\r' && p + 1 < text_.size() && text_[p + 1] == '\n');
    }

    // Skips the separators before a token and moves to its end; returns where it begins.
    std::size_t nextToken()
    {
        while (pos_ < text_.size() && isSeparator(text_[pos_])) ++pos_;
        if (atEnd()) fail(pos_, "the file ends where a number is expected");
        const std::size_t begin = pos_;
        while (pos_ < text_.size() && !isSeparator(text_[pos_])) ++pos_;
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
    const std::string& fileName_;
    std::size_t pos_ = 0;
};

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

void readHeader(FileReader& in, Model& t)
{
    t.SysTitel = trimRight(in.line());
    t.SysAutor = in.line();
    in.skipLines(1);
    t.Brennweite = t.Brennweite0 = in.number();
    in.skipLines(1);
    t.OeffZahl = in.number();
    in.skipLines(1);
    t.MaxWinkel = in.number();
    in.skipLines(1);
    t.AnzStreben = static_cast<std::uint8_t>(in.integer(0, 255, "the number of spider vanes"));
    in.skipLines(1);
    t.AnzFl = in.integer(1, kMaxSurfaces, "the number of surfaces");
    in.skipLines(1);
    t.AnzSchmidt = in.integer(0, t.AnzFl, "the number of corrector-plate rows");
    t.AnzFrei = in.integer(0, t.AnzFl, "the number of free-surface rows");
    in.skipLines(1);
    t.GrafMass = in.number();
    in.skipLines(1);
    t.EPf = in.number();
    in.skipLines(1);
    t.ObjWeite = in.number();
    in.skipLines(3);
    t.Lambda[0] = in.number();
    t.Lambda[2] = in.number();
    t.Lambda[1] = in.number();
    in.skipLines(1);
    t.OeffZahl0 = t.OeffZahl;
}

void readSurfaceRow(FileReader& in, Model& t, int i, std::vector<WavelengthMark>& marks)
{
    t.Radius[i] = in.number();
    t.Abstand[i] = in.number();
    t.Brechz[i][1] = in.number();
    t.Brechz[i][3] = in.number();
    t.Brechz[i][2] = in.number();
    t.Deform[i] = in.number();
    t.Winkel[i] = in.number();
    t.Grenz[i] = in.number();
    const std::size_t at = in.position();
    t.Medium[i] = trim(in.field(kMediumField));
    const std::string& medium = t.Medium[i];

    static constexpr const char* kColourName[] = {"", "red", "blue", "green"};
    for (const int farbe : {1, 3, 2})
        if (t.Brechz[i][farbe] == 0) in.fail(at, std::string("the ") + kColourName[farbe] + " index is 0");
    t.Richtung[i] = t.Brechz[i][3] > 0 ? 1 : -1;

    const bool glass = hatGlaskoeffizienten(medium);
    if (glass) {
        t.Koef1[i] = in.number();
        t.Koef2[i] = in.number();
        t.Koef3[i] = in.number();
        t.Koef4[i] = in.number();
        t.Koef5[i] = in.number();
        t.Koef6[i] = in.number();
    }
    in.skipLines(1);
    if (!glass) return;

    const NLAbweichungen deviations = MarkiereNLAbweichungen(t, i);
    for (int k = 0; k < deviations.anzahl; ++k) marks.push_back({i, deviations.liste[k]});
    try {
        RechneGlasformel(t, i);
    } catch (const MathError& e) {
        in.fail(at, "the indices of \"" + cp1252ToUtf8(medium) + "\" cannot be computed from its coefficients (" +
                        e.what() + ")");
    }
}

// Corrector-plate rows (k, SchmidtFakt, Asph1..Asph3, NeutrZone) into SchmidtListe and
// free-surface rows (k, Asph1..Asph4) into FreiListe, one line each.
void readSurfaceLists(FileReader& in, Model& t)
{
    for (int n = 1; n <= t.AnzSchmidt; ++n) {
        const int k = in.integer(1, t.AnzFl, "the surface number");
        t.SchmidtListe[n] = k;
        t.SchmidtFakt[k] = in.number();
        t.Asph1[k] = in.number();
        t.Asph2[k] = in.number();
        t.Asph3[k] = in.number();
        t.NeutrZone[k] = in.number();
        in.skipLines(1);
    }
    for (int n = 1; n <= t.AnzFrei; ++n) {
        const int k = in.integer(1, t.AnzFl, "the surface number");
        t.FreiListe[n] = k;
        t.Asph1[k] = in.number();
        t.Asph2[k] = in.number();
        t.Asph3[k] = in.number();
        t.Asph4[k] = in.number();
        in.skipLines(1);
    }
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

std::string surfaceRow(const Model& m, int i)
{
    LineBuilder row;
    row.number(std::fabs(m.Radius[i]) > 1000 ? fileExponent(m.Radius[i], 12) : fileFixed(m.Radius[i], 12, 7));
    for (const double v : {m.Abstand[i], m.Brechz[i][1], m.Brechz[i][3], m.Brechz[i][2], m.Deform[i], m.Winkel[i]})
        row.number(fileFixed(v, 12, 7));
    row.number(fileFixed(m.Grenz[i], 10, 3));
    // The name is cut to what the field holds, so that the reader's 30 bytes end before the
    // coefficients.
    const std::string_view medium = std::string_view(m.Medium[i]).substr(0, kMediumName);
    row.blanks(kMediumField - kMediumName).text(medium).blanks(kMediumName - medium.size());
    if (hatGlaskoeffizienten(medium)) {
        row.blanks(10);
        for (const double v : {m.Koef1[i], m.Koef2[i], m.Koef3[i], m.Koef4[i], m.Koef5[i], m.Koef6[i]})
            row.number(fileFixed(v, 14, 9));
    }
    return row.done();
}

std::string listRow(int k, std::initializer_list<double> values)
{
    LineBuilder row;
    row.number(fileInt(k, 5));
    for (const double v : values) row.number(fileFixed(v, 15, 9));
    return row.done();
}

std::string systemText(const Model& m)
{
    std::string out;
    out += LineBuilder().text(m.SysTitel).done();
    out += LineBuilder().text(m.SysAutor).done();
    out += "\r\n";
    // Brennweite0 and OeffZahl0 are what the relative lengths refer to: the reader takes them as
    // the nominal values again.
    out += headerLine(fileFixed(m.Brennweite0, 7, 1), 8, "Brennweite/mm");
    out += headerLine(fileFixed(m.OeffZahl0, 7, 3), 8, "max. \xD6" "ffnungszahl");
    out += headerLine(fileFixed(m.MaxWinkel, 7, 3), 8, "max. Objektwinkel/\xB0");
    out += headerLine(fileInt(m.AnzStreben, 7), 8, "Anzahl Fangspiegelstreben");
    out += headerLine(fileInt(m.AnzFl, 7), 8, "Anzahl Fl\xE4" "chen");
    out += LineBuilder()
               .number(fileInt(m.AnzSchmidt, 7))
               .blanks(1)
               .number(fileInt(m.AnzFrei, 6))
               .blanks(1)
               .text("Anzahl Schmidtfl\xE4" "chen, Anzahl freie Fl\xE4" "chen")
               .done();
    out += headerLine(fileFixed(m.GrafMass, 7, 0), 8, "Grafik Ma\xDF" "stab");
    out += headerLine(fileFixed(m.EPf, 7, 4), 8, "Eintritspupille/f");
    out += headerLine(fileExponent(m.ObjWeite, 7), 4, "Objektweite/f");
    out += "\r\n";
    out += LineBuilder().text(kColumnHeader).done();
    out += LineBuilder()
               .blanks(23)
               .number(fileFixed(m.Lambda[0], 11, 7))
               .number(fileFixed(m.Lambda[2], 11, 7))
               .number(fileFixed(m.Lambda[1], 11, 7))
               .done();
    for (int i = 0; i <= m.AnzFl; ++i) out += surfaceRow(m, i);
    out += "\r\n";
    for (int n = 1; n <= m.AnzSchmidt; ++n) {
        const int k = m.SchmidtListe[n];
        out += listRow(k, {m.SchmidtFakt[k], m.Asph1[k], m.Asph2[k], m.Asph3[k], m.NeutrZone[k]});
    }
    for (int n = 1; n <= m.AnzFrei; ++n) {
        const int k = m.FreiListe[n];
        out += listRow(k, {m.Asph1[k], m.Asph2[k], m.Asph3[k], m.Asph4[k]});
    }
    for (const std::string& line : m.DescrMemo) out += LineBuilder().text(line).done();
    return out;
}

// Writes `bytes` under a temporary name next to the file and renames it over the file.
void replaceFile(const std::string& name, const std::string& bytes)
{
    namespace fs = std::filesystem;
    const fs::path target(name);
    const fs::path temp(name + ".kvtmp");
    std::error_code ec;
    const auto fail = [&](const char* what) {
        fs::remove(temp, ec);
        throw FileError(what + name);
    };
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) fail("Datei kann nicht erstellt werden: ");
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) fail("Datei kann nicht geschrieben werden: ");
    }
    // The new file keeps the access rights of the one it replaces.
    const fs::file_status old = fs::status(target, ec);
    if (!ec && fs::exists(old)) fs::permissions(temp, old.permissions(), ec);
    fs::rename(temp, target, ec);
    if (ec) fail("Datei kann nicht geschrieben werden: ");
}

} // namespace

void LadeText(Model& m, UiHooks& ui, std::string_view bytes)
{
    {
        FileReader probe(bytes, m.DateiName);
        probe.skipLines(13);
        if (!enthaelt(probe.line(), "Radius")) throw FileFormatError(m.DateiName + " is no Kestrovalin data file");
    }

    // Everything goes into a copy first; the model changes only once the whole file has read.
    auto scratch = std::make_unique<Model>(m);
    Model& t = *scratch;
    FileReader in(bytes, m.DateiName);
    std::vector<WavelengthMark> marks;
    clearExtras(t);
    readHeader(in, t);
    for (int i = 0; i <= t.AnzFl; ++i) readSurfaceRow(in, t, i, marks);
    in.skipLines(1);
    readSurfaceLists(in, t);
    t.DescrMemo.clear();
    while (!in.atEnd()) t.DescrMemo.emplace_back(in.line());

    m = std::move(t);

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

void Speichern(Model& m, SettingsSource& settings)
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
    m.GrafMass = settings.systemScale();

    replaceFile(m.DateiName, systemText(m));
}

} // namespace kv
