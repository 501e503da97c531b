#include "copias_intercambio.h"

#include "codepage.h"
#include "folders.h"
#include "registry.h"
#include "settings.h"
#include "ui_seam.h"

#include <QDir>
#include <QSaveFile>

namespace zarpel {
namespace {

// The setting lives under the program's own name, without the sibling-program rule.
QString programOwnKey() { return QStringLiteral("Software\\Velmora\\") + program_name(); }

bool writeCopy(const QString& path, const QStringList& lineas) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(zarpel::ansi_lines(lineas));
    return file.commit();
}

}  // namespace

QString carpeta_intercambio() { return program_dir() + QStringLiteral("/Intercambio"); }

bool guardo_intercambio() {
    const QString name = QStringLiteral("SAVEREQUESTWS");
    try {
        if (const auto v = registry_read_int(programOwnKey(), name)) return *v == 1;
        registry_write_int(programOwnKey(), name, 0);
    } catch (const RegistryError&) {
    }
    return false;
}

void salvo_intercambio(const QString& codigo, const QString& direccion, const QStringList& lineas) {
    if (!guardo_intercambio()) return;
    const QString folder = carpeta_intercambio();
    if (!QDir().mkpath(folder)) {
        muestro_error(QStringLiteral("Se establecio guardar archivos de Intercambio y no se pudo crear ") + folder);
        return;
    }
    const QString path = folder + QLatin1Char('/') + codigo + QLatin1Char('_') + direccion + QStringLiteral(".xml");
    if (!writeCopy(path, lineas)) muestro_error(QStringLiteral("No se pudo grabar el archivo de Intercambio ") + path);
}

}  // namespace zarpel
