/*
 * Gets a still from a local video device through a separately loaded module, or, when built
 * without video support, answers every request with an error. The load result is kept for the
 * whole process and shared by the request for a still and the query about the module.
 */
#include "fuente_dispositivo.h"

#if ZARPEL_CON_VIDEO
#include "espera.h"
#include "modulo_programa.h"
#include "modulo_video.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#endif

namespace zarpel::vision {
namespace {

QString nombre_del_dispositivo(const QString& dispositivo) {
    return dispositivo.isEmpty() ? QStringLiteral("la camara de video del puesto")
                                 : QStringLiteral("la camara de video \"%1\"").arg(dispositivo);
}

#if ZARPEL_CON_VIDEO

struct ModuloVideo {
    QMutex cerrojo;
    // Set before the load and never cleared, so a failed load is not tried again: later calls
    // report the error kept in `cargado`.
    bool intentado = false;
    ModuloCargado cargado;
};

ModuloVideo& modulo_video() {
    static ModuloVideo m;
    return m;
}

#endif

}  // namespace

#if ZARPEL_CON_VIDEO

// Qt Multimedia is in the video module, loaded here the first time: the window starts without it.
Instantanea tomo_de_dispositivo(const QString& dispositivo) {
    ModuloVideo& m = modulo_video();
    TomaVideo toma = nullptr;
    {
        // Covers the load and the entry call, but not the wait for the frame, so
        // modulo_video_cargado is not held up by a slow camera.
        QMutexLocker bloqueo(&m.cerrojo);
        if (!m.intentado) {
            m.intentado = true;
            m.cargado = cargo_modulo(QStringLiteral("libzarpel_video.so"), kEntradaVideo, QStringLiteral("de video"));
        }
        if (m.cargado.simbolo) toma = reinterpret_cast<EntradaVideo>(m.cargado.simbolo)();
    }
    if (!toma) {
        // Read without the lock: `cargado` no longer changes once the block above has run.
        const QString error = m.cargado.error.isEmpty() ? QStringLiteral("el modulo de video no responde") : m.cargado.error;
        return {{}, dispositivo.isEmpty() ? nombre_del_dispositivo(dispositivo) : dispositivo,
                QStringLiteral("No se puede tomar una imagen de %1: %2").arg(nombre_del_dispositivo(dispositivo), error)};
    }
    // The module waits through this program's runner, which it has no copy of.
    return toma(dispositivo, [](const Espera& e, const Trabajo& t) { espero(e, t); });
}

// Loads nothing itself: false before the first still is asked for, and after a failed load.
bool modulo_video_cargado() {
    ModuloVideo& m = modulo_video();
    QMutexLocker bloqueo(&m.cerrojo);
    return m.cargado.simbolo != nullptr;
}

#else

Instantanea tomo_de_dispositivo(const QString& dispositivo) {
    const QString nombre = nombre_del_dispositivo(dispositivo);
    return {{}, dispositivo.isEmpty() ? nombre : dispositivo,
            QStringLiteral("No se puede tomar una imagen de %1: este puesto no tiene soporte de video").arg(nombre)};
}

bool modulo_video_cargado() { return false; }

#endif

}  // namespace zarpel::vision
