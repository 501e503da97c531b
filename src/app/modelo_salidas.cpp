#include "modelo_salidas.h"

namespace {
const char* const kTitulosSalidas[kColumnasSalida] = {"Ordinal", "Estado", "Camion", "Semi / Zorra", "Fecha - Hora"};
}

ModeloSalidas::ModeloSalidas(QObject* parent) : QAbstractTableModel(parent) {}

int ModeloSalidas::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(salidas_.size());
}

int ModeloSalidas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnasSalida; }

QVariant ModeloSalidas::data(const QModelIndex& index, int role) const {
    const TMovimientoDua* m = index.isValid() ? salida(index.row()) : nullptr;
    if (!m || role != Qt::DisplayRole) return {};
    return texto_de_salida(*m, index.column());
}

QVariant ModeloSalidas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= kColumnasSalida) return {};
    return QString::fromUtf8(kTitulosSalidas[section]);
}

void ModeloSalidas::lleno(std::vector<TMovimientoDua> salidas) {
    beginResetModel();
    salidas_ = std::move(salidas);
    endResetModel();
}

const TMovimientoDua* ModeloSalidas::salida(int fila) const {
    return fila >= 0 && fila < rowCount() ? &salidas_[static_cast<size_t>(fila)] : nullptr;
}
