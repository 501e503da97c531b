/*
 * Reads and sets the selection of a pick list, by record id or by text, where the first matching
 * item wins.
 */
#include "listas.h"

int doy_id_combo(const zarpel::PickList& combo) {
    const int i = combo.currentIndex();
    return i < 0 || i >= combo.count() ? 0 : combo.itemId(i);
}

void selecciono_por_texto(const QString& texto, zarpel::PickList& combo) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemText(i).compare(texto, Qt::CaseInsensitive) == 0) {
            combo.setCurrentIndex(i);
            return;
        }
    }
    combo.setCurrentIndex(-1);
}

// An id that is not listed leaves the selection as it was, whereas the text search clears it.
void selecciono_por_id(int id, zarpel::PickList& combo) {
    for (int i = 0; i < combo.count(); ++i) {
        if (combo.itemId(i) == id) {
            combo.setCurrentIndex(i);
            return;
        }
    }
}
