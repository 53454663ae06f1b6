#include "windows/main/step_editing.h"

#include "platform/up_down.h"

#include <QAction>

namespace kv {

void connectStepEditing(const MainWindowContext& c)
{
    LayoutCommands& layout = c.session.layout();
    connectGuarded(c.window, c.guard, c.f.ValueChange, &UpDown::clicked,
                   [&layout](UpDown::Button b) { layout.stepValue(b == UpDown::Button::Up); });
    connectGuarded(c.window, c.guard, c.f.PosTab, &UpDown::clicked,
                   [&layout](UpDown::Button b) { layout.stepPosition(b == UpDown::Button::Up ? 1 : -1); });
    connectGuarded(c.window, c.guard, c.f.Normieren1, &QAction::triggered, [&layout] { layout.normalise(); });
}

} // namespace kv
