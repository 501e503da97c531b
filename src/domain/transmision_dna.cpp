/*
 * Words what a DUA movement still lacks from customs, judging by its document type, customs number
 * and sending time.
 */
#include "transmision_dna.h"

#include "codigos.h"

#include <QDate>
#include <QDateTime>

QString viaje_pendiente(int tipoDocumento, int numeroDna, TDateTime envioDna) {
    if (tipoDocumento != TIPO_DUA || numeroDna > 0) return {};
    // Without a valid sending time the trip counts as never sent.
    if (!zarpel::fecha_valida(envioDna)) return QStringLiteral("Pendiente de transmitir");
    const QDateTime cuando = zarpel::to_qdatetime(envioDna);
    const QString dia = cuando.date() == QDate::currentDate() ? QString() : " el " + cuando.toString("dd/MM/yyyy");
    return "Enviado a DNA" + dia + " a las " + cuando.toString("HH:mm") + " sin respuesta";
}
