/*
 * Shows planned exits with the movement linked to each, joining two separate collections at
 * display time by the exit's ordinal. lleno replaces both, while muestro_movimientos replaces only
 * the links and leaves the exits, and so the view's selection, in place.
 */
#include "modelo_salidas.h"

namespace {
const char* const kTitulosSalidas[ModeloSalidas::kColMovimiento + 1] = {"Ordinal", "Estado", "Camion",
                                                                        "Semi / Zorra", "Fecha - Hora", "Movimiento"};
}

ModeloSalidas::ModeloSalidas(QObject* parent) : QAbstractTableModel(parent) {}

int ModeloSalidas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(salidas_.size());
}

int ModeloSalidas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColMovimiento + 1; }

QVariant ModeloSalidas::data(const QModelIndex& index, int role) const {
    // salida checks the row's range and gives null outside it, so one test covers both cases.
    const TMovimientoDua* m = index.isValid() ? salida(index.row()) : nullptr;
    if (!m || role != Qt::DisplayRole) return {};
    // An ordinal without an entry yields a default MovimientoDeSalida, which is then turned into
    // text like the others.
    if (index.column() == kColMovimiento) return texto_de_movimiento(movimientos_.value(m->ordinal));
    return texto_de_salida(*m, index.column());
}

QVariant ModeloSalidas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > kColMovimiento) return {};
    return QString::fromUtf8(kTitulosSalidas[section]);
}

void ModeloSalidas::lleno(std::vector<TMovimientoDua> salidas, QMap<int, MovimientoDeSalida> movimientos) {
    beginResetModel();
    salidas_ = std::move(salidas);
    movimientos_ = std::move(movimientos);
    endResetModel();
}

void ModeloSalidas::muestro_movimientos(QMap<int, MovimientoDeSalida> movimientos) {
    movimientos_ = std::move(movimientos);
    // With no rows the last index would be -1, so nothing is announced.
    if (rowCount() > 0) emit dataChanged(index(0, kColMovimiento), index(rowCount() - 1, kColMovimiento));
}

// The pointer goes into the vector and is valid only until the next lleno.
const TMovimientoDua* ModeloSalidas::salida(int fila) const {
    return fila >= 0 && fila < rowCount() ? &salidas_[static_cast<size_t>(fila)] : nullptr;
}

int ModeloSalidas::fila_de_ordinal(int ordinal) const {
    for (size_t i = 0; i < salidas_.size(); ++i)
        if (salidas_[i].ordinal == ordinal) return static_cast<int>(i);
    return -1;
}
