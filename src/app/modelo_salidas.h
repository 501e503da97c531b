#pragma once
// The planned movements of the document found, as the entry tab lists them, each with
// the gate movement its truck is in, if any.
#include "movimientos_de_salidas.h"
#include "movimientos_dua.h"

#include <QAbstractTableModel>
#include <QMap>
#include <vector>

class ModeloSalidas : public QAbstractTableModel {
    Q_OBJECT
public:
    // After the planned movement's own columns: its gate movement and state ("000001 ING").
    static constexpr int kColMovimiento = kColumnasSalida;

    explicit ModeloSalidas(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void lleno(std::vector<TMovimientoDua> salidas, QMap<int, MovimientoDeSalida> movimientos = {});
    void vacio() { lleno({}); }
    // The gate movements changed (a registration, a step elsewhere): only their column
    // is painted again, so the row picked stays picked.
    void muestro_movimientos(QMap<int, MovimientoDeSalida> movimientos);
    // The planned movement of a row; null past the rows.
    const TMovimientoDua* salida(int fila) const;
    // The row of the exit with that ordinal; -1 when it is not listed.
    int fila_de_ordinal(int ordinal) const;

private:
    std::vector<TMovimientoDua> salidas_;
    QMap<int, MovimientoDeSalida> movimientos_;  // by exit ordinal
};
