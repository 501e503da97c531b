#include "fuente_dispositivo.h"

namespace zarpel::vision {

Instantanea tomo_de_dispositivo(const QString& dispositivo) {
    const QString nombre = dispositivo.isEmpty() ? QStringLiteral("la camara de video del puesto") : dispositivo;
    return {{}, nombre, QString("No se puede tomar una imagen de %1: este puesto no tiene soporte de video").arg(nombre)};
}

}  // namespace zarpel::vision
