/*
 * Builds the trip message as a list of lines, a fixed envelope around the caller's movement, and
 * joins such lists into one text.
 */
#include "mensaje_viaje.h"

#include "dae_namespace.h"
#include "texto.h"

namespace zarpel {

QStringList armo_mensaje_viaje(const QString& rut, const QDateTime& momento, const QStringList& cuerpoMovimiento) {
    QStringList l;
    l << QStringLiteral("<DAE xmlns=\"") + QLatin1String(kDaeNamespace) + QStringLiteral("\">");
    l << QStringLiteral("<TipoDocumento>4</TipoDocumento>");
    l << xml_element(QStringLiteral("IdDocumento"), rut);
    l << QStringLiteral("<FechaHoraDocumentoElectronico>") + momento.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) +
             QStringLiteral("</FechaHoraDocumentoElectronico>");
    l << QStringLiteral("<CodigoIntercambio>VIAJES</CodigoIntercambio>");
    l << QStringLiteral("<Objeto>");
    l << QStringLiteral("<Movimientos>");
    // Appends the body line by line; an empty body leaves Movimientos with no content.
    l << cuerpoMovimiento;
    l << QStringLiteral("</Movimientos>");
    l << QStringLiteral("</Objeto>");
    l << QStringLiteral("</DAE>");
    return l;
}

// The last line gets no CR LF: three lines give two separators.
QString texto_mensaje(const QStringList& lineas) { return lineas.join(QStringLiteral("\r\n")); }

}  // namespace zarpel
