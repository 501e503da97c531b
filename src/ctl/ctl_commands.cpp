#include "ctl_commands.h"

#include "ctl_check.h"
#include "ctl_setting.h"

namespace ctl {
std::map<QString, Command> commands() {
    return {
        {"setting", {ctl_setting, "lee o escribe un valor de texto de la configuracion del programa"}},
        {"check", {ctl_check, "abre cada origen de datos y muestra el motor y la actualizacion"}},
    };
}
}  // namespace ctl
