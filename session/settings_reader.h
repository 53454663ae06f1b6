#pragma once
// The settings as the full recomputation and the system file's writer read them: the session's
// settings, their typed numbers in the user's locale, and the recomputation's write of the zone
// direction as a change of the control.
#include "engine/model/settings_source.h"

namespace kv {

class Session;

class SettingsReader final : public SettingsSource {
public:
    explicit SettingsReader(Session& session) : s_(session) {}

    const Einstellungen& einstellungen() override;
    double zahl(std::string Einstellungen::*feld) override;
    void setZoneDirItem(int item) override;

private:
    Session& s_;
};

} // namespace kv
