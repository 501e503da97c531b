/*
 * Turns the comma-separated plate forms of the settings into reading options, keeping their order
 * because the plate matching prefers the earlier form on a tie.
 */
#include "opciones_lectura.h"

#include "settings.h"

#include <QRegularExpression>

namespace zarpel::vision {

OpcionesLeidas formas_matricula(const QString& texto) {
    static const QRegularExpression forma("^[A9]{4,10}$");
    OpcionesLeidas leidas;
    QStringList formas;
    for (const QString& parte : texto.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString f = parte.trimmed().toUpper();
        // Lower case passes, already raised; a blank between commas does not, as only empty parts
        // are skipped.
        if (!forma.match(f).hasMatch()) {
            leidas.error = QString("La forma de matricula \"%1\" no es valida: use A para cada letra y 9 para "
                                   "cada digito (por ejemplo AAA9999)")
                               .arg(parte.trimmed());
            // Leaves before any form is stored, so one bad form discards the good ones too.
            return leidas;
        }
        if (!formas.contains(f)) formas << f;
    }
    if (!formas.isEmpty()) leidas.opciones.formasMatricula = formas;
    return leidas;
}

OpcionesLeidas opciones_configuradas() {
    return formas_matricula(leo_registro_texto(QString::fromLatin1(kSettingFormasMatricula)));
}

}  // namespace zarpel::vision
