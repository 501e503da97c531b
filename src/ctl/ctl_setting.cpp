#include "ctl_setting.h"

#include "auditoria_ajustes.h"
#include "db_conn.h"
#include "puesto.h"
#include "registry.h"
#include "settings.h"

#include <cstdio>

namespace {

// The exit code of a write, with the reason on the error output when nothing was stored.
int said(const zarpel::RegistryWrite& write) {
    if (write) return 0;
    std::fprintf(stderr, "%s\n", qPrintable(write.fault));
    return 1;
}

// A setting saved leaves its row in the gate database's audit trail; a database that does
// not open (its password may be the very setting being mended) does not stop the save.
std::unique_ptr<DBConn> auditoria_de_ajustes() {
    QString fallo;
    auto db = abro_auditoria_de_ajustes(AliasBases{}.zarpel, fallo);
    if (!db) std::fprintf(stderr, "aviso: el ajuste no queda en la auditoria: %s\n", qPrintable(fallo));
    return db;
}

}  // namespace

int ctl_setting(const QStringList& args) {
    const QString verb = args.value(0);
    const QString name = args.value(1);
    if (name.isEmpty() || (verb != "get" && args.size() < 3)) {
        std::fprintf(stderr, "uso: zarpelctl setting get NOMBRE | set NOMBRE VALOR | default NOMBRE VALOR [--entero]\n");
        return 2;
    }
    if (verb == "get") {
        std::printf("%s\n", qPrintable(leo_registro(name)));
        return 0;
    }
    if (verb == "default" && zarpel::registry_value_exists(zarpel::program_key(), name)) return 0;
    if (verb != "set" && verb != "default") return 2;
    const auto auditoria = auditoria_de_ajustes();
    // The workstation's switches (the tabs it shows, say) are whole numbers, not texts.
    if (args.value(3) == "--entero") {
        bool ok = false;
        const int valor = args.value(2).toInt(&ok);
        if (!ok) return 2;
        return said(salvo_registro_entero(name, valor));
    }
    return said(salvo_registro(name, args.value(2)));
}

int ctl_ini(const QStringList& args) {
    const QString verb = args.value(0);
    const QString seccion = args.value(1);
    const QString clave = args.value(2);
    const bool escribe = verb == "set" || verb == "default";
    if (seccion.isEmpty() || clave.isEmpty() || (verb != "get" && !escribe) || (escribe && args.size() < 4)) {
        std::fprintf(stderr, "uso: zarpelctl ini get SECCION CLAVE | set SECCION CLAVE VALOR | default SECCION CLAVE VALOR\n");
        return 2;
    }
    const QString actual = leo_ini(QString(), seccion, clave);
    if (verb == "get") {
        std::printf("%s\n", qPrintable(actual));
        return 0;
    }
    if (verb == "default" && !actual.isEmpty()) return 0;
    const auto auditoria = auditoria_de_ajustes();
    return said(salvo_ini(QString(), seccion, clave, args.value(3)));
}
