/*
 * Two-column, read-only table of customs answers: the description with its icon, and the help
 * text. lleno replaces all the rows in one reset, and data reads each cell straight from them.
 */
#include "modelo_respuestas.h"

#include "iconos.h"

ModeloRespuestas::ModeloRespuestas(bool ayudas, QObject* parent) : QAbstractTableModel(parent), ayudas_(ayudas) {}

int ModeloRespuestas::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : filas_.size(); }
int ModeloRespuestas::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : 2; }

QVariant ModeloRespuestas::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const zarpel::FilaRespuesta& f = filas_.at(index.row());
    const QString& texto = index.column() == 0 ? f.descripcion : f.ayuda;
    switch (role) {
    case Qt::DisplayRole: return texto;
    // ayudas_ affects only the tool tips; the help column is present either way.
    case Qt::ToolTipRole: return ayudas_ ? QVariant(texto) : QVariant();
    case Qt::DecorationRole:
        // The enumerator's value is used as the image index, so IconoRespuesta must stay in step
        // with IndiceImagen. Ninguno has no image and is ruled out first.
        if (index.column() == 0 && f.icono != zarpel::IconoRespuesta::Ninguno)
            return zarpel::imagen(static_cast<int>(f.icono));
        return {};
    default: return {};
    }
}

QVariant ModeloRespuestas::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == 0) return QStringLiteral("Respuesta");
    if (section == 1) return QStringLiteral("Ayuda");
    return {};
}

void ModeloRespuestas::lleno(const QList<zarpel::FilaRespuesta>& filas) {
    beginResetModel();
    filas_ = filas;
    endResetModel();
}
