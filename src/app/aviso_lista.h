#pragma once
// What a list shows in its own area while a search waits for its first rows: the
// database may sort a year of movements before it gives the first one, and an empty
// list that does not change reads as a window that froze. The list's area says that
// the search goes on and for how long, repainted a few times a second, until the
// first rows come or the search ends.
#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QAbstractItemView;

class AvisoLista : public QObject {
    Q_OBJECT
public:
    // `texto`: what the list's area says ("Buscando movimientos"); the seconds follow it.
    AvisoLista(QAbstractItemView& lista, QString texto);

    void empiezo();
    void termino();
    bool activo() const { return activo_; }
    // What the list's area says now; empty while it shows rows or no search is under way.
    QString texto_mostrado() const;

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    QAbstractItemView& lista_;
    QString texto_;
    QTimer tic_;
    QElapsedTimer reloj_;
    bool activo_ = false;
};
