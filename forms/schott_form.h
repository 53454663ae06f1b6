#pragma once
// The glass catalogue's layout: the list of glasses, the legend, the selected entry's fields
// and the buttons.
class QComboBox;
class QLineEdit;
class QPushButton;
class QWidget;

namespace kv::forms {

struct SchottForm {
    QComboBox* SchottBox = nullptr; // the entries' display texts, in the catalogue's order
    QLineEdit *EditCode = nullptr, *EditType = nullptr, *neEdit = nullptr, *veEdit = nullptr, *PFeEdit = nullptr,
              *B1Edit = nullptr, *B2Edit = nullptr, *B3Edit = nullptr, *C1Edit = nullptr, *C2Edit = nullptr,
              *C3Edit = nullptr;
    QPushButton *NeuButton = nullptr, *ChangeButton = nullptr, *GlassCancel = nullptr, *GlassOk = nullptr;
};

// The entry fields start disabled and the two editing buttons hidden.
void setupSchottForm(QWidget& window, SchottForm& form);

} // namespace kv::forms
