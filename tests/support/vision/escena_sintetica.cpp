/*
 * Paints a synthetic photograph of a container door, a truck front or a plain surface with lines
 * of text on it, and reports where each line was put. pinto() fills the background, turns the
 * painter about the centre, and has pinto_texto() draw the lines and then the occlusions over
 * them. Blur, noise and JPEG compression follow on the finished pixels, in that order, each only
 * when its setting is above zero. Noise comes from a seeded generator, so the same seed repeats
 * the same pattern on an image of the same size.
 */
#include "escena_sintetica.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace zt {
namespace {

// The corrugated door: darker bands every few centimetres, a locking bar.
void pinto_puerta(QPainter& p, const Escena& e) {
    p.fillRect(QRect(QPoint(0, 0), e.tamano), e.color);
    const QColor surco = e.color.darker(125);
    // Integer steps: a 960-pixel width gives a 10-pixel band every 40 pixels. The width must be at
    // least 24, or the step would be zero and the loop would not end.
    for (int x = 0; x < e.tamano.width(); x += e.tamano.width() / 24)
        p.fillRect(QRect(x, 0, e.tamano.width() / 96, e.tamano.height()), surco);
    p.fillRect(QRect(e.tamano.width() / 8, 0, e.tamano.width() / 60, e.tamano.height()), QColor(90, 90, 90));
}

// The truck's front, a grille above the plate.
void pinto_camion(QPainter& p, const Escena& e) {
    p.fillRect(QRect(QPoint(0, 0), e.tamano), QColor(70, 74, 80));
    const int w = e.tamano.width(), h = e.tamano.height();
    // At a height of 480 the bars are 8 pixels high, every 20 pixels from 60 up to 220. The height
    // must be at least 24 for the step to advance.
    for (int y = h / 8; y < h / 2; y += h / 24) p.fillRect(QRect(w / 5, y, w * 3 / 5, h / 60), QColor(40, 42, 45));
}

QFont fuente_de(const Escena& e) {
    QFont f(e.fuente);
    f.setBold(e.negrita);
    // A requested capital height of 36 gives a pixel size of 50.
    f.setPixelSize(e.alto * 100 / 72);  // a capital is some 72% of the font's pixel size
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

// Where a line's capitals stand: its characters side by side, from the cap line down to
// the baseline (the text is centred in its box, as pinto_texto paints it).
struct Renglon {
    QRect caja;
    QString texto;
};

// Box of one character's capital height, in the painter's unturned coordinates. An index outside
// the text is clamped to its first or last character; an empty text yields a box of average width
// at the line's left edge.
QRectF caracter_en(const QFontMetrics& m, const Renglon& r, int i) {
    i = std::clamp(i, 0, std::max(0, int(r.texto.size()) - 1));
    const double base = r.caja.top() + (r.caja.height() - m.height()) / 2.0 + m.ascent();
    const double x = r.caja.left() + m.horizontalAdvance(r.texto.left(i));
    const double ancho = r.texto.isEmpty() ? m.averageCharWidth() : m.horizontalAdvance(r.texto.at(i));
    return QRectF(x, base - m.capHeight(), ancho, m.capHeight());
}

void pinto_oclusion(QPainter& p, const Escena& e, const QFontMetrics& m, const Oclusion& o,
                    const std::vector<Renglon>& renglones) {
    // An occlusion that names a line the scene does not have is ignored.
    if (o.tapa == Tapa::Ninguna || o.linea < 0 || size_t(o.linea) >= renglones.size()) return;
    const QRectF c = caracter_en(m, renglones[size_t(o.linea)], o.caracter);
    const double w = e.tamano.width(), h = e.tamano.height();
    // Reach well past the picture: the painter is turned with the text.
    const double margen = std::max(w, h);
    // altura runs from 0 at the cap line to 1 at the baseline, so 0.5 is the middle of the
    // capitals.
    const double centro_y = c.top() + o.altura * c.height();
    p.save();
    p.setPen(Qt::NoPen);
    switch (o.tapa) {
    case Tapa::Barra: {
        // cubre is a share of the character's width: 0.5 on a 40-pixel character gives a 20-pixel
        // strip. altura plays no part, as the strip crosses the whole picture.
        const double ancho = o.cubre * c.width();
        p.fillRect(QRectF(c.center().x() - ancho / 2, -margen, ancho, h + 2 * margen), o.color);
        break;
    }
    case Tapa::Correa:
    case Tapa::Sombra: {
        // Here cubre is a share of the capital height, and the band runs across the full line
        // rather than one character.
        const double alto = o.cubre * c.height();
        const QRectF banda(-margen, centro_y - alto / 2, w + 2 * margen, alto);
        if (o.tapa == Tapa::Correa)
            p.fillRect(banda, o.color);
        else
            p.fillRect(banda, QColor(0, 0, 0, int(std::clamp(o.opacidad, 0.0, 1.0) * 255)));
        break;
    }
    case Tapa::Mancha: {
        // The square root makes the covered area, not the diameter, proportional to cubre: 0.25
        // halves both radii compared with 1.
        const double lado = std::sqrt(std::max(0.0, o.cubre));
        p.setBrush(o.color);
        p.drawEllipse(QPointF(c.center().x(), centro_y), lado * c.width() * 0.6, lado * c.height() * 0.6);
        break;
    }
    case Tapa::Ninguna:
        break;
    }
    // Drops the pen and brush set here, so the next occlusion starts from the same state.
    p.restore();
}

std::vector<QRect> pinto_texto(QPainter& p, const Escena& e) {
    const QFont f = fuente_de(e);
    const QFontMetrics m(f);
    p.setFont(f);
    std::vector<QRect> donde;
    std::vector<Renglon> renglones;
    const int interlinea = m.height() * 13 / 10;
    const int w = e.tamano.width(), h = e.tamano.height();
    // Truck text starts below the grille, which ends around mid-height.
    int y = e.fondo == Fondo::Camion ? h * 5 / 8 : h / 5;
    for (const QString& linea : e.lineas) {
        const int ancho = m.horizontalAdvance(linea);
        // Door lines share a left edge, clear of the locking bar at one eighth of the width; other
        // backgrounds centre each line.
        const int x = e.fondo == Fondo::Puerta ? w * 3 / 10 : (w - ancho) / 2;
        const QRect caja(x, y, ancho, m.height());
        if (e.fondo == Fondo::Camion) {
            const QRect placa = caja.adjusted(-m.height() / 2, -m.height() / 4, m.height() / 2, m.height() / 4);
            p.fillRect(placa, e.color);
            p.setPen(QPen(e.tinta, 3));
            p.drawRect(placa.adjusted(4, 4, -4, -4));
        }
        p.setPen(e.tinta);
        p.drawText(caja, Qt::AlignCenter, linea);
        donde.push_back(caja);
        renglones.push_back({caja, linea});
        y += interlinea;
    }
    // Drawn after all the lines, since a later line or its plate would otherwise paint over them.
    // renglones follows the order of e.lineas, so o.linea indexes both.
    for (const Oclusion& o : e.oclusiones) pinto_oclusion(p, e, m, o, renglones);
    return donde;
}

// A camera's soft focus: down and up again.
QImage desenfoco(const QImage& imagen, int fuerza) {
    // Strength 5 divides the size by 4, so 640x480 shrinks to 160x120 before it is enlarged again;
    // the lost detail is the blur.
    const QSize chica = imagen.size() / (1.0 + fuerza * 0.6);
    return imagen.scaled(chica, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(imagen.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void agrego_ruido(QImage& imagen, int amplitud, quint32 semilla) {
    QRandomGenerator azar(semilla);
    for (int y = 0; y < imagen.height(); ++y) {
        auto* linea = reinterpret_cast<QRgb*>(imagen.scanLine(y));
        for (int x = 0; x < imagen.width(); ++x) {
            // An amplitude of 5 draws 0 to 10 and shifts it to -5 to 5. The same offset goes to
            // all three channels, so the noise changes brightness rather than hue, except where a
            // channel is clamped.
            const int d = azar.bounded(2 * amplitud + 1) - amplitud;
            const QRgb c = linea[x];
            linea[x] = qRgb(qBound(0, qRed(c) + d, 255), qBound(0, qGreen(c) + d, 255), qBound(0, qBlue(c) + d, 255));
        }
    }
}

QImage por_jpeg(const QImage& imagen, int calidad) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "JPEG", calidad);
    return QImage::fromData(bytes, "JPEG");
}

}  // namespace

Pintada pinto(const Escena& e) {
    // The pixels start uninitialised; the background fill must cover them all, which is why it is
    // painted before the painter is turned.
    QImage imagen(e.tamano, QImage::Format_RGB32);
    QPainter p(&imagen);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    if (e.fondo == Fondo::Puerta) pinto_puerta(p, e);
    if (e.fondo == Fondo::Camion) pinto_camion(p, e);
    if (e.fondo == Fondo::Liso) p.fillRect(imagen.rect(), e.color);
    const QPointF centro(e.tamano.width() / 2.0, e.tamano.height() / 2.0);
    p.translate(centro);
    p.rotate(e.giro);
    p.translate(-centro);
    Pintada pintada;
    // These boxes are in the coordinates before the turn; with a nonzero giro, rotate them about
    // the centre to find the text in the image.
    pintada.lineas = pinto_texto(p, e);
    // The painter must let go of the image before its pixels are replaced or edited below.
    p.end();
    // agrego_ruido reads each scan line as 32-bit QRgb, so the format is restored after scaling.
    if (e.desenfoque > 0) imagen = desenfoco(imagen, e.desenfoque).convertToFormat(QImage::Format_RGB32);
    if (e.ruido > 0) agrego_ruido(imagen, e.ruido, e.semillaRuido);
    if (e.calidadJpeg > 0) imagen = por_jpeg(imagen, e.calidadJpeg);
    pintada.imagen = imagen;
    return pintada;
}

}  // namespace zt
