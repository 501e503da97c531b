#include "lector_imagen.h"

#include "imagen_acotada.h"
#include "interpretacion.h"

#include <algorithm>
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

// The strokes darker than their surroundings, dark on white, and everything else white:
// a plate's frame or a door's paint no longer tells the layout analysis that the text
// is part of a picture. The surroundings are the image blurred well beyond a stroke.
constexpr int kReduccionFondo = 16;

QImage trazos_oscuros(const QImage& gris) {
    const QImage fondo =
        gris.scaled(std::max(1, gris.width() / kReduccionFondo), std::max(1, gris.height() / kReduccionFondo),
                    Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
            .scaled(gris.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QImage trazos(gris.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gris.height(); ++y) {
        const uchar* g = gris.constScanLine(y);
        const uchar* f = fondo.constScanLine(y);
        uchar* t = trazos.scanLine(y);
        for (int x = 0; x < gris.width(); ++x) t[x] = uchar(std::clamp(255 - 2 * (int(f[x]) - int(g[x])), 0, 255));
    }
    return trazos;
}

QImage invertida(QImage gris) {
    gris.invertPixels();
    return gris;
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
    // out what two of them read.
    using Corte = ReconocedorTexto::Corte;
    const QImage oscuros = trazos_oscuros(gris);
    const QImage claros = trazos_oscuros(invertida(gris));
    const std::vector<std::pair<const QImage*, Corte>> vistas{
        {&gris, Corte::Paginas}, {&gris, Corte::Bloque}, {&gris, Corte::Disperso},
        {&oscuros, Corte::Paginas}, {&claros, Corte::Paginas}};
    std::vector<std::vector<Lectura>> pasadas;
    for (const auto& [imagen_vista, corte] : vistas) {
        std::vector<Palabra> palabras = reconocedor_.palabras(*imagen_vista, corte);
        for (Palabra& p : palabras) p.caja = a_la_imagen(p.caja, escala);
        pasadas.push_back(interpreto_palabras(palabras, opciones_));
    }
    return {combino_lecturas(pasadas), {}};
}

ResultadoLectura LectorImagen::leo_archivo(const QString& ruta) {
    const ImagenDecodificada d = leo_archivo_imagen(ruta);
    if (!d.error.isEmpty()) return {{}, d.error};
    return leo(d.imagen);
}

}  // namespace zarpel::vision
