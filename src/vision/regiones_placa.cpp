#include "regiones_placa.h"

#include <algorithm>
#include <array>
#include <utility>

namespace zarpel::vision {
namespace {

// A plate is a bright rectangle of a plate's proportions (the Mercosur band above it is
// dark and leaves the white part below as one) with dark characters inside: a door's
// text, its weight lines or a grille's slats are none. The bright parts of the picture at
// two levels (the picture's own split between dark and bright, and halfway from it to
// the brightest), each blot whose box it fills mostly (the characters are holes in it)
// and whose sides stand as a plate's, seen straight or turned up to some 40 degrees.
constexpr int kAnchoAnalisisPlacas = 640;
constexpr double kProporcionMinima = 1.6, kProporcionMaxima = 6.5;
constexpr double kRellenoMinimo = 0.5, kRellenoMaximo = 0.97;
constexpr int kHuecoPlaca = 5;  // pixels of the reduced picture

// A plate holds one line of characters (a Mercosur plate's band, with its own, lies
// outside its white part); a sign with weight lines, a notice or a door's lettering on a
// bright ground hold several. The rows of the rectangle's inside with dark pixels make
// bands; a second band near as tall as the tallest is a second line (screws, a frame's
// inner edge or a sticker's line are far smaller).
constexpr double kFilaConTexto = 0.02;
constexpr double kOtraLinea = 0.4;

bool una_sola_linea(const QImage& gris, int umbral, const QRect& r) {
    const int mx = r.width() / 10, my = r.height() / 10;
    const int x1 = r.left() + mx, x2 = r.right() - mx;
    if (x2 <= x1) return true;
    std::vector<int> bandas;
    int corrida = 0, hueco = 0;
    for (int y = r.top() + my; y <= r.bottom() - my; ++y) {
        const uchar* g = gris.constScanLine(y);
        int oscuros = 0;
        for (int x = x1; x <= x2; ++x) oscuros += g[x] <= umbral;
        if (oscuros >= kFilaConTexto * (x2 - x1 + 1)) {
            corrida += 1 + (corrida > 0 ? hueco : 0);
            hueco = 0;
        } else if (corrida > 0 && ++hueco > 1) {
            bandas.push_back(corrida);
            corrida = hueco = 0;
        }
    }
    if (corrida > 0) bandas.push_back(corrida);
    if (bandas.size() < 2) return true;
    const int mayor = *std::max_element(bandas.begin(), bandas.end());
    return std::count_if(bandas.begin(), bandas.end(), [&](int b) { return b >= mayor * kOtraLinea; }) < 2;
}

}  // namespace

int umbral_otsu(const std::array<int, 256>& cuantos, qint64 total) {
    double suma = 0;
    for (int i = 0; i < 256; ++i) suma += double(i) * cuantos[size_t(i)];
    double suma_fondo = 0, mejor = -1;
    qint64 fondo = 0;
    int umbral = 128;
    for (int t = 0; t < 256; ++t) {
        fondo += cuantos[size_t(t)];
        if (fondo == 0) continue;
        const qint64 frente = total - fondo;
        if (frente == 0) break;
        suma_fondo += double(t) * cuantos[size_t(t)];
        const double mf = suma_fondo / double(fondo), mt = (suma - suma_fondo) / double(frente);
        const double entre = double(fondo) * double(frente) * (mf - mt) * (mf - mt);
        if (entre > mejor) mejor = entre, umbral = t;
    }
    return umbral;
}

std::vector<QRectF> regiones_de_placa(const QImage& gris) {
    const double k = gris.width() > kAnchoAnalisisPlacas ? double(kAnchoAnalisisPlacas) / gris.width() : 1.0;
    const QImage chica = k == 1.0 ? gris
                                  : gris.scaled(int(gris.width() * k), int(gris.height() * k), Qt::IgnoreAspectRatio,
                                                Qt::SmoothTransformation);
    const int w = chica.width(), h = chica.height();
    std::array<int, 256> cuantos{};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) ++cuantos[chica.constScanLine(y)[x]];
    const int otsu = umbral_otsu(cuantos, qint64(w) * h);
    int brillo = 255;
    for (qint64 suma = 0; brillo > 0 && (suma += cuantos[size_t(brillo)]) < qint64(w) * h / 200;) --brillo;
    std::vector<QRectF> regiones;
    std::vector<int> marca(size_t(w) * size_t(h));
    std::vector<uchar> claro(size_t(w) * size_t(h));
    std::vector<uchar> sin_erosion;
    for (const auto& [umbral, erosion] : {std::pair{otsu, 0}, {otsu, 1}, {(otsu + brillo) / 2, 0}, {(otsu + brillo) / 2, 1}}) {
        std::fill(marca.begin(), marca.end(), 0);
        // Bright, with a thin dark gap closed across (a bar or a strap in front of the
        // plate, a screw): the plate stays one.
        for (int y = 0; y < h; ++y) {
            const uchar* g = chica.constScanLine(y);
            uchar* c = claro.data() + size_t(y) * size_t(w);
            for (int x = 0; x < w; ++x) c[x] = g[x] > umbral;
            for (int x = 0, ultimo = -100; x < w && erosion == 0; ++x) {
                if (!c[x]) continue;
                if (x - ultimo > 1 && x - ultimo <= kHuecoPlaca + 1 && ultimo >= 0) std::fill(c + ultimo + 1, c + x, uchar(1));
                ultimo = x;
            }
        }
        // A plate laid on a bright bumper or cab joins it where the frame's sides were
        // closed across, or through a frame the picture lost: without the closing, and a
        // pixel's worth of the bright parts taken off all round, the join is cut.
        if (erosion > 0) {
            sin_erosion = claro;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    const size_t i = size_t(y) * size_t(w) + size_t(x);
                    if (!sin_erosion[i]) continue;
                    const bool borde = x == 0 || y == 0 || x == w - 1 || y == h - 1 || !sin_erosion[i - 1] ||
                                       !sin_erosion[i + 1] || !sin_erosion[i - size_t(w)] || !sin_erosion[i + size_t(w)];
                    if (borde) claro[i] = 0;
                }
        }
        int etiqueta = 0;
        std::vector<int> pila;
        for (int y0 = 0; y0 < h; ++y0)
            for (int x0 = 0; x0 < w; ++x0) {
                if (marca[size_t(y0) * size_t(w) + size_t(x0)] || !claro[size_t(y0) * size_t(w) + size_t(x0)]) continue;
                ++etiqueta;
                int n = 0, x1 = x0, x2 = x0, y1 = y0, y2 = y0;
                pila.assign(1, y0 * w + x0);
                marca[size_t(y0) * size_t(w) + size_t(x0)] = etiqueta;
                while (!pila.empty()) {
                    const int i = pila.back();
                    pila.pop_back();
                    const int x = i % w, y = i / w;
                    // The share of the box filled counts the bright pixels as they were.
                    n += chica.constScanLine(y)[x] > umbral;
                    x1 = std::min(x1, x), x2 = std::max(x2, x), y1 = std::min(y1, y), y2 = std::max(y2, y);
                    for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                        const size_t j = size_t(ny) * size_t(w) + size_t(nx);
                        if (marca[j] || !claro[j]) continue;
                        marca[j] = etiqueta;
                        pila.push_back(ny * w + nx);
                    }
                }
                const int ancho = x2 - x1 + 1, alto = y2 - y1 + 1;
                const double proporcion = double(ancho) / alto, relleno = double(n) / (double(ancho) * alto);
                if (alto < 6 || alto > h / 3 || ancho > w / 2 || proporcion < kProporcionMinima ||
                    proporcion > kProporcionMaxima || relleno < kRellenoMinimo || relleno > kRellenoMaximo ||
                    !una_sola_linea(chica, umbral, QRect(x1, y1, ancho, alto)))
                    continue;
                regiones.emplace_back((x1 - erosion) / k, (y1 - erosion) / k, (ancho + 2 * erosion) / k,
                                      (alto + 2 * erosion) / k);
            }
    }
    return regiones;
}

bool en_una_placa(const QRect& caja, const std::vector<QRectF>& regiones) {
    return std::any_of(regiones.begin(), regiones.end(), [&](const QRectF& r) {
        const QRectF holgada = r.adjusted(-r.width() * 0.08, -r.height() * 0.15, r.width() * 0.08, r.height() * 0.15);
        return holgada.contains(QRectF(caja)) && caja.height() >= r.height() * 0.25 && caja.width() >= r.width() * 0.35;
    });
}

}  // namespace zarpel::vision
