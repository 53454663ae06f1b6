#pragma once
// The glass catalogue "Glasdaten.txt": Windows-1252 text with CR LF line ends, a title line with
// the date of writing, the column line, then one glass a line. A line is cut into fixed windows
// (code 11, type 24, ne 8, ve 6, PF'e 8, B1..C3 13 characters each), each window taken after the
// blanks that precede it; the last character of a window also begins the rest of the line.
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace kv {

inline constexpr const char* kKatalogName = "Glasdaten.txt";

// A catalogue entry as the list holds it.
struct KatalogEintrag {
    std::string anzeige; // the display text: the line up to its PF'e column
    std::string zeile;   // the whole line
    int dateiZeile = 0;  // its line in the file read, 0 for an entry made since

    bool operator==(const KatalogEintrag&) const = default;
};

// The fields of an entry.
struct GlasEintrag {
    std::string code; // the code window as it stands
    std::string typ;  // the type window: source letter, glass name and formula tag, with its blanks
    double ne = 0, ve = 0, pfe = 0;
    std::array<double, 6> koef{}; // B1, B2, B3, C1, C2, C3

    bool operator==(const GlasEintrag&) const = default;
};

// A line or field of the catalogue that cannot be used; the text says which and why.
class KatalogFehler : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The entries, sorted by their display texts (letters compared without case, equal texts in
// the order they came).
class GlasKatalog {
public:
    const std::vector<KatalogEintrag>& eintraege() const { return e_; }
    // Puts the entry at its sorted place and returns that index.
    int einfuegen(KatalogEintrag eintrag);
    // Replaces entry `index`, which keeps its place even where its new text sorts elsewhere;
    // with no entry at `index` (-1: none selected) the entry goes to the end. Returns its index.
    int ersetzen(int index, KatalogEintrag eintrag);

    bool operator==(const GlasKatalog&) const = default;

private:
    std::vector<KatalogEintrag> e_;
};

// The catalogue in a file's bytes: the first two lines are skipped whatever they hold, every
// further line that is not empty is an entry.
GlasKatalog LiesKatalog(std::string_view bytes);

// The file's bytes: title with `datum`, column line, and every entry's line in list order.
std::string KatalogInhalt(const GlasKatalog& katalog, const std::string& datum);

// The fields of an entry's line. A number window that holds no number raises KatalogFehler
// naming the line and the field.
GlasEintrag ZerlegeEintrag(const KatalogEintrag& eintrag);

// A line laid out from the fields, which reads back to the same values: code and type with
// their surrounding blanks removed, the type padded so that ne stands in its column, the numbers
// with '.' in their columns. Refused with KatalogFehler naming the field: an empty code or type,
// a code of more than 10 or a type of more than 23 characters, a code or type with a control
// character (a line feed would break the line in two), a number too long for its column (ne
// from 10 on, ve from 100 on, coefficients B1..C2 of 13 characters or more).
KatalogEintrag BaueEintrag(const std::string& code, const std::string& typ, double ne, double ve, double pfe,
                           const std::array<double, 6>& koef);

// Where the catalogue is: "Glasdaten.txt" in `aktuell`, else in `startVerz`; empty when in
// neither.
std::string FindeKatalog(const std::string& aktuell, const std::string& startVerz);

// The catalogue file `pfad` read whole; FileError when it cannot be read.
GlasKatalog LadeKatalog(const std::string& pfad);
// Writes the catalogue as the file `pfad`, or as the file a symbolic link of that name points to,
// through replaceFile, as a system file is saved; FileError, in English and naming the file and
// the system's reason, leaves the old file as it was.
void SpeichereKatalog(const std::string& pfad, const GlasKatalog& katalog, const std::string& datum);

} // namespace kv
