#pragma once
// The window's lists read and driven through their models, as the operator sees them:
// the text of a cell, the rows, a row selected or clicked by its caption.
#include <QAbstractItemView>
#include <QStringList>
#include <QTest>

namespace zt {

inline int filas(const QAbstractItemView* v) { return v->model()->rowCount(); }
inline int columnas(const QAbstractItemView* v) { return v->model()->columnCount(); }
inline QModelIndex celda(const QAbstractItemView* v, int fila, int columna = 0) {
    return v->model()->index(fila, columna);
}
inline QString texto(const QAbstractItemView* v, int fila, int columna = 0) {
    return celda(v, fila, columna).data().toString();
}
inline QString titulo(const QAbstractItemView* v, int columna) {
    return v->model()->headerData(columna, Qt::Horizontal).toString();
}
// The first row whose cell of `columna` reads `caption`, or -1.
inline int fila_de(const QAbstractItemView* v, const QString& caption, int columna = 0) {
    for (int i = 0; i < filas(v); ++i)
        if (texto(v, i, columna) == caption) return i;
    return -1;
}
// The text of every cell of a row, from `desde` on.
inline QStringList textos(const QAbstractItemView* v, int fila, int desde = 0) {
    QStringList out;
    for (int c = desde; c < columnas(v); ++c) out << texto(v, fila, c);
    return out;
}
// The first column of every row.
inline QStringList captions(const QAbstractItemView* v) {
    QStringList out;
    for (int i = 0; i < filas(v); ++i) out << texto(v, i);
    return out;
}
inline Qt::CheckState marca(const QAbstractItemView* v, int fila) {
    return static_cast<Qt::CheckState>(celda(v, fila).data(Qt::CheckStateRole).toInt());
}
inline void marco(QAbstractItemView* v, int fila, Qt::CheckState estado) {
    v->model()->setData(celda(v, fila), estado, Qt::CheckStateRole);
}
// Selected as a click would select it, without the click's reaction.
inline void selecciono(QAbstractItemView* v, int fila) { v->setCurrentIndex(celda(v, fila)); }
// A mouse click on the row.
inline void clic(QAbstractItemView* v, int fila) {
    v->scrollTo(celda(v, fila));
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, v->visualRect(celda(v, fila)).center());
}

}  // namespace zt
