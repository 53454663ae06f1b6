#pragma once
// The Schmidt-Cassegrain window: created at start-up, shown by nothing.
#include <QWidget>

namespace kv {

class SchmidtCassWindow final : public QWidget {
    Q_OBJECT
public:
    SchmidtCassWindow();
};

} // namespace kv
