/*
 * Keeps a list of containers with a tick each and shows it as a two-column table. The tick lives
 * in the row itself: the operator's click and marco both change it through setData, which tells
 * the views, and marcados reads it back. lleno replaces the list, while agrego adds one row at the
 * end.
 */
#include "modelo_contenedores.h"

namespace {
constexpr int kColNumeroContenedor = 0;
constexpr int kColPrecintoContenedor = 1;
constexpr int kColumnasContenedor = 2;
}  // namespace

ModeloContenedores::ModeloContenedores(QObject* parent) : QAbstractTableModel(parent) {}

int ModeloContenedores::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloContenedores::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnasContenedor; }

// The container's id is given under UserRole in either column, so a caller need not care which
// cell is selected.
QVariant ModeloContenedores::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const Fila& f = filas_[static_cast<size_t>(index.row())];
    if (role == Qt::DisplayRole) return index.column() == kColNumeroContenedor ? f.contenedor.numero : f.contenedor.precinto;
    if (role == Qt::CheckStateRole && index.column() == kColNumeroContenedor) return f.marcado ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::UserRole) return f.contenedor.id;
    return {};
}

// Accepts nothing but a tick change in the number's column. Only Qt::Checked counts as ticked; a
// partial check is stored as unticked.
bool ModeloContenedores::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || index.column() != kColNumeroContenedor || role != Qt::CheckStateRole)
        return false;
    filas_[static_cast<size_t>(index.row())].marcado = value.toInt() == Qt::Checked;
    emit dataChanged(index, index, {Qt::CheckStateRole});
    return true;
}

// Without this flag a view draws the box but does not let the operator change it.
Qt::ItemFlags ModeloContenedores::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == kColNumeroContenedor) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ModeloContenedores::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == kColNumeroContenedor) return QStringLiteral("Numero");
    if (section == kColPrecintoContenedor) return QStringLiteral("Precinto");
    return {};
}

// An empty vector clears the table, which is how vacio works.
void ModeloContenedores::lleno(const std::vector<ContenedorDeSalida>& contenedores) {
    beginResetModel();
    filas_.clear();
    for (const ContenedorDeSalida& c : contenedores) filas_.push_back({c, true});
    endResetModel();
}

// The new row's index is the old count: with 3 rows, row 3 is announced before the vector grows,
// as Qt requires.
void ModeloContenedores::agrego(const ContenedorDeSalida& contenedor, bool marcado) {
    const int fila = rowCount();
    beginInsertRows({}, fila, fila);
    filas_.push_back({contenedor, marcado});
    endInsertRows();
}

QStringList ModeloContenedores::numeros() const {
    QStringList l;
    for (const Fila& f : filas_) l << f.contenedor.numero;
    return l;
}

QStringList ModeloContenedores::marcados() const {
    QStringList l;
    for (const Fila& f : filas_)
        if (f.marcado) l << f.contenedor.numero;
    return l;
}

// Does not stop at the first match, so every row with that number is ticked. The comparison is
// exact, including case and spaces.
bool ModeloContenedores::marco(const QString& numero) {
    bool hay = false;
    for (int i = 0; i < rowCount(); ++i) {
        if (filas_[static_cast<size_t>(i)].contenedor.numero != numero) continue;
        setData(index(i, kColNumeroContenedor), Qt::Checked, Qt::CheckStateRole);
        hay = true;
    }
    return hay;
}
