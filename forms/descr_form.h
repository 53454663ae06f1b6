#pragma once
// The description window's layout: the editable working copy of the description.
class QPlainTextEdit;
class QWidget;

namespace kv::forms {

struct DescrForm {
    QPlainTextEdit* BufMemo = nullptr;
};

void setupDescrForm(QWidget& window, DescrForm& form);

} // namespace kv::forms
