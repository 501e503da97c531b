#pragma once
// The customs authority's answers to a trip, each with its icon.
#include "respuesta_dna.h"

#include <QAbstractTableModel>

class ModeloRespuestas : public QAbstractTableModel {
    Q_OBJECT
public:
    // With `ayudas`, a text longer than its column is read whole in its tool tip.
    explicit ModeloRespuestas(bool ayudas, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void lleno(const QList<zarpel::FilaRespuesta>& filas);
    void vacio() { lleno({}); }
    const zarpel::FilaRespuesta& fila(int i) const { return filas_.at(i); }

private:
    bool ayudas_;
    QList<zarpel::FilaRespuesta> filas_;
};
