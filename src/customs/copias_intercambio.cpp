/*
 * Keeps copies of the exchanged messages in a folder under the program's own. The setting is
 * consulted at each save, so with copies off no folder or file is made.
 */
#include "copias_intercambio.h"

#include "codepage.h"
#include "folders.h"
#include "registry.h"
#include "settings.h"

#include <QDir>
#include <QSaveFile>

namespace zarpel {
namespace {

// QSaveFile writes to a temporary file and replaces the old copy at commit, which also reports
// earlier write errors; on failure the previous copy stays.
bool writeCopy(const QString& path, const QStringList& lineas) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(zarpel::ansi_lines(lineas));
    return file.commit();
}

}  // namespace

QString carpeta_intercambio() { return program_dir() + QStringLiteral("/Intercambio"); }

bool guardo_intercambio() { return registry_int_or_make(program_own_key(), QStringLiteral("SAVEREQUESTWS")) == 1; }

QString salvo_intercambio(const QString& codigo, const QString& direccion, const QStringList& lineas) {
    if (!guardo_intercambio()) return {};
    const QString folder = carpeta_intercambio();
    if (!QDir().mkpath(folder))
        return QStringLiteral("Se establecio guardar archivos de Intercambio y no se pudo crear ") + folder;
    // Code "A1" and direction "x" give "A1_x.xml"; saving the same pair again replaces it.
    const QString path = folder + QLatin1Char('/') + codigo + QLatin1Char('_') + direccion + QStringLiteral(".xml");
    if (!writeCopy(path, lineas)) return QStringLiteral("No se pudo grabar el archivo de Intercambio ") + path;
    return {};
}

}  // namespace zarpel
