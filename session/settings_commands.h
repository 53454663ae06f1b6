#pragma once
// The settings and every write into them. A change of a control, by the user or by another
// command, goes through change(), which does what the control's change handler does; the
// dialog's creation, show, close and Cancel are the other commands of the settings.
#include "engine/model/model.h"
#include "engine/model/settings.h"

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

namespace kv {

class Session;

class SettingsCommands {
public:
    explicit SettingsCommands(Session& session) : s_(session) {}

    const Einstellungen& einstellungen() const { return e_; }

    // A control's value changed, by the user or by a command. A track bar clamps it into its
    // range; a radio group ignores an item it does not have. When the value differs from the
    // stored one, it is stored, the dialog shows it and the control's handler runs: the edit
    // flags, the model's value of a check box that takes effect at once, the design-mode
    // glyph, Start. A failing Start is reported as a failing handler is, and the caller goes
    // on. Choosing one picture destination clears the other two.
    template <class T>
    void change(T Einstellungen::*control, std::type_identity_t<T> value);
    // A write that raises nothing: a combo box's text set from code, and the open command's
    // undo. The dialog shows it. True when the value changed.
    template <class T>
    bool writeSilently(T Einstellungen::*control, std::type_identity_t<T> value);

    // The dialog's creation: the start texts of its fields, the model's step sizes and layout
    // scale. Its writes count as edits, so the first close copies every setting.
    void create();
    // Each show of the dialog: the model's wavelengths into the wavelength boxes (silently)
    // and its PSF colour into PSFColor; the typed fields' texts are kept for Cancel.
    void shown();
    // The close: when something was edited, every field is read and checked first, and only
    // when all are good are the settings copied into the model. A bad field raises its error,
    // named by its label, and nothing is applied. The main window is invalidated after a
    // good close.
    void close();
    // Cancel, before the dialog closes: the edit flags cleared, so that the close copies
    // nothing. The controls keep what was typed or moved, except a typed field whose text does
    // not convert: it gets back the text it had when the dialog was shown.
    void cancel();

    // The whole number in SpiderEdit that the model's byte holds; ConversionError otherwise.
    std::uint8_t vaneCount() const;

private:
    // What the close takes from the fields, read and checked.
    struct Fields {
        double layoutMass, stepFactor, rad, dist, angle, bend;
        std::array<double, 3> lambda; // indexed as Model::Lambda: 0 red, 1 blue, 2 green
        std::uint8_t vanes;
    };
    Fields readFields() const;
    Fields fieldsOfModel() const;
    // Copies the fields and the other settings into the settings of `m`.
    void applyTo(Model& m, const Fields& fields) const;
    // Has the main window check that the model with `fields` applied still paints, computes
    // and saves; the field to blame is named, among those whose values differ from the model's.
    void check(const Fields& fields);
    // The typed fields that other commands read as well, and whether one's text converts.
    static const std::array<std::string Einstellungen::*, 7>& typedFields();
    bool converts(std::string Einstellungen::*field) const;
    double number(std::string Einstellungen::*field) const;

    template <class T>
    void store(T Einstellungen::*control, const T& value);

    Session& s_;
    Einstellungen e_;
    std::array<std::string, 7> shownTexts_; // the typed fields' texts when the dialog was shown
};

} // namespace kv
