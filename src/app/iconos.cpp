/*
 * Paints small icons with QPainter and hands them out by index or button kind. Each drawing
 * function passes its strokes to dibujo, which supplies the canvas. The public functions keep
 * their icons in static locals built on the first call, which must come after the QApplication
 * exists because pixmaps need it.
 */
#include "iconos.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace zarpel {
namespace {

// A 16 x 16 icon drawn on a transparent ground.
template <class Dibujo>
QIcon dibujo(Dibujo pinta) {
    QPixmap p(16, 16);
    // A new QPixmap holds undefined pixels until it is filled.
    p.fill(Qt::transparent);
    {
        // The inner block ends the painter before the icon takes the pixmap.
        QPainter g(&p);
        g.setRenderHint(QPainter::Antialiasing);
        pinta(g);
    }
    return QIcon(p);
}

QIcon tilde() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(0x1e, 0x9e, 0x3a), 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        QPainterPath path(QPointF(2.5, 8.5));
        path.lineTo(6.5, 12.5);
        path.lineTo(13.5, 3.5);
        g.drawPath(path);
    });
}

QIcon prohibido() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(0xd0, 0x1c, 0x1c), 2.2));
        g.drawEllipse(QRectF(2, 2, 12, 12));
        // The bar's ends lie 3.7 x 1.41 = 5.2 from the centre (8, 8), within the ring's stroke of
        // radius 4.9 to 7.1.
        g.drawLine(QPointF(4.3, 4.3), QPointF(11.7, 11.7));
    });
}

QIcon agregar() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(0x2b, 0x6c, 0xb0), 2.4, Qt::SolidLine, Qt::RoundCap));
        g.drawLine(QPointF(8, 3), QPointF(8, 13));
        g.drawLine(QPointF(3, 8), QPointF(13, 8));
    });
}

QIcon modificar() {
    return dibujo([](QPainter& g) {
        g.setPen(QPen(QColor(0x55, 0x55, 0x55), 1.2));
        g.setBrush(QColor(0xe8, 0xb0, 0x30));
        QPolygonF lapiz;
        lapiz << QPointF(3, 13) << QPointF(4, 10) << QPointF(11, 3) << QPointF(13, 5) << QPointF(6, 12);
        g.drawPolygon(lapiz);
    });
}

}  // namespace

QIcon icono_boton(Boton boton) {
    static const QIcon mas = agregar();
    static const QIcon lapiz = modificar();
    return boton == kBotonAgregar ? mas : lapiz;
}

QIcon imagen(int indice) {
    static const QIcon aceptado = tilde();
    static const QIcon rechazado = prohibido();
    if (indice == kImagenAceptado) return aceptado;
    if (indice == kImagenRechazado) return rechazado;
    // An unknown index gives a null icon.
    return {};
}

}  // namespace zarpel
