#pragma once
// Reading of the customs authority's answer ("DAERespuesta") to a trip message:
// the rows the operator sees and whether the trip was accepted.
#include <QList>
#include <QString>

namespace zarpel {

// Icons of the answers list, as indices of the main window's image list.
enum class IconoRespuesta { Ninguno = -1, Aceptado = 0, Rechazado = 1 };

struct FilaRespuesta {
    QString descripcion;     // the row's caption
    QString ayuda;           // shown beside it
    IconoRespuesta icono = IconoRespuesta::Ninguno;
    bool acepta = false;     // type "N", code "7700": the movement becomes "ING"
    qint64 movimientoDna = 0;  // the authority's movement number of an accepting answer, 0 when none
};

struct [[nodiscard]] RespuestaDna {
    bool leida = false;      // false: the answer was missing or unreadable
    QList<FilaRespuesta> filas;
};

inline const char kSinRespuestaDna[] = "No se pudo obtener respuesta desde DNA";

// The rows to show, in document order. An empty text, a text that is not XML
// or one without "Respuestas" gives the single row kSinRespuestaDna. Answers of
// type "S" give a rejection row, type "N" with code "7700" an accepting row;
// any other answer gives none.
RespuestaDna leo_respuesta_dna(const QString& texto);

}  // namespace zarpel
