#pragma once
// The glass catalogue window as the session opens it, for each errand its OK serves.
namespace kv {

class CatalogueView {
public:
    virtual ~CatalogueView() = default;

    // "Glaskatalog": the entries can be edited; OK writes the file when they changed.
    virtual void openForEditing() {}
    // "Auswahl Medium ...": OK gives the chosen glass to the editor's current row.
    virtual void openForEditor() {}
};

} // namespace kv
