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
    std::vector<std::vector<Lectura>> pasadas;
    for (const auto corte : {ReconocedorTexto::Corte::Paginas, ReconocedorTexto::Corte::Bloque,
                             ReconocedorTexto::Corte::Disperso}) {
        std::vector<Palabra> palabras = reconocedor_.palabras(gris, corte);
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
