#pragma once
// The description window as the session sees it: its memo, which holds the editor's working
// copy of the system's description.
#include <string>
#include <vector>

namespace kv {

class DescriptionView {
public:
    virtual ~DescriptionView() = default;

    // The memo's lines (Windows-1252).
    virtual std::vector<std::string> lines() { return {}; }
    virtual void showLines(const std::vector<std::string>& /*lines*/) {}
    // Shows the window, or brings it to the front when it is shown.
    virtual void bringToFront() {}
    virtual void hideWindow() {}
};

} // namespace kv
