#pragma once
// The system-data editor's edit fields as plain texts (Windows-1252, numbers with the user's
// decimal separator), and the two transfers between them and the buffers. A value that passes
// through its field keeps only the field's precision.
#include "engine/editing/editor_buffers.h"

#include <array>
#include <string>

namespace kv {

struct EditorFelder {
    // The current row.
    int SurfKind = Refraktion; // the kind group's item
    std::string rEdit, kEdit, SchmidtEdit, NZEdit, A2Edit, A4Edit, A6Edit, A8Edit, uEdit;
    bool DirCheck = false; // "Sagittal": the row belongs to the tilt group
    std::string hEdit, eEdit, MediumEdit, nRedEdit, nGreenEdit, nBlueEdit;
    std::string LlongEdit, LmeanEdit, LshortEdit; // read-only, nm
    // The system.
    std::string KopfEdit, AutorEdit;
    std::string BrwEdit; // in design mode the focal length the user fixes
    bool BrwEnabled = false;
    std::string BlendeEdit, wmaxEdit, s0Edit, epEdit;
    std::string flzEdit; // read-only
    // Surface management and the focal-length update.
    std::string InsAbstEdit, AktBrennEdit, BlEdit;

    bool operator==(const EditorFelder&) const = default;
};

// The longest medium a user types: what a system file holds.
inline constexpr int kMediumEingabe = 25;
// The longest medium the model holds.
inline constexpr int kMediumLaenge = 30;

// Row `tab` and the system values into the fields; that row becomes AktFlaeche. Outside design
// mode the focal-length field shows AnzeigeBrennweite and is disabled.
void BufToEdit(EditorPuffer& p, int tab, bool normiert, char sep, EditorFelder& f);

// The fields into row AktFlaeche and the system buffers. Every number is read first: a field
// that holds no number raises ConversionError naming the field, and nothing changes. The
// indices and the distance take the row's direction sign, whatever sign was typed; the
// f-number follows from the focal length and the aperture diameter. The surface count and the
// wavelength fields are shown only, never read.
void EditToBuf(const EditorFelder& f, EditorPuffer& p, bool normiert, char sep);

// A change of the tab from AktFlaeche to `tab`: the fields are stored into the row being left,
// `tab` is remembered and shown. A store that fails leaves everything as it was.
void TabWechseln(EditorPuffer& p, EditorFelder& f, int tab, bool normiert, char sep);

// A typed number; a text that is none raises ConversionError naming the field's label.
double FeldZahl(const std::string& text, const char* label, char sep);

// The fields a store reads, in the window's order (the row's, then the system's), with the
// names the messages give them (UTF-8).
struct GelesenesFeld {
    std::string EditorFelder::*text;
    const char* name;
};
extern const std::array<GelesenesFeld, 22> kGeleseneFelder;
// The name of a field that a store reads.
const char* FeldName(std::string EditorFelder::*text);

// The text of tab `row`: "Fläche" followed by the row number.
std::string TabText(int row);

} // namespace kv
