#pragma once
// The settings dialog as the session sees it.
namespace kv {

class SettingsView {
public:
    virtual ~SettingsView() = default;

    // Shows the settings as they stand; what it writes into the controls raises no change.
    virtual void refresh() {}
};

} // namespace kv
