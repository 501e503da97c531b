#include "ctl_setting.h"

#include "registry.h"
#include "settings.h"

#include <cstdio>

int ctl_setting(const QStringList& args) {
    const QString verb = args.value(0);
    const QString name = args.value(1);
    if (name.isEmpty() || (verb != "get" && args.size() < 3)) {
        std::fprintf(stderr, "uso: zarpelctl setting get NOMBRE | set NOMBRE VALOR | default NOMBRE VALOR\n");
        return 2;
    }
    if (verb == "get") {
        std::printf("%s\n", qPrintable(leo_registro(name)));
        return 0;
    }
    if (verb == "default" && zarpel::registry_value_exists(zarpel::program_key(), name)) return 0;
    if (verb != "set" && verb != "default") return 2;
    return zarpel::registry_write_text(zarpel::program_key(), name, args.value(2)) ? 0 : 1;
}
