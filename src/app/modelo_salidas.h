#pragma once
// The planned movements of the document found, as the entry tab lists them.
#include "movimientos_dua.h"

#include <QAbstractTableModel>
#include <vector>

class ModeloSalidas : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloSalidas(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void lleno(std::vector<TMovimientoDua> salidas);
    void vacio() { lleno({}); }
    // The planned movement of a row; null past the rows.
    const TMovimientoDua* salida(int fila) const;

private:
    std::vector<TMovimientoDua> salidas_;
};
