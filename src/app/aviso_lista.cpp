/*
 * Paints a waiting text in a list's empty viewport through an event filter kept alive by a
 * repeating timer. empiezo starts the clock and the timer; each tick asks for a repaint, and the
 * paint event takes its text afresh from texto_mostrado. The first tick that finds rows calls
 * termino, which the search's end may also call: a second call does nothing.
 */
#include "aviso_lista.h"

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>

namespace {

// Often enough to read as alive, far below what would slow the search.
constexpr int kRepintoMs = 50;

}  // namespace

AvisoLista::AvisoLista(QAbstractItemView& lista, QString texto) : QObject(&lista), lista_(lista), texto_(std::move(texto)) {
    tic_.setInterval(kRepintoMs);
    connect(&tic_, &QTimer::timeout, this, [this] {
        if (lista_.model() && lista_.model()->rowCount() > 0) return termino();
        lista_.viewport()->update();
    });
    lista_.viewport()->installEventFilter(this);
}

void AvisoLista::empiezo() {
    activo_ = true;
    reloj_.start();
    tic_.start();
    lista_.viewport()->update();
}

void AvisoLista::termino() {
    if (!activo_) return;
    activo_ = false;
    tic_.stop();
    lista_.viewport()->update();
}

QString AvisoLista::texto_mostrado() const {
    if (!activo_ || (lista_.model() && lista_.model()->rowCount() > 0)) return {};
    // Whole seconds, cut and not rounded: 2999 ms still reads "(2 s)".
    return QStringLiteral("%1... (%2 s)").arg(texto_).arg(reloj_.elapsed() / 1000);
}

// Painted before the list paints its rows, of which it has none yet.
bool AvisoLista::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::Paint && objeto == lista_.viewport()) {
        if (const QString texto = texto_mostrado(); !texto.isEmpty()) {
            QPainter pintor(lista_.viewport());
            pintor.setPen(lista_.palette().color(QPalette::PlaceholderText));
            pintor.drawText(lista_.viewport()->rect(), Qt::AlignCenter, texto);
        }
    }
    // The event always goes on to the list, which still does its own painting.
    return false;
}
