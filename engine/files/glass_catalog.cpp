#include "engine/files/glass_catalog.h"

#include "engine/base/errors.h"
#include "engine/base/number_format.h"
#include "engine/files/file_replacement.h"
#include "engine/files/file_text.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace kv {

namespace {

// BaueEintrag reaches this length with 34 characters for code and type, then 7 blanks, 7 for ne, 3
// blanks, 5 for ve, 6 blanks and 6 for PF'e.
constexpr std::size_t kAnzeigeLaenge = 68;
constexpr std::size_t kCodeFenster = 11;
constexpr std::size_t kTypFenster = 24;
constexpr const char* kTitel = "Glas-Datei mit Dispersions-Koeffizienten ab Kestrovalin V5.1 - Stand: ";
// The column line; 0xB4 is the acute accent of "PF´e" in Windows-1252.
constexpr const char* kSpalten = " Code.Dens Source     Type  Calc          ne       ve         PF\xB4"
                                 "e               B1                 B2             B3            C1                C2"
                                 "           C3";

struct Fenster {
    std::size_t breite;
    const char* name;
};
// A window is one character wider than the longest value that may stand in it, because
// ZerlegeEintrag moves on by the width less one. Only C3 may fill its window, as nothing follows
// it. The order must match `zahlen` there, from the third window on.
constexpr Fenster kFenster[] = {{kCodeFenster, "code"}, {kTypFenster, "type"}, {8, "ne"}, {6, "ve"}, {8, "PF'e"},
                                {13, "B1"},  {13, "B2"},  {13, "B3"}, {13, "C1"}, {13, "C2"}, {13, "C3"}};

// A byte that would break the line (a line feed) or change as the line is read again.
bool hatSteuerzeichen(std::string_view s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < ' ' || c == '\x7F'; });
}

// Folds A to Z only, so the order of the catalogue doesn't depend on the locale.
char klein(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool vorher(const std::string& a, const std::string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(klein(x)) < static_cast<unsigned char>(klein(y));
    });
}

std::string wo(const KatalogEintrag& e)
{
    if (e.dateiZeile > 0) return std::string(kKatalogName) + ", line " + std::to_string(e.dateiZeile);
    return "Glass entry '" + std::string(OhneTrenner(e.anzeige.substr(0, kCodeFenster))) + "'";
}

// A number in its column: fixed-point with '.', '0' appended up to `mindestens` characters;
// refused when it needs more than `hoechstens` characters or the exponent form.
std::string spalte(double v, int precision, int decimals, std::size_t mindestens, std::size_t hoechstens,
                   const char* name)
{
    std::string text = formatFixed(v, precision, decimals, '.');
    // A text of "1.5" becomes "1.50000" for seven characters. Exponent forms are left alone, since
    // a zero added to their end would change the exponent.
    if (text.find('E') == std::string::npos && text.size() < mindestens) text.append(mindestens - text.size(), '0');
    if (text.find('E') != std::string::npos || text.size() > hoechstens)
        throw KatalogFehler(std::string(name) + ": " + text + " does not fit the " + std::to_string(hoechstens) +
                            " characters of its column.");
    return text;
}

} // namespace

int GlasKatalog::einfuegen(KatalogEintrag eintrag)
{
    // The binary search needs the list sorted by `anzeige`. An entry equal to existing ones goes
    // behind them, so duplicates are kept and stay in file order.
    const auto at = std::upper_bound(e_.begin(), e_.end(), eintrag,
                                     [](const KatalogEintrag& a, const KatalogEintrag& b) {
                                         return vorher(a.anzeige, b.anzeige);
                                     });
    const auto neu = e_.insert(at, std::move(eintrag));
    return static_cast<int>(neu - e_.begin());
}

int GlasKatalog::ersetzen(int index, KatalogEintrag eintrag)
{
    // An index outside the list, such as -1, appends the entry and returns its new index. A valid
    // index keeps its place, whatever the new text, so the caller's index still holds.
    if (index < 0 || index >= static_cast<int>(e_.size())) {
        e_.push_back(std::move(eintrag));
        return static_cast<int>(e_.size()) - 1;
    }
    e_[static_cast<std::size_t>(index)] = std::move(eintrag);
    return index;
}

GlasKatalog LiesKatalog(std::string_view bytes)
{
    GlasKatalog katalog;
    int nummer = 0;
    while (!bytes.empty()) {
        const std::size_t ende = bytes.find('\n');
        std::string_view zeile = bytes.substr(0, ende);
        bytes = ende == std::string_view::npos ? std::string_view() : bytes.substr(ende + 1);
        if (!zeile.empty() && zeile.back() == '\r') zeile.remove_suffix(1);
        if (++nummer <= 2 || OhneTrenner(zeile).empty()) continue;
        katalog.einfuegen({std::string(zeile.substr(0, kAnzeigeLaenge)), std::string(zeile), nummer});
    }
    return katalog;
}

std::string KatalogInhalt(const GlasKatalog& katalog, const std::string& datum)
{
    std::string out = kTitel + datum + "\r\n" + kSpalten + "\r\n";
    for (const KatalogEintrag& e : katalog.eintraege()) out += e.zeile + "\r\n";
    return out;
}

GlasEintrag ZerlegeEintrag(const KatalogEintrag& eintrag)
{
    std::string_view s = OhneTrennerVorn(eintrag.zeile);
    GlasEintrag g;
    double* const zahlen[] = {&g.ne, &g.ve, &g.pfe, &g.koef[0], &g.koef[1], &g.koef[2], &g.koef[3], &g.koef[4],
                              &g.koef[5]};
    for (std::size_t k = 0; k < std::size(kFenster); ++k) {
        const std::size_t w = kFenster[k].breite;
        const std::string_view feld = s.substr(0, w);
        s = s.size() >= w ? OhneTrennerVorn(s.substr(w - 1)) : std::string_view();
        if (k == 0) {
            g.code = feld;
        } else if (k == 1) {
            g.typ = feld;
        } else if (!tryParseNumber(OhneTrenner(feld), '.', *zahlen[k - 2])) {
            throw KatalogFehler(wo(eintrag) + ": " + kFenster[k].name + " '" + std::string(OhneTrenner(feld)) +
                                "' is not a number.");
        }
    }
    return g;
}

KatalogEintrag BaueEintrag(const std::string& codeText, const std::string& typText, double ne, double ve, double pfe,
                           const std::array<double, 6>& koef)
{
    const std::string code(OhneTrenner(codeText));
    const std::string typ(OhneTrenner(typText));
    if (code.empty()) throw KatalogFehler("Code: the glass needs a code.");
    if (code.size() > kCodeFenster - 1) throw KatalogFehler("Code: at most 10 characters.");
    if (hatSteuerzeichen(code)) throw KatalogFehler("Code: no control characters.");
    if (typ.empty()) throw KatalogFehler("Source Type Calc: the glass needs a type.");
    if (typ.size() > kTypFenster - 1) throw KatalogFehler("Source Type Calc: at most 23 characters.");
    if (hatSteuerzeichen(typ)) throw KatalogFehler("Source Type Calc: no control characters.");

    const char* const namen[] = {"B1", "B2", "B3", "C1", "C2", "C3"};
    std::string zahlen[6];
    for (int k = 0; k < 6; ++k) zahlen[k] = spalte(koef[k], 12, 9, 12, k < 5 ? 12 : 13, namen[k]);
    std::string anzeige = code;
    anzeige.resize(kCodeFenster, ' ');
    anzeige += typ;
    anzeige.resize(kCodeFenster + kTypFenster - 1, ' ');
    anzeige += "       " + spalte(ne, 7, 5, 7, 7, "ne") + "   " + spalte(ve, 5, 2, 5, 5, "ve") + "      " +
               spalte(pfe, 6, 4, 6, 7, "PF'e");
    const std::string zeile = anzeige + "         " + zahlen[0] + "     " + zahlen[1] + "   " + zahlen[2] + "     " +
                              zahlen[3] + "   " + zahlen[4] + "   " + zahlen[5];
    return {std::move(anzeige), zeile, 0};
}

std::string FindeKatalog(const std::string& aktuell, const std::string& startVerz)
{
    namespace fs = std::filesystem;
    // The current folder wins over the start folder. The error code keeps an unreachable folder
    // from throwing; it counts as having no catalogue, and an empty result means neither has one.
    for (const std::string& ordner : {aktuell, startVerz}) {
        if (ordner.empty()) continue;
        const fs::path datei = fs::path(ordner) / kKatalogName;
        std::error_code ec;
        if (fs::is_regular_file(datei, ec)) return datei.string();
    }
    return {};
}

GlasKatalog LadeKatalog(const std::string& pfad)
{
    // Binary mode hands the bytes over unchanged; LiesKatalog removes the carriage returns itself.
    std::ifstream in(pfad, std::ios::binary);
    if (!in) throw FileError("Cannot open " + pfad);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw FileError("Cannot read " + pfad);
    return LiesKatalog(bytes);
}

void SpeichereKatalog(const std::string& pfad, const GlasKatalog& katalog, const std::string& datum)
{
    static constexpr ReplacementTexts kMeldungen = {
        "File is write-protected: ",
        "Folder takes no new file: ",
        "the file is left as it was: ",
        "Cannot create file: ",
        "Cannot write file: ",
    };
    replaceFile(pfad, KatalogInhalt(katalog, datum), kMeldungen);
}

} // namespace kv
