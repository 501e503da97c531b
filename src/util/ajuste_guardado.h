#pragma once
// The settings the program saves can be recorded where the workstation keeps its audit
// trail: whoever keeps it installs a keeper, which each save of a setting goes through
// (settings.h: salvo_registro, salvo_registro_entero, salvo_ini). Reading a setting, and
// the empty values made on first read, go straight to the file.
#include "registry.h"

#include <QString>

#include <functional>
#include <optional>

namespace zarpel {

// A setting about to be saved.
struct AjusteGuardado {
    QString clave;   // its key in the settings file
    QString valor;   // its value's name under that key
    QString nombre;  // as the technician names it: "INGRESOS", "DIRECTORIO\VOUCHER"
    std::optional<QString> antes;  // what it held, an integer in decimal; none when it was not there
    QString despues;
    bool entero = false;  // saved as an integer
};

// The save itself, and putting back what the setting held (a setting that was not there
// comes back empty, which every reader takes as unset).
struct EscrituraDeAjuste {
    std::function<RegistryWrite()> escribe;
    std::function<RegistryWrite()> deshace;
};

// Runs the save and answers what it came to; it may refuse to save, or put the value back
// after saving, saying why in the answer.
using GuardaAjuste = std::function<RegistryWrite(const AjusteGuardado& ajuste, const EscrituraDeAjuste& escritura)>;

// From now on every setting saved goes through `guarda` (empty: straight to the file again).
void guardo_ajustes_con(GuardaAjuste guarda);

// The save of one setting, through the keeper when there is one.
RegistryWrite guardo_ajuste(const QString& clave, const QString& valor, const QString& nombre, const QString& despues,
                            bool entero);

}  // namespace zarpel
