#include "interpretacion_matricula.h"

#include "caracteres_parecidos.h"

namespace zarpel::vision {
namespace {

// Beyond this many look-alike changes the text is more likely something else painted
// there than a plate the recognition misread.
constexpr int kMaximoCorreccionesMatricula = 2;

}  // namespace

std::optional<Lectura> como_matricula(const QString& caracteres, const QStringList& formas) {
    std::optional<Lectura> mejor;
    for (const QString& forma : formas) {
        if (caracteres.size() != forma.size()) continue;
        int correcciones = 0;
        const auto placa = por_posicion(caracteres, forma, kMaximoCorreccionesMatricula, correcciones);
        if (!placa || (mejor && mejor->correcciones <= correcciones)) continue;
        Lectura l;
        l.clase = ClaseLectura::Matricula;
        l.texto = *placa;
        l.correcciones = correcciones;
        mejor = l;
    }
    return mejor;
}

}  // namespace zarpel::vision
