#include "windows/main/options_dialog.h"

#include "engine/base/number_format.h"
#include "platform/radio_group.h"
#include "platform/typed_number.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QSlider>

#include <array>

namespace kv {

namespace {

// The wavelengths the three wavelength boxes offer, in µm.
constexpr std::array<double, 20> kLambdaTab = {0.3132,    0.3341,    0.3650146, 0.4046561, 0.4358343,
                                               0.4799914, 0.4861327, 0.546074,  0.5875618, 0.5892938,
                                               0.6328,    0.6438469, 0.6562725, 0.7065188, 0.8521101,
                                               1.01398,   1.06,      1.5296,    1.9701,    2.3254};

} // namespace

OptionsDialog::OptionsDialog(Session& session, ErrorGuard& guard) : s_(session), guard_(guard)
{
    forms::setupOptionsForm(*this, f_);
    b_ = forms::optionsBindings(f_);
    s_.views().settings = this;
    refresh();
    connectControls();
}

template <class T>
void OptionsDialog::edited(T Einstellungen::*member, T value)
{
    guard_.run(this, [&] { s_.settings().change(member, std::move(value)); });
}

void OptionsDialog::connectControls()
{
    for (const auto& [bar, member] : b_.bars)
        connect(bar, &QSlider::valueChanged, this, [this, member](int p) { edited(member, p); });
    for (const auto& [group, member] : b_.groups)
        connect(group, &RadioGroup::clicked, this,
                [this, group, member] { edited(member, group->itemIndex()); });
    for (const auto& [check, member] : b_.checks)
        connect(check, &QAbstractButton::toggled, this, [this, member](bool on) { edited(member, on); });
    for (const auto& [field, member] : b_.edits)
        connect(field, &QLineEdit::textChanged, this,
                [this, member](const QString& text) { edited(member, text.toStdString()); });
    for (const auto& [box, member] : b_.boxes) {
        if (!box->isEditable()) {
            // A fixed list without a handler: the setting follows whatever the box shows.
            connect(box, &QComboBox::currentTextChanged, this,
                    [this, member](const QString& text) { edited(member, text.toStdString()); });
            continue;
        }
        // A wavelength box counts only the user's edits: the show writes its text silently.
        connect(box, &QComboBox::activated, this,
                [this, box, member] { edited(member, box->currentText().toStdString()); });
        connect(box->lineEdit(), &QLineEdit::textEdited, this,
                [this, member](const QString& text) { edited(member, text.toStdString()); });
    }

    connect(f_.okBtn, &QPushButton::clicked, this, [this] { okBtnClick(); });
    connect(f_.CancelBtn, &QPushButton::clicked, this, [this] { CancelBtnClick(); });
}

void OptionsDialog::refresh()
{
    const Einstellungen& e = s_.einstellungen();
    for (const auto& [bar, member] : b_.bars) {
        if (bar->value() == e.*member) continue;
        const QSignalBlocker still(bar);
        bar->setValue(e.*member);
    }
    for (const auto& [group, member] : b_.groups) {
        if (group->itemIndex() == e.*member) continue;
        const QSignalBlocker still(group);
        group->setItemIndex(e.*member);
    }
    for (const auto& [check, member] : b_.checks) {
        if (check->isChecked() == e.*member) continue;
        const QSignalBlocker still(check);
        check->setChecked(e.*member);
    }
    for (const auto& [field, member] : b_.edits) {
        const QString text = QString::fromStdString(e.*member);
        if (field->text() == text) continue;
        const QSignalBlocker still(field);
        field->setText(text);
    }
    for (const auto& [box, member] : b_.boxes) {
        const QString text = QString::fromStdString(e.*member);
        if (box->currentText() == text) continue;
        const QSignalBlocker still(box);
        if (box->isEditable())
            box->setEditText(text);
        else
            box->setCurrentText(text);
    }
}

void OptionsDialog::FormCreate()
{
    s_.settings().create();
    fillWavelengthLists();
}

void OptionsDialog::fillWavelengthLists()
{
    const char separator = decimalSeparator();
    for (QComboBox* box : {f_.RedBox, f_.GreenBox, f_.BlueBox}) {
        const QSignalBlocker still(box);
        box->clear();
        for (double lambda : kLambdaTab) box->addItem(QString::fromStdString(formatShortest(lambda, separator)));
    }
    // Emptying a list empties its box's text: the boxes show their settings again.
    refresh();
}

void OptionsDialog::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!event->spontaneous()) guard_.run(this, [this] { s_.settings().shown(); });
}

void OptionsDialog::okBtnClick()
{
    close();
}

void OptionsDialog::CancelBtnClick()
{
    s_.settings().cancel();
    close();
}

void OptionsDialog::closeEvent(QCloseEvent* event)
{
    try {
        s_.settings().close();
    } catch (...) {
        guard_.report(this, std::current_exception());
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

} // namespace kv
