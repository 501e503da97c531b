#pragma once
// The reconciliation's movements, one row each with where its trip stands with customs.
#include "conciliacion.h"

#include <QAbstractTableModel>

class ModeloConciliacion : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloConciliacion(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    void lleno(const QList<FilaConciliacion>& filas);
    const FilaConciliacion& fila(int i) const { return filas_.at(i); }

private:
    QStringList cabecera_;
    QList<FilaConciliacion> filas_;
    QList<QStringList> textos_;  // each row's columns, as the terminal and the CSV write them
};
