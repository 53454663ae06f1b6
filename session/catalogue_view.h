#pragma once
// The glass catalogue window as the session opens it, for each errand its OK serves.
#include "engine/synthesis/rahmen.h"

#include <optional>

namespace kv {

class CatalogueView {
public:
    virtual ~CatalogueView() = default;

    // "Glaskatalog": the entries can be edited; OK writes the file when they changed.
    virtual void openForEditing() {}
    // "Auswahl Medium ...": OK gives the chosen glass to the editor's current row.
    virtual void openForEditor() {}
    // An assistant's glass button: OK fills glass slot `slot` while SynthModus holds, and
    // repaints `opener`, the open assistant, whose repaint shows the glass.
    virtual void openForSlot(int /*slot*/, std::optional<Assistent> /*opener*/) {}
};

} // namespace kv
