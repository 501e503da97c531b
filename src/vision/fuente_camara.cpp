#include "fuente_camara.h"

#include "fuente_dispositivo.h"
#include "https_client.h"
#include "motivo_intercambio.h"
#include "imagen_acotada.h"
#include "settings.h"

#include <QDateTime>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>

namespace zarpel::vision {
namespace {

// A camera on the gate's own network answers within a second or two; one that has not
// said anything in this long is off or unplugged, and the operator should hear so soon.
constexpr int kEsperaCamaraMs = 10000;

// A snapshot address often carries the camera's user and password, in the address or in
// its query ("?usr=admin&pwd=..."): what the operator reads keeps the user and the path,
// enough to tell the camera, and drops the rest.
QString direccion_visible(const QString& direccion) {
    const QUrl url(direccion);
    if (url.isValid() && !url.host().isEmpty())
        return url.adjusted(QUrl::RemovePassword | QUrl::RemoveQuery | QUrl::RemoveFragment).toDisplayString();
    // Unparsed: whatever stands between "//" and the last "@" of the authority may be a password.
    QString visible = direccion.section('?', 0, 0).section('#', 0, 0);
    const int inicio = visible.indexOf("//") + 2;
    const int fin = visible.indexOf('/', inicio);
    const int arroba = visible.lastIndexOf('@', fin < 0 ? -1 : fin);
    if (inicio >= 2 && arroba >= inicio) {
        const QString usuario = visible.mid(inicio, arroba - inicio).section(':', 0, 0);
        visible.replace(inicio, arroba - inicio, usuario);
    }
    return visible;
}

bool es_imagen(const QString& nombre) {
    for (const char* extension : {".jpg", ".jpeg", ".png", ".bmp"})
        if (nombre.endsWith(QLatin1String(extension), Qt::CaseInsensitive)) return true;
    return false;
}

Instantanea de_archivo(const QString& ruta) {
    ImagenDecodificada d = leo_archivo_imagen(ruta);
    return {std::move(d.imagen), ruta, std::move(d.error)};
}

// The camera keeps dropping stills, so the folder may hold thousands: one pass over the
// names, looking at the modification time of the images only, and one file read.
Instantanea de_carpeta(const QString& carpeta) {
    const QFileInfo info(carpeta);
    if (!info.exists()) return {{}, carpeta, QString("No existe la carpeta de la camara %1").arg(carpeta)};
    if (!info.isDir())
        return {{}, carpeta,
                QString("%1 no es una carpeta: no se puede tomar de ahi la imagen de la camara").arg(carpeta)};
    // An unreadable folder lists as an empty one; the operator must hear the real cause.
    if (!info.isReadable() || !info.isExecutable())
        return {{}, carpeta, QString("No se puede leer la carpeta de la camara %1: falta permiso").arg(carpeta)};

    QString elegida;
    QString nombreElegida;
    QDateTime horaElegida;
    // Hidden files stay out (QDir::Hidden is not asked): a camera or a copy tool writes
    // there first and renames when the still is whole.
    QDirIterator it(carpeta, QDir::Files | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        const QFileInfo archivo = it.nextFileInfo();
        const QString nombre = archivo.fileName();
        if (!es_imagen(nombre)) continue;
        // Just created, nothing written yet; a file that went away since the listing has
        // no size either.
        if (archivo.size() <= 0) continue;
        const QDateTime hora = archivo.lastModified();
        // The same moment: the later name, as cameras number their stills in order.
        if (elegida.isEmpty() || hora > horaElegida || (hora == horaElegida && nombre > nombreElegida)) {
            elegida = archivo.filePath();
            nombreElegida = nombre;
            horaElegida = hora;
        }
    }
    if (elegida.isEmpty())
        return {{}, carpeta,
                QString("La carpeta de la camara %1 no tiene ninguna imagen (JPEG, PNG o BMP)").arg(carpeta)};
    // The newest one only, even when it does not decode: an older still would show the
    // truck before this one at the gate.
    return de_archivo(elegida);
}

// Whole seconds as the operator counts them; under one, its tenths ("0,3").
QString segundos(qint64 ms) {
    const qint64 decimas = std::max<qint64>(1, (ms + 50) / 100);
    if (decimas >= 10) return QString::number((ms + 500) / 1000);
    return QString("0,%1").arg(decimas);
}

Instantanea de_camara_ip(const QString& direccion) {
    const QString visible = direccion_visible(direccion);
    THttpsClient cliente;
    cliente.Paso = QStringLiteral("Pidiendo la imagen a la camara");
    cliente.Cancelable = true;
    cliente.SocketTimeout = kEsperaCamaraMs;
    // Whatever answers at the address could send without end: no more than a still may hold.
    cliente.MaxResponseBytes = kMaximoBytesImagen;
    QElapsedTimer reloj;
    reloj.start();
    cliente.Get(direccion);
    const qint64 esperado = reloj.elapsed();
    if (cliente.Cancelado()) return {{}, visible, QString("Se dejo de esperar la imagen de la camara %1").arg(visible)};
    if (cliente.ResponseTooLarge())
        return {{}, visible,
                QString("La imagen de la camara %1 pesa mas de %2 MB: es demasiado grande para leerla")
                    .arg(visible)
                    .arg(kMaximoBytesImagen / (1024 * 1024))};
    // No answer at all (nothing listening, silence, a still cut halfway): no status to
    // name, only how long it was waited for.
    // A request that never reached the camera also says why, for the technician.
    if (!cliente.Answered()) {
        QString texto = QString("La camara %1 no respondio en %2 s: revise la direccion y que la camara este encendida")
                            .arg(visible, segundos(esperado));
        if (!cliente.Envio().enviado()) texto += " (" + zarpel::causa_intercambio(direccion, cliente.Envio()) + ")";
        return {{}, visible, texto};
    }
    switch (cliente.httpRes) {
    case 200: break;
    case 404:
        return {{}, visible, QString("La camara %1 no tiene esa imagen (respuesta 404): revise la direccion").arg(visible)};
    case 401:
    case 403:
        return {{}, visible,
                QString("La camara %1 no acepta el usuario y la clave de la direccion (respuesta %2)")
                    .arg(visible)
                    .arg(cliente.httpRes)};
    default:
        return {{}, visible,
                QString("La camara %1 respondio %2 en lugar de la imagen").arg(visible).arg(cliente.httpRes)};
    }
    ImagenDecodificada d = decodifico_imagen(cliente.ResponseBytes(), "de la camara " + visible);
    return {std::move(d.imagen), visible, std::move(d.error)};
}

}  // namespace

FuenteCamara fuente_de(const QString& texto) {
    const QString t = texto.trimmed();
    if (t.isEmpty()) return {};
    if (t.startsWith("http://", Qt::CaseInsensitive) || t.startsWith("https://", Qt::CaseInsensitive))
        return {TipoFuente::Http, t};
    if (t.startsWith("video:")) return {TipoFuente::Dispositivo, t.mid(6).trimmed()};
    if (t.startsWith("/dev/video")) return {TipoFuente::Dispositivo, t};
    const QFileInfo info(t);
    if (info.isDir() || (!info.exists() && t.endsWith('/'))) return {TipoFuente::Carpeta, t};
    return {TipoFuente::Archivo, t};
}

FuenteCamara fuente_configurada() { return fuente_de(leo_registro_texto(QString::fromLatin1(kSettingCamara))); }

Instantanea tomo_instantanea(const FuenteCamara& fuente) {
    switch (fuente.tipo) {
    case TipoFuente::Archivo: return de_archivo(fuente.direccion);
    case TipoFuente::Carpeta: return de_carpeta(fuente.direccion);
    case TipoFuente::Http: return de_camara_ip(fuente.direccion);
    case TipoFuente::Dispositivo: return tomo_de_dispositivo(fuente.direccion);
    case TipoFuente::Ninguna: break;
    }
    return {{}, {}, QString("No hay camara configurada en el puesto (CAMARA)")};
}

}  // namespace zarpel::vision
