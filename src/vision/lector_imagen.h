#pragma once
// One image in, its container numbers and plates out. A reader holds the recognition's
// loaded model: keep one per thread and read many images with it.
#include "lectura.h"
#include "reconocedor_texto.h"

#include <QImage>
#include <QString>
#include <vector>

namespace zarpel::vision {

struct ResultadoLectura {
    std::vector<Lectura> lecturas;
    QString error;  // why the image could not be read at all, for the operator
    // What each look read, its words in order as read: a number or a
    // plate read in part, or across lines the reading did not join, is still in them for
    // a match against the values the gate expects (expectativa.h).
    QStringList textos = {};
};

class LectorImagen {
public:
    explicit LectorImagen(OpcionesLectura opciones = {});
    ResultadoLectura leo(const QImage& imagen);
    ResultadoLectura leo_archivo(const QString& ruta);

private:
    OpcionesLectura opciones_;
    ReconocedorTexto reconocedor_;
};

}  // namespace zarpel::vision
