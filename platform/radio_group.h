#pragma once
// A radio group: a captioned box of exclusive radio buttons with an item index, in one or more
// columns filled from top to bottom. Choosing an item, by the user or by setItemIndex, emits
// clicked() when the index changes.
#include <QGroupBox>
#include <QStringList>

class QAbstractButton;
class QButtonGroup;

namespace kv {

class RadioGroup : public QGroupBox {
    Q_OBJECT
public:
    RadioGroup(const QString& caption, const QStringList& items, QWidget* parent = nullptr, int columns = 1);

    // The chosen item, -1 when none is.
    int itemIndex() const;
    // Chooses an item; an index outside the items changes nothing.
    void setItemIndex(int index);
    int count() const;
    // The radio button of an item, null for an index outside the items.
    QAbstractButton* button(int index) const;

signals:
    void clicked();

private:
    QButtonGroup* buttons_;
};

} // namespace kv
