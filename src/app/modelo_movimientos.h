#pragma once
// The movement tab's list over its rows as values: the texts are made when a cell is
// shown, so a year of movements costs its compact rows and nothing per cell.
#include "lista_movimientos.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ModeloMovimientos : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloMovimientos(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the column's text; the movement id under Qt::UserRole; the numeric
    // columns right-aligned; the last column's text also as its tool tip.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void vacio();
    // Room for the rows a reading announces, so that they are not moved while they come.
    void reservo(int filas) { filas_.reserve(static_cast<size_t>(filas)); }
    // Appends rows at the end, as the list's reading hands them over.
    void agrego(std::vector<FilaMovimiento>&& filas);
    const FilaMovimiento& fila(int i) const { return filas_.at(static_cast<size_t>(i)); }
    // The row of a movement, or -1.
    int busco(int idMovimiento) const;
    // Changes a row's values and shows the change.
    template <class Cambio>
    void cambio(int i, Cambio&& c) {
        c(filas_.at(static_cast<size_t>(i)));
        emit dataChanged(index(i, 0), index(i, kColumnasMovimiento - 1));
    }
    // The list as the operator sees it: the column captions, then each row.
    QList<QStringList> filas_mostradas() const;

private:
    std::vector<FilaMovimiento> filas_;
};
