/*
 * Builds the registry paths the settings live under and reads and writes them through the registry
 * functions. Plain values go under program_key(), section-and-key values under iniKey(), and both
 * paths start from program_name(). That name is state shared by the whole process behind a mutex,
 * and it is read again on every call, so set_program_name() moves later reads and writes to
 * another key at once. leo_ini() asks the registry first and the INI file second, and it also
 * writes to the registry.
 */
#include "settings.h"

#include "ajuste_guardado.h"
#include "ini_archivo.h"
#include "registry.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <mutex>
#include <optional>

namespace zarpel {
namespace {

const QString kVelmora = QStringLiteral("Software\\Velmora\\");

// Guards chosenName(). It is not recursive, so nothing that holds it may call program_name() or
// set_program_name().
std::mutex& nameMutex() { static std::mutex m; return m; }
std::optional<QString>& chosenName() { static std::optional<QString> n; return n; }

QString executableName() {
    if (!QCoreApplication::instance()) return QStringLiteral("zarpel");
    // Only the last suffix is dropped: "caja.v2.exe" gives "caja.v2".
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

// Section-and-key values live under the INI file's own name, or the program's.
QString iniKey(const QString& archivo, const QString& seccion) {
    // Uses program_name(), not program_key(), so the sections of QUENDA stay apart from those of
    // TORVAL although their plain values are shared.
    const QString name = archivo.isEmpty() ? program_name() : ini_base_name(archivo);
    return kVelmora + name + QStringLiteral("\\Ini\\") + seccion;
}

QString iniFileFor(const QString& archivo) {
    return find_ini_file(archivo.isEmpty() ? program_name() + QStringLiteral(".ini") : archivo);
}

// The registry value, made empty when missing so that the key shows what the program looks for.
QString iniRegistryValue(const QString& key, const QString& clave) {
    if (auto value = registry_read_text(key, clave)) return *value;
    registry_write_text(key, clave, QString());
    return {};
}

}  // namespace

QString program_name() {
    std::lock_guard guard(nameMutex());
    return chosenName() ? *chosenName() : executableName();
}

void set_program_name(const QString& name) {
    std::lock_guard guard(nameMutex());
    if (name.isEmpty()) chosenName().reset();
    else chosenName() = name;
}

QString program_key() {
    QString name = program_name();
    // The two sibling programs share one set of plain values.
    if (name.toUpper() == QLatin1String("QUENDA")) name = QStringLiteral("TORVAL");
    return kVelmora + name;
}

QString program_own_key() { return kVelmora + program_name(); }

}  // namespace zarpel

zarpel::RegistryWrite salvo_registro(const QString& nombre, const QString& valor) {
    return zarpel::guardo_ajuste(zarpel::program_key(), nombre, nombre, valor, false);
}

zarpel::RegistryWrite salvo_registro_entero(const QString& nombre, int valor) {
    // The number is handed over as decimal text, 12 as "12".
    return zarpel::guardo_ajuste(zarpel::program_key(), nombre, nombre, QString::number(valor), true);
}

QString leo_registro(const QString& nombre) {
    return zarpel::registry_read_text(zarpel::program_key(), nombre).value_or(QString());
}

QString leo_registro_texto(const QString& nombre) {
    try {
        return leo_registro(nombre);
    } catch (const zarpel::RegistryError&) {
        return {};
    }
}

int leo_registro_entero(const QString& nombre) {
    try {
        // A missing value, a stored 0 and a failed read all answer 0, so callers cannot tell them
        // apart.
        return zarpel::registry_read_int(zarpel::program_key(), nombre).value_or(0);
    } catch (...) {
        return 0;
    }
}

// Only a stored 1 counts; a missing or unreadable value reads as 0 and answers false.
bool es_desarrollo() { return leo_registro_entero(QStringLiteral("DESA")) == 1; }

QString leo_ini(const QString& archivo, const QString& seccion, const QString& clave) {
    const QString key = zarpel::iniKey(archivo, seccion);
    const QString stored = zarpel::iniRegistryValue(key, clave);
    if (!stored.isEmpty()) return stored;
    const QString file = zarpel::iniFileFor(archivo);
    if (file.isEmpty()) return {};
    const std::optional<QString> fromFile = zarpel::read_ini_value(file, seccion, clave);
    // Nothing is copied here, so the registry value stays empty and the next call looks in the
    // file again.
    if (!fromFile) return {};
    // Copied on first use; from then on the registry value wins while it is not empty.
    zarpel::registry_write_text(key, clave, *fromFile);
    return *fromFile;
}

zarpel::RegistryWrite salvo_ini(const QString& archivo, const QString& seccion, const QString& clave,
                                const QString& valor) {
    // Uses the same key as leo_ini(), so a saved text that is not empty hides the INI file, while
    // an empty one lets the file's value back in.
    return zarpel::guardo_ajuste(zarpel::iniKey(archivo, seccion), clave, seccion + '\\' + clave, valor, false);
}
