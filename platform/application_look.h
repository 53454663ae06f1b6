#pragma once
// The one look of the program: the Fusion style, the fixed system colours and one fixed
// application font, so that windows and pictures are the same everywhere.
class QApplication;

namespace kv {

void applyApplicationLook(QApplication& app);

} // namespace kv
