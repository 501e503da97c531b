/*
 * Sends the save of a setting through an installed keeper, or straight to the registry functions
 * when there is none. For a keeper it first reads the old value, then hands over a description of
 * the change with one closure that saves and one that restores. The installed keeper is shared
 * state behind a mutex.
 */
#include "ajuste_guardado.h"

#include <mutex>

namespace zarpel {
namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

GuardaAjuste& guardian() {
    static GuardaAjuste g;
    return g;
}

// What the setting holds now, whichever its kind.
std::optional<QString> actual(const QString& clave, const QString& valor, bool& entero) {
    // The text read is tried first; a RegistryError is taken to mean the value is held as an
    // integer, which is then read and given in decimal.
    entero = false;
    try {
        return registry_read_text(clave, valor);
    } catch (const RegistryError&) {
        entero = true;
        const std::optional<qint32> n = registry_read_int(clave, valor);
        return n ? std::optional<QString>(QString::number(*n)) : std::nullopt;
    }
}

}  // namespace

void guardo_ajustes_con(GuardaAjuste guarda) {
    std::lock_guard guard(mutex());
    guardian() = std::move(guarda);
}

RegistryWrite guardo_ajuste(const QString& clave, const QString& valor, const QString& nombre, const QString& despues,
                            bool entero) {
    const auto escribe = [&] {
        return entero ? registry_write_int(clave, valor, despues.toInt()) : registry_write_text(clave, valor, despues);
    };
    // The keeper is copied under the lock and run outside it, so one that itself saves a setting
    // does not deadlock on this non-recursive mutex.
    GuardaAjuste guarda;
    {
        std::lock_guard guard(mutex());
        guarda = guardian();
    }
    if (!guarda) return escribe();
    bool eraEntero = false;
    const std::optional<QString> antes = actual(clave, valor, eraEntero);
    // The old value's kind decides how it is put back, not the kind being saved. Both closures
    // capture locals by reference, so a keeper must run them before it returns.
    const auto deshace = [&] {
        return eraEntero ? registry_write_int(clave, valor, antes.value_or("0").toInt())
                         : registry_write_text(clave, valor, antes.value_or(QString()));
    };
    return guarda(AjusteGuardado{clave, valor, nombre, antes, despues, entero}, EscrituraDeAjuste{escribe, deshace});
}

}  // namespace zarpel
