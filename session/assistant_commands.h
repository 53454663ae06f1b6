#pragma once
// The design assistants' commands: their open flags, the glass button, the activation's
// description, and OK, which writes a finished design into the model with the recomputation
// after it, all or nothing.
#include "engine/synthesis/entwurf.h"
#include "engine/synthesis/rahmen.h"

#include <memory>
#include <optional>
#include <string>

namespace kv {

class Session;

class AssistantCommands {
public:
    explicit AssistantCommands(Session& session) : s_(session) {}

    // The assistant's open flag: set by its menu entry, cleared when its window closes.
    bool isOpen(Assistent a) const;

    // The creation work that reaches the model: the Cassegrain's focal length, f-number, half
    // field and layout scale (the nominal values Brennweite0 and OeffZahl0 stay as they are);
    // the design index 1.52 of glass slot 1 for the achromat, the Fraunhofer doublet, the
    // Schmidt camera and the Kavrin triplet.
    void create(Assistent a);
    // The menu entry. Unless `a` is open, every other open assistant is closed and, unless `a`
    // is the Cassegrain, which builds mirrors only, the six glass slots are emptied; then `a`
    // is marked open and shown.
    void open(Assistent a);
    // Every close of the assistant's window: no glass choice waits for it, and it is not open.
    void closed(Assistent a);
    // The window became active: the assistant's description replaces DescrMemo; the Fraunhofer
    // doublet writes none.
    void activated(Assistent a);
    // The glass button: the glass catalogue opened to fill slot `slot`, for the open assistant.
    void chooseGlass(int slot);
    // Each repaint of the Fraunhofer doublet: the doublet's wavelengths into Lambda, without
    // the settings' wavelength fields, and the indices of the slot the catalogue fills (1 or
    // 3) at them, each formed before any is written.
    void fraunhoferPaint();

    // OK's check: raises the first failure of the system the design `entwurf` gives, with the
    // designer line added to the description and `massText` as the settings' scale: its full
    // recomputation, its paint and its save. Nothing is written.
    void check(const Entwurf& entwurf, const std::string& massText, const std::optional<std::string>& designer);
    // OK: the checked system into the model, `massText` into the settings' scale field, Start,
    // then the main window invalidated. If any of it fails, the model and the scale field are
    // put back, the model first.
    void ok(const Entwurf& entwurf, const std::string& massText, const std::optional<std::string>& designer);

private:
    std::unique_ptr<Model> checked(const Entwurf& entwurf, const std::string& massText,
                                   const std::optional<std::string>& designer);

    Session& s_;
};

} // namespace kv
