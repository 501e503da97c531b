/*
 * Finds a module relative to the running executable, loads it and resolves one entry, stopping at
 * the first step that fails with an operator message in `error`.
 */
#include "modulo_programa.h"

#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace zarpel {

QString ruta_modulo(const QString& archivo) {
    // The program's own folder, whatever the working folder: the module goes with the program.
    const QString propia = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
    // canonicalPath gives the executable's folder with links resolved, so /opt/z/bin/prog leads to
    // /opt/z/lib/zarpel/.
    return QDir::cleanPath(propia + QStringLiteral("/../lib/zarpel/") + archivo);
}

ModuloCargado cargo_modulo(const QString& archivo, const char* entrada, const QString& que) {
    ModuloCargado m;
    const QString ruta = ruta_modulo(archivo);
    if (!QFileInfo::exists(ruta)) {
        m.error = QStringLiteral("falta el modulo %1 %2 (reinstale el paquete zarpel)").arg(que, ruta);
        return m;
    }
    auto biblioteca = std::make_unique<QLibrary>(ruta);
    if (!biblioteca->load()) {
        m.error = QStringLiteral("no se puede cargar el modulo %1 %2: %3 (reinstale el paquete zarpel)")
                      .arg(que, ruta, biblioteca->errorString());
        return m;
    }
    // resolve looks up the exported name as written, so the module must export the entry with C
    // linkage.
    m.simbolo = biblioteca->resolve(entrada);
    if (!m.simbolo) m.error = QStringLiteral("el modulo %1 %2 no es de esta version de zarpel").arg(que, ruta);
    // The library is handed over even when the entry was not found, so callers must test `simbolo`
    // or `error`, not `biblioteca`.
    m.biblioteca = std::move(biblioteca);
    return m;
}

}  // namespace zarpel
