/*
 * Refuses oversized or too deeply nested XML before any DOM tree is built from it. The checks run
 * from cheapest to dearest: the length, then a streaming pass over the nesting, then the DOM
 * parse, so doc is left untouched when a limit is exceeded.
 */
#include "xml_acotado.h"

#include <QXmlStreamReader>

namespace {

// The deepest element nesting, stopping as soon as it passes `limite`. A text that is
// not well-formed stops the count where it breaks: the DOM reader then refuses it.
int profundidad(const QString& texto, int limite) {
    QXmlStreamReader reader(texto);
    int depth = 0;
    int deepest = 0;
    // Stops one level past the limit: with limite 32 the result is at most 33, enough for the
    // caller's comparison without reading the rest.
    while (!reader.atEnd() && deepest <= limite) {
        switch (reader.readNext()) {
        // The root counts as 1, so "<a><b/></a>" gives 2.
        case QXmlStreamReader::StartElement: deepest = qMax(deepest, ++depth); break;
        case QXmlStreamReader::EndElement: --depth; break;
        default: break;
        }
    }
    return deepest;
}

}  // namespace

LecturaXml leo_xml_acotado(QDomDocument& doc, const QString& texto, const LimitesXml& limites,
                           const QString& fuente) {
    if (texto.size() > limites.maxCaracteres)
        return {LecturaXml::Excede, QStringLiteral("%1 tiene %2 caracteres, mas de los %3 que puede tener una "
                                                   "respuesta real: no se lee")
                                        .arg(fuente)
                                        .arg(texto.size())
                                        .arg(limites.maxCaracteres)};
    if (profundidad(texto, limites.maxProfundidad) > limites.maxProfundidad)
        return {LecturaXml::Excede, QStringLiteral("%1 anida elementos a mas de %2 niveles, mas de los que puede "
                                                   "tener una respuesta real: no se lee")
                                        .arg(fuente)
                                        .arg(limites.maxProfundidad)};
    // Malformed text ends up here with an empty motivo.
    if (!doc.setContent(texto)) return {LecturaXml::NoEsXml, {}};
    return {LecturaXml::Leido, {}};
}
