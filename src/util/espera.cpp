/*
 * Hands waiting work to the installed runner, or runs it on the spot when there is none or this
 * thread is already inside a wait. The thread's depth count, kept by Dentro, tells the two apart.
 */
#include "espera.h"

#include <exception>
#include <utility>

namespace zarpel {
namespace {

Corredor& corredor() {
    static Corredor c;
    return c;
}

// One wait at a time is shown; a wait inside another runs inline.
thread_local int g_dentro = 0;

struct Dentro {
    Dentro() { ++g_dentro; }
    ~Dentro() { --g_dentro; }
};

}  // namespace

void instalo_corredor(Corredor c) { corredor() = std::move(c); }

void espero(const Espera& espera, const Trabajo& trabajo) {
    const Dentro dentro;
    // This call is already counted, so 1 is the outermost wait and 2 a nested one.
    if (g_dentro > 1 || !corredor().corro) {
        const Cancelado nunca{false};
        trabajo(nunca);
        return;
    }
    corredor().corro(espera, trabajo);
}

void reintento(const Espera& espera, const Intento& intento) {
    const Dentro dentro;
    if (g_dentro > 1 || !corredor().reintento) {
        const Cancelado nunca{false};
        // Tries again at once, without a pause; an exception from the attempt is the other way
        // out.
        while (!intento(nunca)) {
        }
        return;
    }
    corredor().reintento(espera, intento);
}

QString linea_de_espera(const Espera& espera, qint64 esperadoMs) {
    const qint64 segundos = esperadoMs / 1000;
    if (espera.limiteMs <= 0) return QStringLiteral("%1: %2 s").arg(espera.paso).arg(segundos);
    // Waited time rounds down and the limit up: 1900 ms of 2500 reads "1 s de 3 s".
    return QStringLiteral("%1: %2 s de %3 s").arg(espera.paso).arg(segundos).arg((espera.limiteMs + 999) / 1000);
}

}  // namespace zarpel
