/*
 * Loads the recognition library at most once per process and makes a new recognition object from
 * it for each caller. The first caller attempts the load under a lock on the shared state; the
 * outcome, a factory function or an error text, stays there for later callers. A failed load is
 * not tried again until the program restarts.
 */
#include "modulo_lectura.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

#include <memory>

namespace zarpel::vision {
namespace {

constexpr const char* kNombreModulo = "libzarpel_lectura.so";

// The program's own folder, whatever the working folder: the module goes with the program.
QString ruta_modulo() {
    // The link leads to the running executable, so a program in /opt/z/bin looks in
    // /opt/z/lib/zarpel.
    const QString propia = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    return QDir::cleanPath(propia + QStringLiteral("/../lib/zarpel/") + QLatin1String(kNombreModulo));
}

struct Modulo {
    QMutex cerrojo;
    bool intentado = false;
    // Kept for the whole run and never unloaded (a QLibrary going away leaves its library
    // loaded): the recognitions made keep pointing into it.
    std::unique_ptr<QLibrary> biblioteca;
    FabricaMotor fabrica = nullptr;
    QString error;
};

Modulo& modulo() {
    static Modulo m;
    return m;
}

// The caller must hold cerrojo, since this writes the shared state.
void cargo(Modulo& m) {
    // Set before the early returns, so that a failed attempt counts too.
    m.intentado = true;
    const QString ruta = ruta_modulo();
    if (!QFileInfo::exists(ruta)) {
        m.error = QString("No se puede leer la imagen: falta el modulo de lectura %1 (reinstale el paquete zarpel)")
                      .arg(ruta);
        return;
    }
    auto biblioteca = std::make_unique<QLibrary>(ruta);
    if (!biblioteca->load()) {
        m.error = QString("No se puede cargar el modulo de lectura %1: %2 (falta la biblioteca Tesseract, paquete "
                          "libtesseract5)")
                      .arg(ruta, biblioteca->errorString());
        return;
    }
    m.fabrica = reinterpret_cast<FabricaMotor>(biblioteca->resolve(kFabricaMotor));
    m.biblioteca = std::move(biblioteca);
    if (!m.fabrica) m.error = QString("El modulo de lectura %1 no es de esta version de zarpel").arg(ruta);
}

}  // namespace

MotorCargado cargo_motor() {
    Modulo& m = modulo();
    FabricaMotor fabrica = nullptr;
    {
        QMutexLocker bloqueo(&m.cerrojo);
        if (!m.intentado) cargo(m);
        if (!m.fabrica) return {nullptr, m.error};
        // Copied out so that the factory runs after the lock is released and one caller's slow
        // start does not hold up the others.
        fabrica = m.fabrica;
    }
    std::unique_ptr<MotorLectura> motor(fabrica());
    if (!motor) return {nullptr, QString("No se puede iniciar el reconocimiento de texto")};
    QString error = motor->error();
    if (!error.isEmpty()) return {nullptr, error};
    return {std::move(motor), {}};
}

// Asking does not start a load; after a failed one the answer stays false.
bool modulo_cargado() {
    Modulo& m = modulo();
    QMutexLocker bloqueo(&m.cerrojo);
    return m.fabrica != nullptr;
}

}  // namespace zarpel::vision
