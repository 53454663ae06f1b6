#pragma once
// The system-data editor as the session sees it: its fields, its tabs and the colours of its
// wavelength fields.
#include "engine/editing/editor_fields.h"
#include "engine/editing/glass_choice.h"

#include <optional>

namespace kv {

class EditorView {
public:
    virtual ~EditorView() = default;

    // Whether the editor is shown.
    virtual bool isOpen() { return false; }
    // Shows the editor, or brings it to the front when it is shown.
    virtual void bringToFront() {}
    // The texts of its fields as they stand.
    virtual EditorFelder fields() { return {}; }
    // The fields show `f`; what this writes raises no change.
    virtual void showFields(const EditorFelder& /*f*/) {}
    // One tab for each row 0..`lastRow`, tab `current` chosen; no tab change is raised.
    virtual void showTabs(int /*lastRow*/, int /*current*/) {}
    // Each wavelength field red where `red` says so, in the window colour elsewhere.
    virtual void showWavelengthColours(const Wellenlaengenmarken& /*red*/) {}
    // The wavelength field of colour `farbe` (1 red, 2 blue, 3 green) turns red; given
    // `lambda` (µm), it shows that wavelength as well.
    virtual void markWavelength(int /*farbe*/, std::optional<double> /*lambda*/) {}
};

} // namespace kv
