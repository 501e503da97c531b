#pragma once
// The pick lists of the lower layers over Qt widgets (the window's lists are item models).
#include "listas.h"

class QComboBox;

namespace zarpel {

// Items carry their record id as user data. Filling by code runs no reaction and,
// unlike a bare QComboBox, leaves nothing selected.
class ComboPickList : public PickList {
public:
    explicit ComboPickList(QComboBox* combo) : combo_(combo) {}
    void clear() override;
    void addItem(const QString& text, qint32 id) override;
    int count() const override;
    QString itemText(int index) const override;
    qint32 itemId(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;

private:
    QComboBox* combo_;
};

// Helpers of the window over the same adapters.
int doy_id(QComboBox* combo);
void selecciono_id(QComboBox* combo, int id);
void selecciono_texto(QComboBox* combo, const QString& texto);

}  // namespace zarpel
