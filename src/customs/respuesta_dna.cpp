/*
 * Turns the authority's XML answer into the rows of the answers list. The text is parsed under
 * size and depth limits, then each child of "Respuestas" is offered to a classifier that makes a
 * row or declines. Failures before that point share one path, which gives a single explanatory row
 * and leaves the result marked as not read. An answer that was read may therefore have no rows at
 * all, and callers tell the cases apart by the flag, not by the row count.
 */
#include "respuesta_dna.h"

#include "texto.h"
#include "xml_acotado.h"
#include "xml_nodos.h"

#include <QDomDocument>
#include <optional>

namespace zarpel {
namespace {

// An answer is a few rows of text; a megabyte is far beyond any.
constexpr LimitesXml kLimitesDna{1024 * 1024, kMaxProfundidadRespuesta};

// The authority's number from the answer's "MOVIMIENTO" reference; the last one wins.
qint64 movementNumber(const QDomElement& answer) {
    qint64 number = 0;
    const QDomElement refs = answer.firstChildElement(QStringLiteral("Referencias"));
    // Without "Referencias" the element is null, its first child is null too, and the loop ends at
    // once with 0. Children are taken whatever their tag name.
    for (QDomElement ref = refs.firstChildElement(); !ref.isNull(); ref = ref.nextSiblingElement()) {
        if (doy_texto_nodo(ref, QStringLiteral("Codigo")).toUpper() != QLatin1String("MOVIMIENTO")) continue;
        number = leading_integer(doy_texto_nodo(ref, QStringLiteral("Valor")));
    }
    return number;
}

// Type and code are compared exactly as they come, case included, unlike the reference code, which
// is upper-cased first. A type "S" rejects whatever its code, while "N" needs "7700": "N" with
// "7701" gives no row.
std::optional<FilaRespuesta> rowFor(const QDomElement& answer) {
    const QString tipo = doy_texto_nodo(answer, QStringLiteral("Tipo"));
    const QString codigo = doy_texto_nodo(answer, QStringLiteral("Codigo"));
    FilaRespuesta row;
    row.descripcion = doy_texto_nodo(answer, QStringLiteral("Descripcion"));
    row.ayuda = doy_texto_nodo(answer, QStringLiteral("Ayuda"));
    if (tipo == QLatin1String("S")) {
        row.icono = IconoRespuesta::Rechazado;
        return row;
    }
    if (tipo == QLatin1String("N") && codigo == QLatin1String("7700")) {
        row.icono = IconoRespuesta::Aceptado;
        row.acepta = true;
        // Stays 0 when the acceptance carries no "MOVIMIENTO" reference; the row still accepts.
        row.movimientoDna = movementNumber(answer);
        return row;
    }
    return std::nullopt;
}

// `why`, shown beside the row, says why an answer that came was not read.
RespuestaDna unreadable(const QString& why = {}) {
    RespuestaDna r;
    FilaRespuesta row;
    row.descripcion = QString::fromLatin1(kSinRespuestaDna);
    row.ayuda = why;
    r.filas << row;
    return r;
}

}  // namespace

RespuestaDna leo_respuesta_dna(const QString& texto) {
    QDomDocument doc;
    // An empty text gets the row without a reason, since nothing came that could be explained; a
    // text the reader turned down carries the reader's own reason.
    if (texto.trimmed().isEmpty()) return unreadable();
    const LecturaXml xml = leo_xml_acotado(doc, texto, kLimitesDna, QStringLiteral("La respuesta de DNA"));
    if (xml.estado != LecturaXml::Leido) return unreadable(xml.motivo);
    const QDomElement respuestas = doc.documentElement().firstChildElement(QStringLiteral("Respuestas"));
    if (respuestas.isNull()) return unreadable();
    RespuestaDna r;
    // Set before the rows are looked at: an answer with no recognised row still counts as read.
    r.leida = true;
    for (QDomElement answer = respuestas.firstChildElement(); !answer.isNull(); answer = answer.nextSiblingElement())
        if (auto row = rowFor(answer)) r.filas << *row;
    return r;
}

}  // namespace zarpel
