#include "lector_imagen.h"

#include "imagen_acotada.h"
#include "interpretacion.h"
#include "regiones_placa.h"
#include "revision_matricula.h"
#include "lineas_texto.h"
#include "manchas.h"

#include <QPainter>
#include <QTransform>

#include <algorithm>
#include <cmath>
#include <array>
#include <vector>
#include <optional>
#include <utility>

namespace zarpel::vision {
namespace {

// The recognition reads text best at a capital's height of some 20 to 60 pixels; a
// camera's codes stand in that range at 720 to 1080 lines. A small still is enlarged,
// a very large one reduced (the time grows with the pixels).
constexpr int kLadoMenorMinimo = 600;
constexpr int kLadoMayorMaximo = 2200;

double escala_para(const QSize& tamano) {
    const int menor = std::min(tamano.width(), tamano.height());
    const int mayor = std::max(tamano.width(), tamano.height());
    if (menor > 0 && menor < kLadoMenorMinimo) return std::min(3.0, double(kLadoMenorMinimo) / menor);
    if (mayor > kLadoMayorMaximo) return double(kLadoMayorMaximo) / mayor;
    return 1.0;
}

QRect a_la_imagen(const QRect& caja, double escala) {
    if (escala == 1.0) return caja;
    return QRect(int(caja.x() / escala), int(caja.y() / escala), int(caja.width() / escala + 0.5),
                 int(caja.height() / escala + 0.5));
}

// The strokes darker than their surroundings, black on white, and everything else white:
// a plate's frame, a door's corrugation or its paint no longer tell the layout analysis
// that the text is part of a picture. The surroundings are the image blurred well beyond
// a stroke; a stroke is what stands out from them by a good part of the picture's
// strongest contrast, so that the faint grooves of a door drop out while painted
// characters, even in shadow or blurred, stay whole.
constexpr int kReduccionFondo = 16;
constexpr int kContrasteMinimo = 24;
// Of the picture's strongest contrasts (its brightest thousandth), the share a stroke
// must reach.
constexpr double kParteDelContraste = 0.42;

// The camera's grain averaged out over three pixels each way: a stroke is wider.
QImage sin_grano(const QImage& gris) {
    const int w = gris.width(), h = gris.height();
    QImage suave(gris.size(), QImage::Format_Grayscale8);
    std::vector<int> columnas(static_cast<size_t>(w));
    for (int y = 0; y < h; ++y) {
        const uchar* arriba = gris.constScanLine(std::max(0, y - 1));
        const uchar* medio = gris.constScanLine(y);
        const uchar* abajo = gris.constScanLine(std::min(h - 1, y + 1));
        for (int x = 0; x < w; ++x) columnas[size_t(x)] = arriba[x] + medio[x] + abajo[x];
        uchar* s = suave.scanLine(y);
        for (int x = 0; x < w; ++x)
            s[x] = uchar((columnas[size_t(std::max(0, x - 1))] + columnas[size_t(x)] +
                          columnas[size_t(std::min(w - 1, x + 1))] + 4) / 9);
    }
    return suave;
}

QImage trazos_oscuros(const QImage& original) {
    const QImage gris = sin_grano(original);
    const QImage fondo =
        gris.scaled(std::max(1, gris.width() / kReduccionFondo), std::max(1, gris.height() / kReduccionFondo),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(gris.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<uchar> contraste(size_t(gris.width()) * size_t(gris.height()));
    std::array<int, 256> cuantos{};
    for (int y = 0; y < gris.height(); ++y) {
        const uchar* g = gris.constScanLine(y);
        const uchar* f = fondo.constScanLine(y);
        uchar* c = contraste.data() + size_t(y) * size_t(gris.width());
        for (int x = 0; x < gris.width(); ++x) {
            c[x] = uchar(std::clamp(int(f[x]) - int(g[x]), 0, 255));
            ++cuantos[c[x]];
        }
    }
    const qint64 fuertes = std::max<qint64>(1, qint64(contraste.size()) / 1000);
    int fuerte = 255;
    for (qint64 suma = 0; fuerte > 0 && (suma += cuantos[size_t(fuerte)]) < fuertes;) --fuerte;
    const int umbral = std::max(kContrasteMinimo, int(fuerte * kParteDelContraste));
    QImage trazos(gris.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gris.height(); ++y) {
        const uchar* c = contraste.data() + size_t(y) * size_t(gris.width());
        uchar* t = trazos.scanLine(y);
        for (int x = 0; x < gris.width(); ++x) t[x] = c[x] >= umbral ? 0 : 255;
    }
    return trazos;
}

// The height of the painted characters: the median of the blots that could be one
// (a frame, a groove or a bar stands out by its size and leaves the median alone, and
// a poor JPEG's specks are too small to count); 0 when there are too few.
constexpr int kPixelesDeLetra = 80;

int alto_de_letra(const std::vector<Mancha>& todas, int alto_imagen) {
    std::vector<int> altos;
    for (const Mancha& m : todas) {
        const int alto = m.caja.height(), ancho = m.caja.width();
        if (int(m.pixeles.size()) >= kPixelesDeLetra && alto >= 12 && alto <= alto_imagen / 4 && ancho >= 2 &&
            ancho <= alto_imagen / 4)
            altos.push_back(alto);
    }
    if (altos.size() < 3) return 0;
    std::nth_element(altos.begin(), altos.begin() + std::ptrdiff_t(altos.size() / 2), altos.end());
    return altos[altos.size() / 2];
}

// What is left of a frame's edge or a strap's border, a dash, the camera's grain: blots
// far flatter or smaller than a character, which the layout analysis would take for a
// table's rules or a picture round the text. A character cut by a strap leaves flat
// pieces too: the strokes with them are looked at when nothing was read sure.
constexpr int kPixelesDeMiga = 12;

QImage sin_migas(QImage trazos) {
    const std::vector<Mancha> todas = manchas(trazos);
    const int letra = alto_de_letra(todas, trazos.height());
    if (letra <= 0) return trazos;
    const int w = trazos.width();
    for (const Mancha& m : todas) {
        const bool chata = m.caja.height() * 6 <= letra && m.caja.width() >= 2 * m.caja.height();
        if (!chata && int(m.pixeles.size()) >= kPixelesDeMiga) continue;
        for (int i : m.pixeles) trazos.scanLine(i / w)[i % w] = 255;
    }
    return trazos;
}

// The box painted round a check digit: a hollow blot a little taller than a character
// with another blot (the digit) inside. The recognition reads the box's sides as "I" or
// "1" and the digit in it as part of them; without the box the digit reads alone.
constexpr double kMarcoMinimo = 1.1, kMarcoMaximo = 2.4;
constexpr double kRellenoMarco = 0.4;

// A box's pixels, and one more round them (its soft edge), painted with the ground that
// stands inside it: the grey there where the strokes are neither the box nor a character.
void borro_del_gris(QImage& gris, const Mancha& marco, const QImage& trazos) {
    const int w = gris.width(), h = gris.height();
    const QRect c = marco.caja;
    qint64 suma = 0, n = 0;
    for (int y = c.top() + 1; y < c.bottom(); ++y)
        for (int x = c.left() + 1; x < c.right(); ++x)
            if (trazos.constScanLine(y)[x] == 255) suma += gris.constScanLine(y)[x], ++n;
    if (n == 0) return;
    const uchar fondo = uchar(suma / n);
    for (int i : marco.pixeles) {
        const int x0 = i % w, y0 = i / w;
        for (int y = std::max(0, y0 - 1); y <= std::min(h - 1, y0 + 1); ++y)
            for (int x = std::max(0, x0 - 1); x <= std::min(w - 1, x0 + 1); ++x) gris.scanLine(y)[x] = fondo;
    }
}

// `gris`, when given, is the grey picture the strokes came from: the box goes from it
// too, painted over with the ground inside it, for the strips read from the grey.
QImage sin_marcos(QImage trazos, QImage* gris = nullptr) {
    const std::vector<Mancha> todas = manchas(trazos);
    const int w = trazos.width();
    for (const Mancha& m : todas) {
        const QRect& c = m.caja;
        // The box is measured against the digit inside it, not against the picture's
        // characters at large: a door's weight lines are half the number's size and
        // outnumber its characters.
        if (c.height() < 12 || c.width() < c.height() / 3 || c.width() > c.height() * 3 / 2 ||
            double(m.pixeles.size()) > kRellenoMarco * c.width() * c.height())
            continue;
        const bool con_algo_dentro = std::any_of(todas.begin(), todas.end(), [&](const Mancha& o) {
            return &o != &m && c.contains(o.caja) && o.caja.height() * kMarcoMinimo <= c.height() &&
                   o.caja.height() * kMarcoMaximo >= c.height() && int(o.pixeles.size()) >= kPixelesDeLetra / 2;
        });
        if (!con_algo_dentro) continue;
        for (int i : m.pixeles) trazos.scanLine(i / w)[i % w] = 255;
        if (gris) borro_del_gris(*gris, m, trazos);
    }
    return trazos;
}

// A strap or a bar across the text, or the door's edge, is a stroke as long as a good
// part of the picture, which no painted character is: it would join the characters of a
// line into one blot. A level one is taken off with the rows it runs along, and a row
// more each side, as its edges leave bits between the characters; an upright one only
// where it runs (a door's grooves cross the characters, which must stay whole). The few
// pixels of a character under a strap go too: they were hidden anyway.
constexpr int kRayaHorizontal = 5;  // at most a fifth of the width
constexpr int kRayaVertical = 3;    // at most a third of the height
// A character is never wider than this many capitals' heights, even run into its
// neighbours, nor taller than this (a J or a Q below the line).
constexpr double kRayaEnLetras = 8.0;
constexpr double kBarraEnLetras = 1.6;

// How long a run of ink must be to be a strap across the picture and a bar upright in it.
struct LargosDeRaya {
    int horizontal = 8;
    int vertical = 8;
};

LargosDeRaya largos_de_raya(const QImage& trazos) {
    const int w = trazos.width(), h = trazos.height();
    LargosDeRaya l{std::max(8, w / kRayaHorizontal), std::max(8, h / kRayaVertical)};
    const int letra = alto_de_letra(manchas(trazos), h);
    if (letra > 0) {
        l.horizontal = std::max(8, std::min(l.horizontal, int(letra * kRayaEnLetras)));
        l.vertical = std::max(8, std::min(l.vertical, int(letra * kBarraEnLetras)));
    }
    return l;
}

// The rows holding a strap (a run across of at least `largo`), with the rows next to
// them, go blank in `limpia`; which rows went.
std::vector<bool> quito_rayas_horizontales(const QImage& trazos, int largo, QImage& limpia) {
    const int w = trazos.width(), h = trazos.height();
    std::vector<bool> raya(size_t(h), false);
    for (int y = 0; y < h; ++y) {
        const uchar* t = trazos.constScanLine(y);
        for (int x = 0, corrida = 0; x < w && !raya[size_t(y)]; ++x) {
            corrida = t[x] == 0 ? corrida + 1 : 0;
            raya[size_t(y)] = corrida >= largo;
        }
    }
    std::vector<bool> quitada(size_t(h), false);
    for (int y = 0; y < h; ++y) {
        quitada[size_t(y)] = raya[size_t(y)] || (y > 0 && raya[size_t(y - 1)]) || (y + 1 < h && raya[size_t(y + 1)]);
        if (quitada[size_t(y)]) std::fill(limpia.scanLine(y), limpia.scanLine(y) + w, uchar(255));
    }
    return quitada;
}

// A character's stroke that goes into the strap and comes out of it is taken to
// cross it: the gap is closed where a stroke stands just above and just below (as
// far again as the strap is thick), so that the line's characters stay one each.
void cruzo_rayas_horizontales(const std::vector<bool>& quitada, QImage& limpia) {
    const int w = limpia.width(), h = limpia.height();
    for (int y0 = 0; y0 < h;) {
        if (!quitada[size_t(y0)]) {
            ++y0;
            continue;
        }
        int y1 = y0;
        while (y1 + 1 < h && quitada[size_t(y1 + 1)]) ++y1;
        const int alcance = y1 - y0 + 1;
        for (int x = 0; x < w; ++x) {
            int arriba = -1, abajo = -1;
            for (int y = y0 - 1; y >= std::max(0, y0 - alcance) && arriba < 0; --y)
                if (limpia.constScanLine(y)[x] == 0) arriba = y;
            for (int y = y1 + 1; y <= std::min(h - 1, y1 + alcance) && abajo < 0; ++y)
                if (limpia.constScanLine(y)[x] == 0) abajo = y;
            if (arriba >= 0 && abajo >= 0)
                for (int y = arriba + 1; y < abajo; ++y) limpia.scanLine(y)[x] = 0;
        }
        y0 = y1 + 1;
    }
}

// An upright run may break for a pixel or two (a poor JPEG, a bar's soft edge).
constexpr int kHueco = 2;

// The upright bars (runs down of at least `largo`, through gaps of kHueco) go blank in
// `limpia`; which pixels were bar, row by row.
std::vector<bool> quito_barras_verticales(const QImage& trazos, int largo, QImage& limpia) {
    const int w = trazos.width(), h = trazos.height();
    std::vector<int> desde(size_t(w), -1), ultimo(size_t(w), -1);
    std::vector<bool> en_barra(size_t(w) * size_t(h), false);
    auto cierro = [&](int x) {
        const int a = desde[size_t(x)], b = ultimo[size_t(x)];
        if (a >= 0 && b - a + 1 >= largo)
            for (int k = a; k <= b; ++k) {
                limpia.scanLine(k)[x] = 255;
                en_barra[size_t(k) * size_t(w) + size_t(x)] = true;
            }
        desde[size_t(x)] = -1;
    };
    for (int y = 0; y < h; ++y) {
        const uchar* t = trazos.constScanLine(y);
        for (int x = 0; x < w; ++x) {
            if (t[x] != 0) continue;
            if (desde[size_t(x)] >= 0 && y - ultimo[size_t(x)] > kHueco + 1) cierro(x);
            if (desde[size_t(x)] < 0) desde[size_t(x)] = y;
            ultimo[size_t(x)] = y;
        }
    }
    for (int x = 0; x < w; ++x) cierro(x);
    return en_barra;
}

// Across an upright bar the same way: a stroke on both sides of it goes through,
// else the character under it reads as two.
void cruzo_barras_verticales(const std::vector<bool>& en_barra, QImage& limpia) {
    const int w = limpia.width(), h = limpia.height();
    for (int y = 0; y < h; ++y) {
        uchar* l = limpia.scanLine(y);
        const auto barra = en_barra.begin() + std::ptrdiff_t(y) * w;
        for (int x0 = 0; x0 < w;) {
            if (!barra[x0]) {
                ++x0;
                continue;
            }
            int x1 = x0;
            while (x1 + 1 < w && barra[x1 + 1]) ++x1;
            // The bar's soft edges, where its run broke, go with it.
            for (int k = 0; k < kHueco && x0 > 0 && l[x0 - 1] == 0; ++k) l[--x0] = 255;
            for (int k = 0; k < kHueco && x1 + 1 < w && l[x1 + 1] == 0; ++k) l[++x1] = 255;
            const int alcance = x1 - x0 + 1;
            int izquierda = -1, derecha = -1;
            for (int x = x0 - 1; x >= std::max(0, x0 - alcance) && izquierda < 0; --x)
                if (l[x] == 0) izquierda = x;
            for (int x = x1 + 1; x <= std::min(w - 1, x1 + alcance) && derecha < 0; ++x)
                if (l[x] == 0) derecha = x;
            if (izquierda >= 0 && derecha >= 0) std::fill(l + izquierda + 1, l + derecha, uchar(0));
            x0 = x1 + 1;
        }
    }
}

QImage sin_rayas(const QImage& trazos) {
    const LargosDeRaya largo = largos_de_raya(trazos);
    QImage limpia = trazos.copy();
    cruzo_rayas_horizontales(quito_rayas_horizontales(trazos, largo.horizontal, limpia), limpia);
    cruzo_barras_verticales(quito_barras_verticales(trazos, largo.vertical, limpia), limpia);
    return limpia;
}

// Below this many degrees the recognition follows the line as it stands.
constexpr double kGiroDespreciable = 0.4;

// A look at the image, maybe turned straight, and how its boxes go back to the image.
struct Vista {
    QImage imagen;
    QTransform a_la_imagen;
};

// The long runs go before the angle is taken (a strap would pull it towards its own) and
// again after the turn, which leaves a straight run in steps.
Vista derecha(const QImage& todos, ReconocedorTexto& reconocedor) {
    const QImage trazos = sin_marcos(sin_rayas(todos));
    // The angle from the characters alone: a frame's or a strap's leftover pieces lie
    // along their own lines.
    const double angulo = reconocedor.giro(sin_migas(trazos));
    if (std::abs(angulo) < kGiroDespreciable) return {trazos, {}};
    const QPointF centro(trazos.width() / 2.0, trazos.height() / 2.0);
    QTransform giro;
    giro.translate(centro.x(), centro.y());
    giro.rotate(angulo);
    giro.translate(-centro.x(), -centro.y());
    QImage recta(trazos.size(), QImage::Format_Grayscale8);
    recta.fill(255);
    QPainter p(&recta);
    p.setTransform(giro);
    p.drawImage(0, 0, trazos);
    p.end();
    return {sin_rayas(recta), giro.inverted()};
}

// A look at a smaller size, its boxes taken back to the image.
constexpr double kOtraEscala = 0.7;
constexpr double kUltimaEscala = 0.85;

Vista reducida(const Vista& vista, double factor) {
    const QImage menor = vista.imagen.scaled(int(vista.imagen.width() * factor), int(vista.imagen.height() * factor),
                                             Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return {menor, QTransform::fromScale(1.0 / factor, 1.0 / factor) * vista.a_la_imagen};
}

// A door carries its weight and capacity lines under its number: a truck's front or a
// yard has fewer lines of text than this.
constexpr size_t kRenglonesDePuerta = 8;

// How many characters a look read with some confidence: where the text is.
constexpr int kConfianzaLegible = 20;

int caracteres_legibles(const std::vector<Palabra>& palabras) {
    int n = 0;
    for (const Palabra& p : palabras)
        if (p.confianza >= kConfianzaLegible) n += int(p.texto.size());
    return n;
}

QImage invertida(QImage gris) {
    gris.invertPixels();
    return gris;
}

int caracteres_de(const std::vector<Palabra>& palabras) {
    int n = 0;
    for (const Palabra& p : palabras)
        for (QChar c : p.texto) n += c.isLetterOrNumber();
    return n;
}

// Two narrow characters side by side ("II", "1I"), which the recognition reads as one
// when they stand close.
bool dos_angostas_juntas(const LineaTexto& linea) {
    const auto angosta = [&](const QRect& c) { return c.width() * 3 <= linea.alto; };
    for (size_t i = 1; i < linea.caracteres.size(); ++i)
        if (angosta(linea.caracteres[i - 1]) && angosta(linea.caracteres[i])) return true;
    return false;
}

QString caracteres_de_texto(const std::vector<Palabra>& palabras) {
    QString t;
    for (const Palabra& p : palabras)
        for (QChar c : p.texto)
            if (c.isLetterOrNumber()) t += c;
    return t;
}

// Whether `mas` is `menos` with characters put in between (each of `menos` in its order).
bool solo_anade(const QString& menos, const QString& mas) {
    qsizetype i = 0;
    for (QChar c : mas)
        if (i < menos.size() && menos[i] == c) ++i;
    return i == menos.size();
}

// A word read off a line whose characters were set apart: the line's characters it covers
// (at least half of each), or, when it covers none, the one it overlaps most.
QRect en_la_linea(const QRect& palabra, const Tira& tira, const LineaTexto& linea) {
    QRect caja;
    int mejor = -1, solape = 0;
    for (size_t i = 0; i < tira.en_la_tira.size() && i < linea.caracteres.size(); ++i) {
        const QRect& c = tira.en_la_tira[i];
        const int comun = std::min(palabra.right(), c.right()) - std::max(palabra.left(), c.left()) + 1;
        if (comun * 2 >= c.width()) caja = caja.isNull() ? linea.caracteres[i] : caja.united(linea.caracteres[i]);
        if (comun > solape) solape = comun, mejor = int(i);
    }
    if (caja.isNull() && mejor >= 0) caja = linea.caracteres[size_t(mejor)];
    return caja;
}

// The words of text lines of a strokes image, each line read on its own as a strip of
// the grey picture it came from (its text dark), or, for a second reading, made of other
// pixels; boxes in that picture's pixels.
std::vector<Palabra> palabras_de_las_lineas(const std::vector<LineaTexto>& lineas, const QImage& trazos,
                                            const QImage& fuente, std::optional<OtraTira> otra,
                                            ReconocedorTexto& reconocedor) {
    std::vector<Palabra> palabras;
    for (const LineaTexto& linea : lineas) {
        Tira tira = otra ? otra_tira_de(trazos, fuente, linea, *otra) : tira_de(trazos, fuente, linea);
        std::vector<Palabra> leidas = reconocedor.palabras(tira.imagen, Corte::Linea);
        // Fewer characters than the line has blots: the recognition dropped some (a narrow
        // I, a character run into a box's side). The same line made of other pixels may
        // read them all; the reading with the most characters, up to one a blot, stays.
        // Last, its characters set apart: two narrow ones close together read as one.
        for (OtraTira cual : {OtraTira::Menor, OtraTira::Trazos, OtraTira::Apartada}) {
            if (otra || caracteres_de(leidas) >= int(linea.caracteres.size())) break;
            if (cual == OtraTira::Apartada && (linea.columna || !dos_angostas_juntas(linea))) break;
            Tira otra_tira = otra_tira_de(trazos, fuente, linea, cual);
            std::vector<Palabra> otras = reconocedor.palabras(otra_tira.imagen, Corte::Linea);
            const int leidos = caracteres_de(otras);
            if (leidos <= caracteres_de(leidas)) continue;
            // Set apart, a line's blots that are no characters (a box's side, a groove's
            // piece) read as some too: the recognition is unsure of those, or the reading
            // only adds characters to the first one's, which then stays.
            if (cual == OtraTira::Apartada &&
                (leidos > int(linea.caracteres.size()) ||
                 std::any_of(otras.begin(), otras.end(), [](const Palabra& p) { return p.confianza < kConfianzaLegible; }) ||
                 solo_anade(caracteres_de_texto(leidas), caracteres_de_texto(otras))))
                continue;
            tira = std::move(otra_tira);
            leidas = std::move(otras);
        }
        if (linea.columna) {
            // The column's characters were laid side by side: they read as one word.
            Palabra junta;
            int suma = 0;
            for (const Palabra& p : leidas) junta.texto += p.texto, suma += p.confianza * int(p.texto.size());
            if (junta.texto.isEmpty()) continue;
            junta.confianza = suma / int(junta.texto.size());
            junta.caja = linea.caja();
            palabras.push_back(junta);
            continue;
        }
        // The words of one strip, left to right, each within its band and short of the next.
        std::vector<Palabra> orden = leidas;
        std::sort(orden.begin(), orden.end(), [](const Palabra& a, const Palabra& b) { return a.caja.left() < b.caja.left(); });
        for (size_t i = 0; i < orden.size(); ++i) {
            Palabra p = orden[i];
            int derecha = p.caja.right();
            if (i + 1 < orden.size()) derecha = std::min(derecha, orden[i + 1].caja.left() - 1);
            p.caja = QRect(QPoint(p.caja.left(), tira.tope), QPoint(std::max(p.caja.left(), derecha), tira.pie - 1));
            p.caja = tira.en_la_tira.empty() ? tira.a_la_fuente.mapRect(p.caja) : en_la_linea(p.caja, tira, linea);
            palabras.push_back(p);
        }
    }
    return palabras;
}

// A line of text as tall as a number read sure, with no number on it: a 20' pair's other
// door, whose number the lines' reading lost (a code read short, a box's side read as a
// character). The other looks are taken then, as for a doubtful number.
struct LineaVista {
    QRect caja;  // in the image's pixels
    int alto = 0;
    int caracteres = 0;
};

// The other door stands a good way beside the number read; a size-type code stands under
// it or close after it, and is no number.
constexpr int kApartadoDeLaOtraPuerta = 4;  // characters' heights

bool hay_numero_sin_leer(const std::vector<LineaVista>& lineas, const std::vector<Lectura>& lecturas) {
    int alto_numero = 0;
    std::vector<QRect> numeros;
    for (const Lectura& x : lecturas) {
        if (x.clase != ClaseLectura::Contenedor || x.dudosa) continue;
        numeros.push_back(x.caja);
        for (const LineaVista& l : lineas)
            if (x.caja.intersects(l.caja)) alto_numero = std::max(alto_numero, l.alto);
    }
    if (alto_numero == 0) return false;
    const auto apartada = [&](const LineaVista& l) {
        return std::all_of(numeros.begin(), numeros.end(), [&](const QRect& n) {
            const int hueco = std::max(l.caja.left() - n.right(), n.left() - l.caja.right());
            return hueco >= alto_numero * kApartadoDeLaOtraPuerta;
        });
    };
    return std::any_of(lineas.begin(), lineas.end(), [&](const LineaVista& l) {
        return l.caracteres >= 4 && l.alto * 10 >= alto_numero * 8 && l.alto * 4 <= alto_numero * 5 && apartada(l) &&
               std::none_of(lecturas.begin(), lecturas.end(), [&](const Lectura& x) {
                   return x.clase == ClaseLectura::Contenedor && x.caja.intersects(l.caja);
               });
    });
}

// The lines that hold a number read sure with little confidence: they are read once more
// from other pixels, and the number stays sure only when that reading says it again.
std::vector<LineaTexto> por_confirmar(const std::vector<LineaTexto>& lineas, const std::vector<Lectura>& lecturas) {
    std::vector<LineaTexto> elegidas;
    for (const LineaTexto& l : lineas) {
        const QRect caja = l.caja();
        if (std::any_of(lecturas.begin(), lecturas.end(), [&](const Lectura& x) {
                return x.clase == ClaseLectura::Contenedor && !x.dudosa && x.confianza < kConfianzaConfirmada &&
                       x.caja.intersects(caja);
            }))
            elegidas.push_back(l);
    }
    return elegidas;
}

}  // namespace

LectorImagen::LectorImagen(OpcionesLectura opciones) : opciones_(std::move(opciones)) {}

ResultadoLectura LectorImagen::leo(const QImage& imagen) {
    if (!reconocedor_.error().isEmpty()) return {{}, reconocedor_.error()};
    if (imagen.isNull()) return {{}, QString("La imagen esta vacia")};

    const double escala = escala_para(imagen.size());
    QImage gris = imagen.convertToFormat(QImage::Format_Grayscale8);
    if (escala != 1.0)
        gris = gris.scaled(int(gris.width() * escala), int(gris.height() * escala), Qt::IgnoreAspectRatio,
                           Qt::SmoothTransformation);
    // Each way of looking finds what another misses; the check digit and the boxes sort
    // out what two of them read. The strokes lifted off their surroundings and set
    // straight come first: on most pictures they give a container's number sure, and the
    // rest is only looked at when they did not (nothing read, a number left doubtful, or
    // a plate, which has no check digit: the other looks vote on it).
    using Corte = ReconocedorTexto::Corte;
    const QImage oscuros_crudos = trazos_oscuros(gris), claros_crudos = trazos_oscuros(invertida(gris));
    // The lines are looked for before the bars are taken off: a bar leaves the characters
    // it crosses in pieces, and the grey strip is read whole anyway.
    QImage gris_lineas = gris, invertida_lineas = invertida(gris);
    const QImage oscuros_rectos = sin_migas(sin_marcos(oscuros_crudos, &gris_lineas));
    const QImage claros_rectos = sin_migas(sin_marcos(claros_crudos, &invertida_lineas));
    const Vista oscuros = derecha(oscuros_crudos, reconocedor_);
    const Vista claros = derecha(claros_crudos, reconocedor_);
    const Vista tal_cual{gris, {}};
    std::vector<std::vector<Lectura>> pasadas;
    std::vector<LineaVista> vistas;  // the text lines found, filled by the first look
    QStringList textos;
    auto anoto_texto = [&](const std::vector<Palabra>& palabras) {
        QStringList t;
        for (const Palabra& p : palabras) t << p.texto;
        textos << t.join(QLatin1Char(' '));
    };
    auto miro = [&](const Vista& vista, Corte corte) {
        const std::vector<Palabra> palabras = reconocedor_.palabras(vista.imagen, corte);
        anoto_texto(palabras);
        std::vector<Lectura> lecturas = interpreto_palabras(palabras, opciones_);
        for (Lectura& l : lecturas)
            l.caja = a_la_imagen(vista.a_la_imagen.isIdentity() ? l.caja : vista.a_la_imagen.mapRect(l.caja), escala);
        pasadas.push_back(std::move(lecturas));
        return caracteres_legibles(palabras);
    };
    // Plates only where a plate can be: the regions in the image's own pixels.
    const std::vector<QRectF> placas = [&] {
        std::vector<QRectF> r = regiones_de_placa(gris);
        for (QRectF& q : r) q = QRectF(q.x() / escala, q.y() / escala, q.width() / escala, q.height() / escala);
        return r;
    }();
    auto combinadas = [&] {
        std::vector<Lectura> lecturas = combino_lecturas(pasadas);
        std::erase_if(lecturas, [&](const Lectura& l) {
            return l.clase == ClaseLectura::Matricula && !en_una_placa(l.caja, placas);
        });
        return lecturas;
    };
    // A plate has no check digit: each is looked at again before it is proposed.
    auto termino = [&](std::vector<Lectura> lecturas) {
        return ResultadoLectura{reviso_matriculas(std::move(lecturas), gris, escala, reconocedor_, opciones_), {},
                                textos};
    };
    // `toda`: and no line as tall as the number left without one (the lines' look only;
    // the grey picture's looks after it are the ones that read such a line).
    auto seguras = [&](bool toda = false) {
        const std::vector<Lectura> lecturas = combinadas();
        return std::any_of(lecturas.begin(), lecturas.end(),
                           [](const Lectura& l) { return l.clase == ClaseLectura::Contenedor && !l.dudosa; }) &&
               std::none_of(lecturas.begin(), lecturas.end(), [](const Lectura& l) { return l.dudosa; }) &&
               (!toda || !hay_numero_sin_leer(vistas, lecturas));
    };
    // A plate read where a plate can be, and no number left doubtful: the later looks
    // would only vote on it.
    auto hay_placa = [&] {
        const std::vector<Lectura> lecturas = combinadas();
        return std::any_of(lecturas.begin(), lecturas.end(),
                           [](const Lectura& l) { return l.clase == ClaseLectura::Matricula; }) &&
               std::none_of(lecturas.begin(), lecturas.end(), [](const Lectura& l) { return l.dudosa; });
    };
    const Vista oscuros_limpios{sin_migas(oscuros.imagen), oscuros.a_la_imagen};
    const Vista claros_limpios{sin_migas(claros.imagen), claros.a_la_imagen};
    // First the text's own lines, found in the strokes of both colours and each read on
    // its own in the grey picture (dark text as it is, light text inverted), set straight
    // along its characters: few pixels for the recognition, and a number in lines or down
    // a post comes out whole. Each colour is one look: the gaps between light characters
    // are dark strokes too, and what their strip reads must never complete a number the
    // other colour's lines began.
    size_t renglones = 0;
    for (const auto& [trazos, fuente] : {std::pair<const QImage*, const QImage*>{&oscuros_rectos, &gris_lineas},
                                         std::pair<const QImage*, const QImage*>{&claros_rectos, &invertida_lineas}}) {
        const std::vector<LineaTexto> lineas = lineas_de_texto(*trazos);
        renglones = std::max(renglones, lineas.size());
        for (const LineaTexto& l : lineas)
            if (!l.columna) vistas.push_back({a_la_imagen(l.caja(), escala), int(l.alto / escala), int(l.caracteres.size())});
        const std::vector<Palabra> palabras = palabras_de_las_lineas(lineas, *trazos, *fuente, std::nullopt, reconocedor_);
        anoto_texto(palabras);
        std::vector<Lectura> lecturas = interpreto_palabras(palabras, opciones_);
        const std::vector<LineaTexto> dudosas = por_confirmar(lineas, lecturas);
        for (Lectura& l : lecturas) l.caja = a_la_imagen(l.caja, escala);
        pasadas.push_back(std::move(lecturas));
        if (dudosas.empty()) continue;
        for (OtraTira cual : {OtraTira::Menor, OtraTira::Trazos}) {
            const std::vector<Palabra> de_nuevo = palabras_de_las_lineas(dudosas, *trazos, *fuente, cual, reconocedor_);
            anoto_texto(de_nuevo);
            std::vector<Lectura> otras = interpreto_palabras(de_nuevo, opciones_);
            for (Lectura& l : otras) l.caja = a_la_imagen(l.caja, escala);
            pasadas.push_back(std::move(otras));
        }
    }
    if (seguras(true) || hay_placa()) return termino(combinadas());
    // Only the other door's line is left: the grey picture's two looks read it or leave
    // it doubtful; the strokes' looks after them would double the time of a pair.
    const bool por_la_otra_puerta = seguras();
    // Then the grey picture as a whole, as one block and with the layout analysis: what
    // the lines missed (a line broken by wear or a rod) is most often read there.
    miro(tal_cual, Corte::Bloque);
    miro(tal_cual, Corte::Paginas);
    if (por_la_otra_puerta || seguras()) return termino(combinadas());
    const int en_oscuros = miro(oscuros_limpios, Corte::Paginas);
    const int en_claros = miro(claros_limpios, Corte::Paginas);
    // The looks after these are for a plate, which has no check digit: they vote on one
    // read, or look for one where a plate's rectangle stands and the picture holds a few
    // lines of text and no number. On a door, whose weight lines are many, they would
    // take up to a second for a number in a hundred.
    const std::vector<Lectura> hasta_aqui = combinadas();
    const auto de_clase = [&](ClaseLectura clase) {
        return std::any_of(hasta_aqui.begin(), hasta_aqui.end(), [&](const Lectura& l) { return l.clase == clase; });
    };
    const bool por_placa = de_clase(ClaseLectura::Matricula) ||
                           (!placas.empty() && !de_clase(ClaseLectura::Contenedor) && renglones < kRenglonesDePuerta);
    if (seguras()) return termino(hasta_aqui);
    // The text is in the strokes of one colour; the recognition, which can take a mark
    // for a character or run two together at one size, often reads them right at another.
    const bool en_los_claros = en_claros > en_oscuros;
    const Vista& con_migas = en_los_claros ? claros : oscuros;
    const Vista& texto = en_los_claros ? claros_limpios : oscuros_limpios;
    const Vista& otra = en_los_claros ? oscuros_limpios : claros_limpios;
    if (!por_placa) {
        // A number left doubtful gets one more look, the other colour's strokes cut
        // sparsely, which can say it again or read it one character off.
        if (!de_clase(ClaseLectura::Contenedor)) return termino(hasta_aqui);
        miro(otra, Corte::Disperso);
        return termino(combinadas());
    }
    miro(reducida(texto, kOtraEscala), Corte::Paginas);
    miro(texto, Corte::Disperso);
    miro(otra, Corte::Disperso);
    // Where nothing was read sure, the strokes with their crumbs: the flat pieces a strap
    // cut off a character's arms are part of it.
    std::vector<Lectura> lecturas = combinadas();
    const bool algo_seguro = std::any_of(lecturas.begin(), lecturas.end(), [](const Lectura& l) { return !l.dudosa; });
    if (algo_seguro) return termino(lecturas);
    miro(con_migas, Corte::Paginas);
    miro(reducida(con_migas, kOtraEscala), Corte::Paginas);
    miro(reducida(texto, kUltimaEscala), Corte::Paginas);
    return termino(combinadas());
}

ResultadoLectura LectorImagen::leo_archivo(const QString& ruta) {
    const ImagenDecodificada d = leo_archivo_imagen(ruta);
    if (!d.error.isEmpty()) return {{}, d.error};
    return leo(d.imagen);
}

}  // namespace zarpel::vision
