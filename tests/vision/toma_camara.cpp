/*
 * Draws a gate camera's picture of a container door, a truck's front or an empty yard from one
 * Toma. The subject is first painted flat on a large panel, then its four corners are projected
 * into the frame, and light, infrared grey, blur, motion, grain and JPEG loss are laid over the
 * result in that order. A single generator seeded from the Toma passes through the steps, so
 * adding, removing or moving a random pick changes what comes after it. Sizes on the panel are
 * mostly shares of its height or width, and text is sized by the height of its capitals.
 */
#include "toma_camara.h"

#include "digito_contenedor.h"

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>
#include <algorithm>
#include <cmath>

namespace zg {
namespace {

// The flat thing the camera looks at, drawn full size: a door panel (or two side by
// side), a truck's front, a yard wall.
constexpr int kAltoPanel = 1200;

// First guess at a font size: capitals are taken as 0.72 of the pixel size, so 60 high asks for 83
// pixels. a_la_altura then corrects it for the real font. Without hinting the outlines are not
// pulled to the pixel grid, which suits letters that are warped afterwards.
QFont fuente_de(const Toma& t, double alto_capital) {
    QFont f(t.fuente);
    f.setBold(t.negrita);
    f.setPixelSize(std::max(4, int(alto_capital / 0.72)));
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A capital's real height in the font, to draw a text whose capitals stand `alto` high.
QFont a_la_altura(const Toma& t, double alto) {
    QFont f = fuente_de(t, alto);
    const double real = QFontMetricsF(f).capHeight();
    // Scales the guess by wanted over measured height, rounded to the nearest pixel: size 100 with
    // capitals of 70, wanted at 72, becomes 103. A font that reports no capital height keeps the
    // first guess.
    if (real > 0) f.setPixelSize(std::max(4, int(f.pixelSize() * alto / real + 0.5)));
    return f;
}

// Mixes the ink towards the paint under it. Full wear of 1 gives a share of 0.55, so some ink
// still shows; wear of 0.5 takes a white channel of 255 over paint of 25 down to about 192.
QColor gastada(const QColor& tinta, const QColor& fondo, double desgaste) {
    const double k = std::clamp(desgaste * 0.55, 0.0, 1.0);
    return QColor::fromRgbF(tinta.redF() * (1 - k) + fondo.redF() * k, tinta.greenF() * (1 - k) + fondo.greenF() * k,
                            tinta.blueF() * (1 - k) + fondo.blueF() * k);
}

// Text with its capitals' top left at `arriba_izquierda`; returns the width drawn.
double escribo(QPainter& p, const QString& texto, QPointF arriba_izquierda, double alto, const Toma& t) {
    const QFont f = a_la_altura(t, alto);
    p.setFont(f);
    const QFontMetricsF m(f);
    // drawText takes the baseline, so the capitals' height is added to turn the caller's top edge
    // into one.
    p.drawText(QPointF(arriba_izquierda.x(), arriba_izquierda.y() + m.capHeight()), texto);
    // The advance, not the inked width; callers add it to x to place what follows on the line.
    return m.horizontalAdvance(texto);
}

// Measures with the same font choice as escribo, so a width asked for here matches the one drawn.
// Text centred or fitted by this would drift if the two chose fonts differently.
double ancho_de(const QString& texto, double alto, const Toma& t) {
    return QFontMetricsF(a_la_altura(t, alto)).horizontalAdvance(texto);
}

// The ribs of a corrugated door, up and down, and its locking rods.
void pinto_chapa(QPainter& p, const QRectF& r, const QColor& pintura, double varilla, std::mt19937& azar) {
    // The leaf is filled opaque from edge to edge, so this has to run before any character is
    // painted on it.
    p.fillRect(r, pintura);
    const double paso = r.width() / 14.0;
    for (double x = r.left(); x < r.right(); x += paso) {
        // Each rib goes dark, light, plain, dark across its width, so neighbours meet in a dark
        // groove.
        QLinearGradient g(x, 0, x + paso, 0);
        g.setColorAt(0, pintura.darker(118));
        g.setColorAt(0.35, pintura.lighter(112));
        g.setColorAt(0.7, pintura);
        g.setColorAt(1, pintura.darker(118));
        p.fillRect(QRectF(x, r.top(), paso, r.height()), g);
    }
    std::uniform_real_distribution<double> donde(0.03, 0.08);
    // The first rod stands 3 to 8 percent in from the leaf's left edge; varilla is the left edge
    // of the second, in panel coordinates and not as a share.
    for (double x : {r.left() + r.width() * donde(azar), varilla}) {
        QLinearGradient g(x, 0, x + r.width() * 0.022, 0);
        g.setColorAt(0, QColor(70, 70, 70));
        g.setColorAt(0.5, QColor(190, 190, 185));
        g.setColorAt(1, QColor(60, 60, 60));
        p.fillRect(QRectF(x, r.top(), r.width() * 0.022, r.height()), g);
    }
}

// The weight and capacity lines, smaller than the number and below it.
void pinto_pesos(QPainter& p, QPointF desde, double alto, const Toma& t, std::mt19937& azar) {
    std::uniform_int_distribution<int> bruto(24000, 34000), tara(1900, 4200);
    // Dividing and multiplying back as integers drops the last figure, so 30487 becomes 30480. The
    // lowest gross less the highest tare is still 19800, so the net weight stays positive.
    const int b = bruto(azar) / 10 * 10, ta = tara(azar) / 10 * 10;
    // Pounds are worked out from the rounded kilograms and cut to a whole number: 30480 KG gives
    // 67196 LB.
    const QStringList lineas{QString("MAX GROSS %1 KG").arg(b), QString("%1 LB").arg(int(b * 2.2046)),
                             QString("TARE %1 KG").arg(ta), QString("%1 LB").arg(int(ta * 2.2046)),
                             QString("NET %1 KG").arg(b - ta), QString("CU.CAP 33.2 CU.M"),
                             QString("PAYLOAD %1 KG").arg(b - ta)};
    double y = desde.y();
    for (const QString& l : lineas) {
        const bool solo_lb = l.endsWith(" LB");
        // A line of pounds is pushed in by the width of "MAX GROSS ", which puts it under the
        // gross weight's figures.
        escribo(p, l, QPointF(desde.x() + (solo_lb ? ancho_de("MAX GROSS ", alto, t) : 0), y), alto, t);
        y += alto * 1.7;
    }
}

// A check digit in its painted box.
void en_caja(QPainter& p, const QString& digito, QPointF arriba_izquierda, double alto, const Toma& t) {
    const double ancho = ancho_de(digito, alto, t);
    // The box grows outwards from the digit, whose own top left stays where the caller put it. A
    // caller must therefore leave more than this margin on the left.
    const double margen = alto * 0.22;
    const QPen antes = p.pen();
    p.setPen(QPen(antes.color(), std::max(2.0, alto * 0.08)));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(arriba_izquierda.x() - margen, arriba_izquierda.y() - margen, ancho + 2 * margen,
                      alto + 2 * margen));
    // The thick pen was for the frame alone; the old one goes back before the digit because
    // callers carry on writing with it.
    p.setPen(antes);
    escribo(p, digito, arriba_izquierda, alto, t);
}

// One number as the door's layout writes it, from the top left of its first line.
void pinto_numero(QPainter& p, const QString& n, Disposicion d, QPointF en, double alto, const Toma& t) {
    // Splits eleven characters as 4, 6 and 1, so MSCU1234566 gives MSCU, 123456 and 6.
    const QString duenio = n.left(4), serie = n.mid(4, 6), digito = n.right(1);
    // The 0.6 gap before a boxed digit less the box's 0.22 margin leaves 0.38 of a capital free
    // between the serial and the frame.
    const double hueco = alto * 0.6, entre = alto * 1.45;
    switch (d) {
    case Disposicion::UnaLinea: {
        double x = en.x() + escribo(p, duenio + " " + serie + " " + digito, en, alto, t);
        if (!t.tipo.isEmpty()) escribo(p, t.tipo, QPointF(x + alto * 1.5, en.y()), alto, t);
        break;
    }
    case Disposicion::DigitoEnCaja: {
        double x = en.x() + escribo(p, duenio + " " + serie, en, alto, t) + hueco;
        en_caja(p, digito, QPointF(x, en.y()), alto, t);
        // The type code starts about 1.6 capitals down, clear of the box, which ends some 1.22
        // down.
        if (!t.tipo.isEmpty()) escribo(p, t.tipo, QPointF(en.x(), en.y() + entre * 1.1), alto, t);
        break;
    }
    // These three share the owner code above the serial and differ in the box round the digit and
    // in where the type code goes.
    case Disposicion::DosLineas:
    case Disposicion::Par:
    case Disposicion::TresLineas: {
        escribo(p, duenio, en, alto, t);
        const double x = en.x() + escribo(p, serie, QPointF(en.x(), en.y() + entre), alto, t) + hueco;
        if (d == Disposicion::Par)
            en_caja(p, digito, QPointF(x, en.y() + entre), alto, t);
        else
            escribo(p, digito, QPointF(x, en.y() + entre), alto, t);
        if (!t.tipo.isEmpty()) {
            // Two lines must stay two lines, so the type code goes beside the owner code; the
            // other layouts give it a third line.
            if (d == Disposicion::DosLineas)
                escribo(p, t.tipo, QPointF(en.x() + ancho_de(duenio, alto, t) + alto * 1.5, en.y()), alto, t);
            else
                escribo(p, t.tipo, QPointF(en.x(), en.y() + 2 * entre), alto, t);
        }
        break;
    }
    case Disposicion::Vertical: {
        double y = en.y();
        for (int i = 0; i < n.size(); ++i) {
            const QString c = n.mid(i, 1);
            const double x = en.x() - ancho_de(c, alto, t) / 2;
            // The boxed digit drops a further 0.2 of a capital so that its frame keeps off the
            // last serial figure.
            if (i == n.size() - 1)
                en_caja(p, c, QPointF(x, y + alto * 0.2), alto, t);
            else
                escribo(p, c, QPointF(x, y), alto, t);
            // The wider step after the fourth character parts the owner code from the serial.
            y += alto * (i == 3 ? 1.9 : 1.4);
        }
        break;
    }
    }
}

QImage panel_puerta(const Toma& t, std::mt19937& azar) {
    // With fewer than two numbers a pair is drawn as a single leaf, still in the pair's lettering.
    const bool par = t.disposicion == Disposicion::Par && t.numeros.size() >= 2;
    const int ancho_hoja = int(kAltoPanel * 1.05);
    // Each leaf is 1260 wide, so a pair comes to 2560 with a dark gap of 40 between the doors, the
    // panel's fill showing through.
    QImage panel(par ? 2 * ancho_hoja + 40 : ancho_hoja, kAltoPanel, QImage::Format_RGB32);
    panel.fill(QColor(30, 30, 30));
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double alto = t.letra * kAltoPanel;
    for (int hoja = 0; hoja < (par ? 2 : 1); ++hoja) {
        const QRectF r(hoja * (ancho_hoja + 40), 0, ancho_hoja, kAltoPanel);
        // value() gives an empty string when the list is too short, where indexing would run past
        // its end.
        const QString numero = t.numeros.value(hoja);
        if (t.disposicion == Disposicion::Vertical) {
            pinto_chapa(p, r, t.pintura, r.left() + r.width() * 0.3, azar);
            p.setPen(gastada(t.tinta, t.pintura, t.desgaste));
            // The corner post, darker, with one character a line down it.
            // Eleven characters a line fit the post's height.
            const double letra = std::min(alto, r.height() * 0.88 / 16.5);
            const QRectF poste(r.right() - letra * 1.8, r.top(), letra * 1.8, r.height());
            p.fillRect(poste, t.pintura.darker(135));
            pinto_numero(p, numero, t.disposicion, QPointF(poste.center().x(), r.top() + letra * 0.6), letra, t);
            // The weights start at 36 percent of the leaf, right of the rod painted at 30 percent.
            if (t.pesos) pinto_pesos(p, QPointF(r.left() + r.width() * 0.36, r.top() + r.height() * 0.55),
                                     alto * 0.5, t, azar);
            continue;
        }
        // The number's block at the top, its widest line kept whole on the leaf; the rods
        // stand left of it, or one in front of it.
        const bool una = t.disposicion == Disposicion::UnaLinea || t.disposicion == Disposicion::DigitoEnCaja;
        // The line that decides the fit. One-line layouts count the whole number, and the type
        // code where it stands beside it; the others count serial and digit, their longer line.
        const QString mas_ancha = una ? numero.left(4) + " " + numero.mid(4, 6) + " " + numero.right(1) +
                                            (t.disposicion == Disposicion::UnaLinea && !t.tipo.isEmpty() ? "  " + t.tipo : "")
                                      : numero.mid(4, 6) + " " + numero.right(1);
        // A wide font's number is painted smaller, whole on the leaf: a door carries it all.
        double letra = alto;
        // One extra capital of width covers the gaps and the box's margin, which the measured text
        // does not include.
        double ancho = ancho_de(mas_ancha, letra, t) + letra;
        if (ancho > r.width() * 0.83) {
            letra *= r.width() * 0.83 / ancho;
            // Measured again because font sizes are whole pixels, so the width does not shrink by
            // exactly the same factor. The weights below keep the size from alto.
            ancho = ancho_de(mas_ancha, letra, t) + letra;
        }
        // The block starts at 34 percent of the leaf when it fits, and slides left to end by 97
        // percent otherwise. It stops at 14 percent, which matches the 83 percent limit above. A
        // block 75 percent wide starts at 22.
        const QPointF en(r.left() + std::max(r.width() * 0.14, std::min(r.width() * 0.34, r.width() * 0.97 - ancho)),
                         r.top() + r.height() * 0.07);
        std::uniform_real_distribution<double> delante(0.15, 0.85);
        // The generator is used for this rod only when varilla is set, so switching it on also
        // changes the random weights and all that follows them.
        pinto_chapa(p, r, t.pintura, t.varilla ? en.x() + ancho * delante(azar) : en.x() - r.width() * 0.05, azar);
        p.setPen(gastada(t.tinta, t.pintura, t.desgaste));
        pinto_numero(p, numero, t.disposicion, en, letra, t);
        // Starting 5.2 capitals down clears the lowest line of the number, which begins at 2.9 in
        // the three-line layout.
        if (t.pesos) pinto_pesos(p, QPointF(en.x(), en.y() + alto * 5.2), alto * 0.5, t, azar);
    }
    // Paint gone in patches: a peeled piece of the number on a worn door.
    if (t.desgaste > 0.5) {
        std::uniform_real_distribution<double> x(0.4, 0.9), y(0.07, 0.2);
        p.setPen(Qt::NoPen);
        // A shade of the door's own paint, so the patch reads as missing ink and not as a stain.
        // It is small next to a letter: with capitals of 90 it measures 45 by 36.
        p.setBrush(t.pintura.darker(110));
        p.drawEllipse(QPointF(panel.width() * x(azar), kAltoPanel * y(azar)), alto * 0.25, alto * 0.2);
    }
    return panel;
}

// A truck's front: cab, grille of bright slats, lights, bumper and the plate under them.
QImage panel_frente(const Toma& t, std::mt19937& azar) {
    QImage panel(int(kAltoPanel * 1.4), kAltoPanel, QImage::Format_RGB32);
    panel.fill(t.pintura);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const double w = panel.width(), h = panel.height();
    p.fillRect(QRectF(0, 0, w, h * 0.3), QColor(60, 80, 95));  // windscreen
    const QRectF parrilla(w * 0.25, h * 0.38, w * 0.5, h * 0.3);
    p.fillRect(parrilla, QColor(25, 25, 25));
    for (double y = parrilla.top() + 8; y < parrilla.bottom() - 8; y += parrilla.height() / 9)
        p.fillRect(QRectF(parrilla.left() + 10, y, parrilla.width() - 20, parrilla.height() / 20), QColor(205, 205, 200));
    for (double x : {w * 0.06, w * 0.8}) p.fillRect(QRectF(x, h * 0.42, w * 0.14, h * 0.1), QColor(235, 235, 210));
    p.fillRect(QRectF(0, h * 0.72, w, h * 0.16), QColor(45, 45, 48));  // bumper
    if (t.textoTrampa) {
        p.setPen(gastada(t.tinta, t.pintura, 0));
        // Lettering around the plate that is neither a plate nor a container number, for a reading
        // to pass over.
        escribo(p, "TRANSPORTES DEL ESTE", QPointF(w * 0.05, h * 0.32), h * 0.035, t);
        escribo(p, "GROSS 24 T", QPointF(w * 0.78, h * 0.58), h * 0.03, t);
        escribo(p, "TEL 2345 6789", QPointF(w * 0.05, h * 0.58), h * 0.03, t);
    }
    // The plate: proportions of each kind, dark characters on a bright ground.
    const double ancho = w * 0.24;
    // Width over height. The plate's width is fixed, so a smaller figure makes a taller plate: 403
    // wide gives about 131 high for Mercosur and 183 for the yellow one.
    const double proporcion = t.placa == Placa::Mercosur ? 3.08 : t.placa == Placa::Blanca ? 2.6 : 2.2;
    const QRectF placa(w / 2 - ancho / 2, h * 0.74, ancho, ancho / proporcion);
    const QColor fondo = t.placa == Placa::Amarilla ? QColor(240, 200, 40) : QColor(238, 238, 232);
    p.setPen(QPen(QColor(20, 20, 20), 3));
    p.setBrush(fondo);
    p.drawRoundedRect(placa, 6, 6);
    double arriba = placa.top();
    if (t.placa == Placa::Mercosur) {
        const QRectF banda(placa.left() + 2, placa.top() + 2, placa.width() - 4, placa.height() * 0.24);
        p.fillRect(banda, QColor(20, 50, 160));
        p.setPen(Qt::white);
        escribo(p, "URUGUAY", QPointF(banda.center().x() - ancho_de("URUGUAY", banda.height() * 0.5, t) / 2,
                                      banda.top() + banda.height() * 0.25),
                banda.height() * 0.5, t);
        // The characters are sized and centred in what remains under the blue band; without this
        // they would run into it.
        arriba = banda.bottom();
    }
    // The older kinds show a blank after the letters, ABC 1234, though the Toma holds the plate
    // without it.
    const QString texto = t.placa == Placa::Mercosur ? t.matricula : t.matricula.left(3) + " " + t.matricula.mid(3);
    // A copy, so that the plate is bold whatever the truck's lettering is.
    Toma placa_toma = t;
    placa_toma.negrita = true;
    // The characters fill the plate's height, as wide as the plate lets them.
    double alto = (placa.bottom() - arriba) * 0.58;
    const double ancho_texto = ancho_de(texto, alto, placa_toma);
    // Only ever shrinks: a narrow font keeps its height, a wide one is brought to about 88 percent
    // of the plate.
    if (ancho_texto > placa.width() * 0.88) alto *= placa.width() * 0.88 / ancho_texto;
    p.setPen(QColor(15, 15, 15));
    escribo(p, texto, QPointF(placa.center().x() - ancho_de(texto, alto, placa_toma) / 2,
                              arriba + (placa.bottom() - arriba - alto) / 2),
            alto, placa_toma);
    (void)azar;
    // This panel takes nothing from the generator, so the light and the grain start from the
    // seed's first values.
    return panel;
}

// A yard with no plate and no container number in it. With textoTrampa it still has text, so a
// reading has something to reject.
QImage panel_vacio(const Toma& t, std::mt19937& azar) {
    QImage panel(int(kAltoPanel * 1.5), kAltoPanel, QImage::Format_RGB32);
    QPainter p(&panel);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient cielo(0, 0, 0, panel.height());
    cielo.setColorAt(0, QColor(150, 175, 200));
    cielo.setColorAt(0.5, QColor(120, 120, 115));
    cielo.setColorAt(1, QColor(80, 78, 72));
    p.fillRect(panel.rect(), cielo);
    std::uniform_int_distribution<int> gris(60, 200);
    for (int i = 0; i < 6; ++i) {
        // At least 60, so the blue channel, 10 lower, stays a valid colour.
        const int g = gris(azar);
        p.fillRect(QRectF(i * panel.width() / 6.0, panel.height() * 0.45, panel.width() / 7.0, panel.height() * 0.3),
                   QColor(g, g, g - 10));
    }
    // A fence's grille.
    for (double x = 0; x < panel.width(); x += 38) p.fillRect(QRectF(x, panel.height() * 0.6, 6, 300), QColor(200, 200, 200));
    if (t.textoTrampa) {
        // The sign is placed in plain pixels, not shares. Its last line ends near 356, inside the
        // bottom edge at 380, so larger or further lines need a taller sign.
        p.fillRect(QRectF(100, 120, 700, 260), QColor(240, 240, 235));
        p.setPen(QColor(20, 20, 20));
        escribo(p, "MAX GROSS 30480 KG", QPointF(130, 160), 48, t);
        escribo(p, "TARE 2200 KG", QPointF(130, 240), 48, t);
        escribo(p, "PUERTA 3", QPointF(130, 320), 36, t);
    }
    return panel;
}

// The panel seen by a pinhole camera turned `yaw` about the upright and `pitch` about the
// level axis, its middle on the camera's axis.
QPolygonF proyectado(QSizeF panel, const Toma& t, QSizeF marco) {
    // A focal length of 1.3 frame heights gives an upright field of view of about 42 degrees.
    const double f = marco.height() * 1.3;
    const double alto_en_marco = marco.height() * 0.8 * t.distancia;
    // The tighter of height and width decides. In a 1280x720 frame a single door is held by
    // height, 576 / 1200 = 0.48, and a pair by width, 1216 / 2560 = 0.475.
    const double escala = std::min(alto_en_marco / panel.height(), marco.width() * 0.95 * t.distancia / panel.width());
    // The distance at which a panel seen straight on comes out at that scale: 936 / 0.48 = 1950.
    const double z0 = f / escala;
    const double a = t.yaw * M_PI / 180, b = t.pitch * M_PI / 180;
    QPolygonF q;
    // Clockwise from the top left, the same order in which fotografio lists the panel's corners. A
    // different order would mirror or twist the picture.
    for (auto [u, v] : {std::pair{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}}) {
        const double x = u * panel.width(), y = v * panel.height();
        // yaw: about the upright axis; then pitch about the level one.
        const double x1 = x * std::cos(a), z1 = z0 + x * std::sin(a);
        // The z0 terms make the tilt turn about the panel's middle and not about the camera: the
        // middle, with y = 0 and z1 = z0, comes out at height 0 and depth z0 for any pitch.
        const double y2 = y * std::cos(b) - z1 * std::sin(b) + z0 * std::sin(b);
        const double z2 = y * std::sin(b) + z1 * std::cos(b) + z0 * (1 - std::cos(b));
        // Dividing by depth makes the farther side smaller. With a yaw of 30 degrees a single
        // door's right edge lies at 2265 and its left at 1635, so they stand about 496 and 687
        // pixels high. Depth must stay above zero.
        q << QPointF(marco.width() / 2 + f * x1 / z2, marco.height() / 2 + f * y2 / z2);
    }
    return q;
}

QImage en_gris_infrarrojo(const QImage& c) {
    QImage g = c.convertToFormat(QImage::Format_Grayscale8);
    for (int y = 0; y < g.height(); ++y) {
        uchar* l = g.scanLine(y);
        // Squeezes the contrast about a mid grey: 0 becomes 40, 128 becomes 110 and 255 becomes
        // 179.
        for (int x = 0; x < g.width(); ++x) l[x] = uchar(std::clamp(70 + (l[x] - 128) * 55 / 100 + 40, 0, 255));
    }
    return g.convertToFormat(QImage::Format_RGB32);
}

void ilumino(QImage& img, const Toma& t, std::mt19937& azar) {
    QPainter p(&img);
    // Infrared matches neither branch and gets no gradient; its look comes from
    // en_gris_infrarrojo.
    if (t.luz == Luz::Foco) {
        std::uniform_real_distribution<double> cx(0.3, 0.7);
        QRadialGradient g(QPointF(img.width() * cx(azar), img.height() * 0.4), img.width() * 0.75);
        g.setColorAt(0, QColor(0, 0, 0, 0));
        g.setColorAt(0.6, QColor(0, 0, 0, 120));
        // Black at 225 of 255 leaves about 12 percent of the brightness at the rim, while the
        // centre of the beam is untouched.
        g.setColorAt(1, QColor(0, 0, 0, 225));
        p.fillRect(img.rect(), g);
    } else if (t.luz == Luz::Dia) {
        std::uniform_int_distribution<int> sombra(0, 60);
        QLinearGradient g(0, 0, img.width(), img.height());
        // Shade at one corner, up to 60 of 255, and glare at the opposite one, up to 30, each
        // picked separately.
        g.setColorAt(0, QColor(0, 0, 0, sombra(azar)));
        g.setColorAt(1, QColor(255, 255, 255, sombra(azar) / 2));
        p.fillRect(img.rect(), g);
    }
}

void desenfoco(QImage& img, double radio) {
    if (radio <= 0.3) return;
    const QSize tam = img.size();
    // Blurs by shrinking and enlarging again. A radius of 2 gives a factor of 1 / 2.4, so 1280
    // pixels pass through 533. The lower limit of 1 keeps a tiny picture from shrinking to an
    // empty one.
    const double k = 1.0 / (1.0 + radio * 0.7);
    img = img.scaled(QSize(std::max(1, int(tam.width() * k)), std::max(1, int(tam.height() * k))), Qt::IgnoreAspectRatio,
                     Qt::SmoothTransformation)
              .scaled(tam, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void muevo(QImage& img, double pasos) {
    if (pasos < 1) return;
    // The copies are drawn from this unsmeared picture while img is being changed.
    const QImage base = img.copy();
    QPainter p(&img);
    const int n = int(pasos);
    for (int i = 1; i <= n; ++i) {
        // Falling opacity keeps a plain average: with 3 steps the copies go on at 1/2, 1/3 and
        // 1/4, and each of the four pictures ends with a weight of 1/4. One fixed opacity would
        // favour the last copy.
        p.setOpacity(1.0 / (i + 1));
        p.drawImage(QPointF(i, 0), base);
    }
}

void grano(QImage& img, int amplitud, std::mt19937& azar) {
    if (amplitud <= 0) return;
    // The rows below are read as QRgb, four bytes a pixel, so the format has to be settled first.
    img = img.convertToFormat(QImage::Format_RGB32);
    std::uniform_int_distribution<int> d(-amplitud, amplitud);
    for (int y = 0; y < img.height(); ++y) {
        QRgb* l = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            // One value for all three channels, which gives grain in brightness and not in colour.
            const int n = d(azar);
            l[x] = qRgb(std::clamp(qRed(l[x]) + n, 0, 255), std::clamp(qGreen(l[x]) + n, 0, 255),
                        std::clamp(qBlue(l[x]) + n, 0, 255));
        }
    }
}

}  // namespace

const QStringList& fuentes() {
    static const QStringList todas{"Nimbus Sans", "Nimbus Sans Narrow", "FreeSans", "FreeSerif", "FreeMono",
                                   "B612",        "Open Sans",          "Roboto",   "Roboto Condensed",
                                   "URW Gothic",  "Nimbus Mono PS"};
    return todas;
}

QString numero_al_azar(std::mt19937& azar) {
    std::uniform_int_distribution<int> letra(0, 25), digito(0, 9), categoria(0, 9);
    // Tries again until the ten characters give a usable check digit; a rejected try has already
    // used up random values.
    for (;;) {
        QString n;
        for (int i = 0; i < 3; ++i) n += QChar('A' + letra(azar));
        const int c = categoria(azar);
        // Eight in ten are U, one J and one Z.
        n += c < 8 ? 'U' : c == 8 ? 'J' : 'Z';
        for (int i = 0; i < 6; ++i) n += QChar('0' + digito(azar));
        // ISO 6346 writes a remainder of 10 as 0, the same digit as a remainder of 0, so such
        // numbers are left out.
        if (zarpel::resto_control_contenedor(n) == 10) continue;
        return n + QChar('0' + zarpel::digito_control_contenedor(n));
    }
}

QString matricula_al_azar(Placa placa, std::mt19937& azar) {
    std::uniform_int_distribution<int> letra(0, 25), digito(0, 9);
    QString m;
    for (int i = 0; i < 3; ++i) m += QChar('A' + letra(azar));
    m += QChar('0' + digito(azar));
    // The fifth character is what separates the kinds: a letter for Mercosur, ABC1D23, a figure
    // for the others, ABC1234.
    m += placa == Placa::Mercosur ? QChar('A' + letra(azar)) : QChar('0' + digito(azar));
    for (int i = 0; i < 2; ++i) m += QChar('0' + digito(azar));
    return m;
}

QImage fotografio(const Toma& t) {
    // The generator lives for one call, so the same Toma gives the same picture again on the same
    // build and fonts, whatever was drawn before.
    std::mt19937 azar(t.semilla);
    const QImage panel = t.escena == Escena::Puerta   ? panel_puerta(t, azar)
                         : t.escena == Escena::Frente ? panel_frente(t, azar)
                                                      : panel_vacio(t, azar);
    QImage foto(t.tamano, QImage::Format_RGB32);
    {
        // The inner block ends the painter before the steps below draw on the picture or replace
        // it.
        QPainter p(&foto);
        QLinearGradient suelo(0, 0, 0, foto.height());
        suelo.setColorAt(0, QColor(110, 120, 130));
        suelo.setColorAt(1, QColor(70, 68, 64));
        p.fillRect(foto.rect(), suelo);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.setRenderHint(QPainter::Antialiasing);
        QTransform al_marco;
        QPolygonF origen;
        origen << QPointF(0, 0) << QPointF(panel.width(), 0) << QPointF(panel.width(), panel.height())
               << QPointF(0, panel.height());
        // When no transform joins the two outlines, the frame keeps just its background gradient.
        if (QTransform::quadToQuad(origen, proyectado(panel.size(), t, foto.size()), al_marco)) {
            p.setTransform(al_marco);
            p.drawImage(0, 0, panel);
        }
    }
    ilumino(foto, t, azar);
    if (t.luz == Luz::Infrarrojo) foto = en_gris_infrarrojo(foto);
    // Blur and motion come before the grain, which belongs to the sensor; the other way round they
    // would smooth it away.
    desenfoco(foto, t.desenfoque);
    muevo(foto, t.movido);
    grano(foto, t.ruido, azar);
    // Compression goes last, so its loss also falls on the grain. The picture is written to memory
    // and read back; at 100 the round trip is skipped, since even top-quality JPEG changes pixels.
    if (t.calidad < 100) {
        QByteArray bytes;
        QBuffer b(&bytes);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "JPEG", t.calidad);
        foto.loadFromData(bytes, "JPEG");
    }
    return foto;
}

}  // namespace zg
