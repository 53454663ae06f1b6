#pragma once
// A design assistant's window as the session sees it.
#include "engine/synthesis/rahmen.h"

#include <array>

namespace kv {

// The six assistants, in the order the program creates their windows.
inline constexpr std::array<Assistent, 6> kAssistenten = {Assistent::KavrinCassegrain, Assistent::Achromat,
                                                          Assistent::Cassegrain,       Assistent::KavrinTriplet,
                                                          Assistent::Schmidt,          Assistent::Fraunhofer};

class AssistantView {
public:
    virtual ~AssistantView() = default;

    // Shows the window, or brings it to the front when it is shown.
    virtual void bringToFront() {}
    // Closes the window, which runs its close handling as the user's close does.
    virtual void closeWindow() {}
};

} // namespace kv
