#pragma once
// The check a window has a system pass before it takes it: the system must compute, paint and
// save. The main window carries it out, on copies, with no effect on any window.
#include "engine/model/model.h"
#include "engine/model/settings_source.h"

namespace kv {

class Systemprobe {
public:
    virtual ~Systemprobe() = default;

    enum class Art {
        NachStart,   // the system is taken with a full recomputation: Start, then the paint
        Neuzeichnen, // the system is taken as it stands: its paint first, then Start and the paint
    };
    // Raises the first failure of the paint of `m` (Neuzeichnen), its full recomputation with
    // `einstellungen`, the paint after it and the save's check of the file it would write.
    // Neither `m` nor `einstellungen` is written.
    virtual void pruefe(const Model& m, SettingsSource& einstellungen, Art art) = 0;
};

} // namespace kv
