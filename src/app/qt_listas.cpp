/*
 * Lets code written against PickList fill, read and select in a QComboBox; the adapter holds only
 * the pointer, so a temporary one per call is enough and the widget keeps the items and selection.
 */
#include "qt_listas.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace zarpel {

void ComboPickList::clear() {
    const QSignalBlocker quiet(combo_);
    combo_->clear();
}

void ComboPickList::addItem(const QString& text, qint32 id) {
    const QSignalBlocker quiet(combo_);
    combo_->addItem(text, id);
    // A combo box selects its first item on its own; a pick list starts with none.
    if (combo_->count() == 1) combo_->setCurrentIndex(-1);
}

int ComboPickList::count() const { return combo_->count(); }
QString ComboPickList::itemText(int index) const { return combo_->itemText(index); }
// Index -1 or an item without user data gives an invalid QVariant, which toInt() turns into 0, the
// same id a bare plate carries.
qint32 ComboPickList::itemId(int index) const { return combo_->itemData(index).toInt(); }
int ComboPickList::currentIndex() const { return combo_->currentIndex(); }

// Dependent fields do not follow by themselves: the caller runs the handler, as TabIngreso::busco
// does with cboClienteChange.
void ComboPickList::setCurrentIndex(int index) {
    const QSignalBlocker quiet(combo_);
    combo_->setCurrentIndex(index);
}

int doy_id(QComboBox* combo) {
    const ComboPickList lista(combo);
    return doy_id_combo(lista);
}

void selecciono_id(QComboBox* combo, int id) {
    ComboPickList lista(combo);
    selecciono_por_id(id, lista);
}

void selecciono_texto(QComboBox* combo, const QString& texto) {
    ComboPickList lista(combo);
    selecciono_por_texto(texto, lista);
}

}  // namespace zarpel
