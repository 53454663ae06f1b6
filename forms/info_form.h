#pragma once
// The about box's layout: two pictures, the product name, a tool line, a version line and a
// contact block, all fixed.
class QWidget;

namespace kv::forms {

void setupInfoForm(QWidget& window);

} // namespace kv::forms
