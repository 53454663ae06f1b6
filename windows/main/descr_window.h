#pragma once
// The description window: the user's working copy of the system's description, edited while
// the system-data editor is open. The committed description is the model's DescrMemo.
#include "forms/descr_form.h"
#include "session/description_view.h"

#include <QWidget>

namespace kv {

class DescrWindow final : public QWidget, public DescriptionView {
    Q_OBJECT
public:
    DescrWindow();

    const forms::DescrForm& controls() const { return f_; }

    // The memo as the editor's commands read and fill it.
    std::vector<std::string> lines() override;
    void showLines(const std::vector<std::string>& lines) override;
    void bringToFront() override;
    void hideWindow() override;

private:
    forms::DescrForm f_;
};

} // namespace kv
