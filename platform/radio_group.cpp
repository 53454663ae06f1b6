/*
 * Lays radio buttons out in a grid and leaves exclusive choice to a QButtonGroup, whose ids are
 * the item indices, so the other methods only ask the group.
 */
#include "platform/radio_group.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>

#include <algorithm>

namespace kv {

RadioGroup::RadioGroup(const QString& caption, const QStringList& items, QWidget* parent, int columns)
    : QGroupBox(caption, parent), buttons_(new QButtonGroup(this))
{
    auto* layout = new QGridLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->setSpacing(0);
    const int count = static_cast<int>(items.size());
    // Division rounded up: 5 items in 2 columns give (5 + 1) / 2 = 3, so items 0 to 2 fill the
    // first column and 3 and 4 the second. The maxima keep both divisors above zero.
    const int perColumn = std::max(1, (count + std::max(columns, 1) - 1) / std::max(columns, 1));
    for (int i = 0; i < count; ++i) {
        auto* button = new QRadioButton(items[i], this);
        buttons_->addButton(button, i);
        layout->addWidget(button, i % perColumn, i / perColumn);
    }
    connect(buttons_, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        // A change switches one button off and another on; reacting only to the latter emits once.
        if (checked) emit clicked();
    });
}

int RadioGroup::itemIndex() const
{
    return buttons_->checkedId();
}

void RadioGroup::setItemIndex(int index)
{
    if (QAbstractButton* button = buttons_->button(index)) button->setChecked(true);
}

QAbstractButton* RadioGroup::button(int index) const
{
    return buttons_->button(index);
}

int RadioGroup::count() const
{
    return static_cast<int>(buttons_->buttons().size());
}

} // namespace kv
