#include "lineas_texto.h"

#include "manchas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zarpel::vision {
namespace {

// A blot that can be a painted capital or digit: not too small to read, not a bar, a
// frame's side or a solid patch (a character leaves its box partly empty).
constexpr int kAltoMinimoLetra = 10;
// Of its height: a few bold characters run together count as one blot.
constexpr double kAnchoMaximoLetra = 6.0;
constexpr double kRellenoMaximoLetra = 0.92;  // of its box
constexpr int kPixelesMinimosLetra = 18;

bool es_caracter(const Mancha& m, int alto_imagen) {
    const QRect& c = m.caja;
    if (c.height() < kAltoMinimoLetra || c.height() > alto_imagen / 3) return false;
    if (c.width() > c.height() * kAnchoMaximoLetra || c.height() > c.width() * 12) return false;
    const double relleno = double(m.pixeles.size()) / (double(c.width()) * c.height());
    // An I is a solid bar of its own: narrow, it may fill its box.
    const bool angosta = c.width() * 3 <= c.height();
    return int(m.pixeles.size()) >= kPixelesMinimosLetra && (angosta || relleno <= kRellenoMaximoLetra) &&
           relleno >= 0.08;
}

// Two characters of one line: about one height, side by side within a character and a
// half (the gap between a number's groups), their middles at one level.
bool en_la_linea(const QRect& a, const QRect& b) {
    const int alto = std::max(a.height(), b.height());
    if (std::min(a.height(), b.height()) * 4 < alto * 3) return false;
    const int hueco = b.left() - a.right();
    return b.center().x() > a.center().x() && hueco > -alto / 4 && hueco <= alto * 13 / 10 &&
           std::abs(b.center().y() - a.center().y()) * 10 <= alto * 3;
}

// Two characters of one column: one under the other, within a character and a half.
bool en_la_columna(const QRect& a, const QRect& b) {
    const int alto = std::max(a.height(), b.height());
    if (std::min(a.height(), b.height()) * 3 < alto * 2) return false;
    const int hueco = b.top() - a.bottom();
    return hueco > -alto / 8 && hueco <= alto * 2 && std::abs(b.center().x() - a.center().x()) * 20 <= alto * 9;
}

// Chains of boxes, each joined to its closest follower, each follower taken once.
template <typename Sigue, typename Distancia>
std::vector<std::vector<int>> cadenas(const std::vector<QRect>& cajas, Sigue sigue, Distancia distancia) {
    const size_t n = cajas.size();
    std::vector<int> siguiente(n, -1), anterior(n, -1);
    std::vector<std::pair<int, std::pair<int, int>>> pares;
    for (size_t i = 0; i < n; ++i)
        for (size_t j = 0; j < n; ++j)
            if (i != j && sigue(cajas[i], cajas[j])) pares.push_back({distancia(cajas[i], cajas[j]), {int(i), int(j)}});
    std::sort(pares.begin(), pares.end());
    for (const auto& [d, par] : pares) {
        const auto [i, j] = par;
        if (siguiente[size_t(i)] >= 0 || anterior[size_t(j)] >= 0) continue;
        siguiente[size_t(i)] = j;
        anterior[size_t(j)] = i;
    }
    std::vector<std::vector<int>> todas;
    for (size_t i = 0; i < n; ++i) {
        if (anterior[i] >= 0) continue;
        std::vector<int> c;
        for (int k = int(i); k >= 0 && c.size() <= n; k = siguiente[size_t(k)]) c.push_back(k);
        todas.push_back(std::move(c));
    }
    return todas;
}

int mediana_alto(const std::vector<QRect>& cajas) {
    std::vector<int> altos;
    for (const QRect& c : cajas) altos.push_back(c.height());
    std::nth_element(altos.begin(), altos.begin() + std::ptrdiff_t(altos.size() / 2), altos.end());
    return altos[altos.size() / 2];
}

// A number's shortest line is its owner code or size-type code; a column holds a whole
// number, at least most of it.
constexpr size_t kMinimoEnLinea = 3;
constexpr size_t kMinimoEnColumna = 7;
constexpr size_t kMaximoLineas = 28;

// The straight line y = a + b x through the points, least squares.
std::pair<double, double> recta(const std::vector<QPointF>& puntos) {
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (const QPointF& p : puntos) sx += p.x(), sy += p.y(), sxx += p.x() * p.x(), sxy += p.x() * p.y();
    const double n = double(puntos.size());
    const double d = n * sxx - sx * sx;
    if (puntos.size() < 2 || std::abs(d) < 1e-9) return {n > 0 ? sy / n : 0.0, 0.0};
    const double b = (n * sxy - sx * sy) / d;
    return {(sy - b * sx) / n, b};
}

constexpr int kAltoTira = 64;     // pixels of the strip the recognition reads
constexpr int kAltoLetraTira = 40;
// The second reading's characters, smaller: the recognition's errors at one size are
// seldom the same at another.
constexpr int kAltoLetraOtraTira = 28;
constexpr int kAltoLetraMayor = 52;

Tira tira_de_linea(const QImage& gris, const LineaTexto& l, int alto_letra = kAltoLetraTira) {
    std::vector<QPointF> arriba, abajo;
    for (const QRect& c : l.caracteres) {
        arriba.emplace_back(c.center().x(), c.top());
        abajo.emplace_back(c.center().x(), c.bottom() + 1);
    }
    const auto [a1, b1] = recta(arriba);
    const auto [a2, b2] = recta(abajo);
    const double alto = l.alto;
    const double x0 = l.caracteres.front().left() - alto * 0.5, x1 = l.caracteres.back().right() + alto * 0.5;
    auto tope = [&](double x) { return a1 + b1 * x; };
    auto pie = [&](double x) { return a2 + b2 * x; };
    const double h0 = pie(x0) - tope(x0), h1 = pie(x1) - tope(x1);
    QPolygonF cuadro;
    if (h0 < alto * 0.4 || h1 < alto * 0.4 || h0 > alto * 2.5 || h1 > alto * 2.5) {
        const QRectF c = QRectF(l.caja()).adjusted(-alto * 0.5, -alto * 0.35, alto * 0.5, alto * 0.35);
        cuadro << c.topLeft() << c.topRight() << c.bottomRight() << c.bottomLeft();
    } else {
        cuadro << QPointF(x0, tope(x0) - h0 * 0.35) << QPointF(x1, tope(x1) - h1 * 0.35)
               << QPointF(x1, pie(x1) + h1 * 0.35) << QPointF(x0, pie(x0) + h0 * 0.35);
    }
    const double escala = double(alto_letra) / alto;
    const int ancho = std::clamp(int((x1 - x0) * escala), 16, 2400);
    const int alto_tira = kAltoTira * alto_letra / kAltoLetraTira;
    QPolygonF destino;
    destino << QPointF(0, 0) << QPointF(ancho, 0) << QPointF(ancho, alto_tira) << QPointF(0, alto_tira);
    QTransform a_la_tira;
    Tira t;
    t.tope = int(alto_tira * 0.35 / 1.7);
    t.pie = int(alto_tira * 1.35 / 1.7);
    t.imagen = QImage(ancho, alto_tira, QImage::Format_Grayscale8);
    t.imagen.fill(255);
    if (!QTransform::quadToQuad(cuadro, destino, a_la_tira)) return t;
    QPainter p(&t.imagen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.setTransform(a_la_tira);
    p.drawImage(0, 0, gris);
    p.end();
    t.a_la_fuente = a_la_tira.inverted();
    return t;
}

// A column's characters laid side by side at the strip's height, a little apart.
Tira tira_de_columna(const QImage& trazos, const LineaTexto& l, int alto_letra = kAltoLetraTira) {
    const double escala = double(alto_letra) / l.alto;
    const int alto_tira = kAltoTira * alto_letra / kAltoLetraTira;
    std::vector<int> anchos;
    int ancho = alto_letra / 2;
    for (const QRect& c : l.caracteres) {
        anchos.push_back(std::max(4, int(c.width() * escala)));
        ancho += anchos.back() + alto_letra / 4;
    }
    ancho += alto_letra / 2;
    Tira t;
    t.tope = (alto_tira - alto_letra) / 2;
    t.pie = t.tope + alto_letra;
    t.imagen = QImage(ancho, alto_tira, QImage::Format_Grayscale8);
    t.imagen.fill(255);
    QPainter p(&t.imagen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    int x = alto_letra / 2;
    for (size_t i = 0; i < l.caracteres.size(); ++i) {
        const QRect& c = l.caracteres[i];
        const int alto = std::max(4, int(c.height() * escala));
        p.drawImage(QRect(x, (alto_tira - alto) / 2, anchos[i], alto), trazos, c);
        x += anchos[i] + alto_letra / 4;
    }
    p.end();
    // The strip's words go back to the whole column.
    const QRect caja = l.caja();
    t.a_la_fuente = QTransform::fromTranslate(caja.x(), caja.y());
    t.a_la_fuente.scale(double(caja.width()) / ancho, double(caja.height()) / alto_tira);
    return t;
}

// A number down a post whose column broke where one or two of its characters ran into
// something beside them (a weight line's last letters): the pieces above and below, one
// over the other, are joined, and the characters missing between them are put where
// the column's spacing says they stand.
constexpr int kMaximoHuecosColumna = 2;

std::vector<std::vector<QRect>> uno_columnas(std::vector<std::vector<QRect>> piezas) {
    std::sort(piezas.begin(), piezas.end(), [](const auto& a, const auto& b) { return a.front().top() < b.front().top(); });
    for (size_t i = 0; i < piezas.size(); ++i)
        for (size_t j = i + 1; j < piezas.size(); ++j) {
            std::vector<QRect>& a = piezas[i];
            const std::vector<QRect>& b = piezas[j];
            if (a.empty() || b.empty() || (a.size() < 2 && b.size() < 2)) continue;
            const int alto = std::max(mediana_alto(a), mediana_alto(b));
            if (std::min(mediana_alto(a), mediana_alto(b)) * 4 < alto * 3) continue;
            // Copies: the gap's characters are added to `a` below, which may move its rows.
            const QRect fin = a.back();
            const QRect inicio = b.front();
            if (std::abs(fin.center().x() - inicio.center().x()) * 20 > alto * 9 || inicio.top() <= fin.bottom()) continue;
            // The spacing of the characters, from the longer piece.
            const std::vector<QRect>& larga = a.size() >= b.size() ? a : b;
            std::vector<int> pasos;
            for (size_t k = 1; k < larga.size(); ++k) pasos.push_back(larga[k].top() - larga[k - 1].top());
            std::nth_element(pasos.begin(), pasos.begin() + std::ptrdiff_t(pasos.size() / 2), pasos.end());
            const int paso = pasos[pasos.size() / 2];
            if (paso <= 0) continue;
            const int faltan = int(std::lround(double(inicio.top() - fin.top()) / paso)) - 1;
            if (faltan < 1 || faltan > kMaximoHuecosColumna) continue;
            std::vector<int> anchos;
            for (const QRect& c : larga) anchos.push_back(c.width());
            std::nth_element(anchos.begin(), anchos.begin() + std::ptrdiff_t(anchos.size() / 2), anchos.end());
            const int ancho = anchos[anchos.size() / 2];
            for (int k = 1; k <= faltan; ++k) {
                const int y = fin.top() + (inicio.top() - fin.top()) * k / (faltan + 1);
                const int x = (fin.center().x() + inicio.center().x()) / 2;
                a.push_back(QRect(x - ancho / 2, y, ancho, alto));
            }
            a.insert(a.end(), b.begin(), b.end());
            piezas[j].clear();
        }
    std::erase_if(piezas, [](const auto& p) { return p.empty(); });
    return piezas;
}

// A line's characters cut from the strokes, each at its height over the line's top and
// at least a quarter of a character from the one before; the wider gaps between words
// stay as they were.
Tira tira_apartada(const QImage& trazos, const LineaTexto& l, int alto_letra = kAltoLetraTira) {
    const double escala = double(alto_letra) / l.alto;
    const int alto_tira = kAltoTira * alto_letra / kAltoLetraTira;
    const QRect caja = l.caja();
    Tira t;
    t.tope = (alto_tira - alto_letra) / 2;
    t.pie = t.tope + alto_letra;
    int x = alto_letra / 2;
    for (size_t i = 0; i < l.caracteres.size(); ++i) {
        const QRect& c = l.caracteres[i];
        if (i > 0) x += std::max(alto_letra / 2, int((c.left() - l.caracteres[i - 1].right() - 1) * escala));
        const int y = t.tope + int((c.top() - caja.top()) * escala);
        t.en_la_tira.push_back(QRect(x, y, std::max(2, int(c.width() * escala)), std::max(4, int(c.height() * escala))));
        x += t.en_la_tira.back().width();
    }
    t.imagen = QImage(std::min(2400, x + alto_letra / 2), alto_tira, QImage::Format_Grayscale8);
    t.imagen.fill(255);
    QPainter p(&t.imagen);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    for (size_t i = 0; i < l.caracteres.size(); ++i) p.drawImage(t.en_la_tira[i], trazos, l.caracteres[i]);
    p.end();
    return t;
}

}  // namespace

QRect LineaTexto::caja() const {
    QRect c;
    for (const QRect& r : caracteres) c = c.isNull() ? r : c.united(r);
    return c;
}

std::vector<LineaTexto> lineas_de_texto(const QImage& trazos) {
    std::vector<QRect> cajas;
    for (const Mancha& m : manchas(trazos))
        if (es_caracter(m, trazos.height())) cajas.push_back(m.caja);
    std::vector<LineaTexto> lineas;
    // Columns first, one character a line down a post: a character painted beside another
    // text would be taken into that text's line.
    std::vector<bool> tomada(cajas.size(), false);
    const auto vertical = [](const QRect& a, const QRect& b) { return b.top() - a.bottom(); };
    std::vector<std::vector<QRect>> piezas;
    std::vector<std::vector<int>> indices;
    for (const std::vector<int>& c : cadenas(cajas, en_la_columna, vertical)) {
        std::vector<QRect> v;
        for (int i : c) v.push_back(cajas[size_t(i)]);
        piezas.push_back(std::move(v));
    }
    // A column's characters stand alone on their level; the digits of lines painted one
    // under the other (a door's weight lines) line up too, but each has a neighbour.
    const auto sola = [&](const QRect& c) {
        return std::none_of(cajas.begin(), cajas.end(), [&](const QRect& o) {
            return o != c && (en_la_linea(c, o) || en_la_linea(o, c));
        });
    };
    for (std::vector<QRect>& c : uno_columnas(std::move(piezas))) {
        if (c.size() < kMinimoEnColumna || std::count_if(c.begin(), c.end(), sola) * 2 < std::ptrdiff_t(c.size()))
            continue;
        for (size_t i = 0; i < cajas.size(); ++i)
            if (std::find(c.begin(), c.end(), cajas[i]) != c.end()) tomada[i] = true;
        LineaTexto l;
        l.columna = true;
        l.caracteres = std::move(c);
        l.alto = mediana_alto(l.caracteres);
        lineas.push_back(std::move(l));
    }
    std::vector<QRect> libres;
    for (size_t i = 0; i < cajas.size(); ++i)
        if (!tomada[i]) libres.push_back(cajas[i]);
    const auto horizontal = [](const QRect& a, const QRect& b) { return b.left() - a.right(); };
    for (const std::vector<int>& c : cadenas(libres, en_la_linea, horizontal)) {
        if (c.size() < kMinimoEnLinea) continue;
        LineaTexto l;
        for (int i : c) l.caracteres.push_back(libres[size_t(i)]);
        l.alto = mediana_alto(l.caracteres);
        lineas.push_back(std::move(l));
    }
    std::stable_sort(lineas.begin(), lineas.end(), [](const LineaTexto& a, const LineaTexto& b) { return a.alto > b.alto; });
    if (lineas.size() > kMaximoLineas) lineas.resize(kMaximoLineas);
    return lineas;
}

Tira tira_de(const QImage& trazos, const QImage& gris, const LineaTexto& linea) {
    return linea.columna ? tira_de_columna(trazos, linea) : tira_de_linea(gris, linea);
}

Tira otra_tira_de(const QImage& trazos, const QImage& gris, const LineaTexto& linea, OtraTira cual) {
    if (linea.columna)
        return tira_de_columna(trazos, linea, cual == OtraTira::Menor ? kAltoLetraOtraTira : kAltoLetraMayor);
    if (cual == OtraTira::Apartada) return tira_apartada(trazos, linea);
    return cual == OtraTira::Menor ? tira_de_linea(gris, linea, kAltoLetraOtraTira) : tira_de_linea(trazos, linea);
}

}  // namespace zarpel::vision
