/*
 * Serves the movement list to a view from compact row values, making each text through
 * texto_de_columna when it is asked for. Rows arrive in batches through agrego and are dropped by
 * vacio; busco turns a movement id into a row index. filas_mostradas uses the same texts and
 * captions as the view, so its output matches the screen.
 */
#include "modelo_movimientos.h"

namespace {

// Indexed by column, so the order must follow the kCol constants. The texts are UTF-8 because of
// the "ñ", hence fromUtf8 in headerData.
const char* const kTitulosMovimientos[kColumnasMovimiento] = {
    "Movimiento",    "Tipo Documento",       "Numero",           "Año",      "Documento", "Ordinal DNA", "Estado",
    "Camion",        "Contenedor/es",        "Entrada a Fin Verif.", "Entrada a Salida", "Envio DNA"};

// The numeric columns read right-aligned, like figures on paper.
bool es_columna_numerica(int columna) {
    switch (columna) {
    case kColNumero: case kColAno: case kColDocumento: case kColOrdinalDna: case kColAFinVerif: case kColASalida:
        return true;
    default:
        return false;
    }
}

}  // namespace

ModeloMovimientos::ModeloMovimientos(QObject* parent) : QAbstractTableModel(parent) {}

int ModeloMovimientos::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(filas_.size());
}

int ModeloMovimientos::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : kColumnasMovimiento; }

QVariant ModeloMovimientos::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const FilaMovimiento& f = filas_[static_cast<size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole: return texto_de_columna(f, index.column());
    case Qt::ToolTipRole:
        // The narrow last column reads whole under the pointer.
        return index.column() == kColEnvioDna ? QVariant(texto_de_columna(f, index.column())) : QVariant();
    case Qt::TextAlignmentRole:
        return es_columna_numerica(index.column()) ? QVariant(Qt::AlignRight | Qt::AlignVCenter) : QVariant();
    case Qt::UserRole: return f.id;
    default: return {};
    }
}

// The section is checked before it indexes the caption table. Numeric captions are aligned like
// the cells below them.
QVariant ModeloMovimientos::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= kColumnasMovimiento) return {};
    if (role == Qt::DisplayRole) return QString::fromUtf8(kTitulosMovimientos[section]);
    if (role == Qt::TextAlignmentRole && es_columna_numerica(section)) return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

// Linear search that returns the first match. The index holds only until the list is emptied.
int ModeloMovimientos::busco(int idMovimiento) const {
    for (size_t i = 0; i < filas_.size(); ++i)
        if (filas_[i].id == idMovimiento) return static_cast<int>(i);
    return -1;
}

void ModeloMovimientos::vacio() {
    beginResetModel();
    filas_ = {};
    endResetModel();
}

void ModeloMovimientos::agrego(std::vector<FilaMovimiento>&& filas) {
    // An empty batch would announce a range that ends before it starts, which Qt does not allow.
    if (filas.empty()) return;
    const int desde = rowCount();
    // The last index is inclusive: 50 rows added to 100 are announced as 100 to 149.
    beginInsertRows({}, desde, desde + static_cast<int>(filas.size()) - 1);
    if (filas_.empty()) {
        filas_ = std::move(filas);
    } else {
        filas_.insert(filas_.end(), std::make_move_iterator(filas.begin()), std::make_move_iterator(filas.end()));
    }
    endInsertRows();
}

// The result has one entry more than there are rows, so an empty list still gives its captions.
QList<QStringList> ModeloMovimientos::filas_mostradas() const {
    QList<QStringList> filas;
    QStringList titulos;
    for (int c = 0; c < kColumnasMovimiento; ++c) titulos << headerData(c, Qt::Horizontal).toString();
    filas << titulos;
    for (const FilaMovimiento& f : filas_) {
        QStringList fila;
        for (int c = 0; c < kColumnasMovimiento; ++c) fila << texto_de_columna(f, c);
        filas << fila;
    }
    return filas;
}
