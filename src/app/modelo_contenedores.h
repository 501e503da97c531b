#pragma once
// The containers that leave with the planned exit picked, each with its tick: the
// ticked ones are attached to the movement at "Ingresar".
#include "pt_contenedores.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <vector>

class ModeloContenedores : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit ModeloContenedores(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // The number's column carries the tick the operator changes.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Every container ticked.
    void lleno(const std::vector<ContenedorDeSalida>& contenedores);
    void vacio() { lleno({}); }
    void agrego(const ContenedorDeSalida& contenedor, bool marcado);
    // The numbers of every row, and of the ticked ones, in list order.
    QStringList numeros() const;
    QStringList marcados() const;
    // Ticks the row of that number; false when no row has it.
    bool marco(const QString& numero);

private:
    struct Fila {
        ContenedorDeSalida contenedor;
        bool marcado = true;
    };
    std::vector<Fila> filas_;
};
