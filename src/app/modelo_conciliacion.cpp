/*
 * Read-only table of reconciliation rows whose cell texts are made once, when lleno replaces the
 * rows, and kept beside them. data takes the visible text from textos_ and the tool tip and
 * movement id from filas_, so the two lists must keep the same length and order.
 */
#include "modelo_conciliacion.h"

namespace {

// The cause, or who recorded the number by hand, is read in the tool tip of this column.
constexpr int kColumnaDetalle = 6;

}  // namespace

ModeloConciliacion::ModeloConciliacion(QObject* parent)
    : QAbstractTableModel(parent), cabecera_(cabecera_conciliacion()) {}

int ModeloConciliacion::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_.size(); }

int ModeloConciliacion::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cabecera_.size(); }

QVariant ModeloConciliacion::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    switch (role) {
    // value() yields an empty string if a row has fewer texts than the header has columns.
    case Qt::DisplayRole: return textos_.at(index.row()).value(index.column());
    case Qt::ToolTipRole:
        return index.column() == kColumnaDetalle ? QVariant(filas_.at(index.row()).detalle) : QVariant();
    case Qt::UserRole: return filas_.at(index.row()).idMovimiento;
    default: return {};
    }
}

QVariant ModeloConciliacion::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    return cabecera_.value(section);
}

// Both lists change inside one reset, so a view never reads new rows with old texts.
void ModeloConciliacion::lleno(const QList<FilaConciliacion>& filas) {
    beginResetModel();
    filas_ = filas;
    textos_.clear();
    textos_.reserve(filas_.size());
    for (const FilaConciliacion& f : filas_) textos_ << columnas_conciliacion(f);
    endResetModel();
}
