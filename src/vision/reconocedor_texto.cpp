/*
 * Passes each request to the engine loaded at construction; without one, callers get empty
 * results, not a failure.
 */
#include "reconocedor_texto.h"

#include "modulo_lectura.h"

namespace zarpel::vision {

ReconocedorTexto::ReconocedorTexto() {
    MotorCargado cargado = cargo_motor();
    motor_ = std::move(cargado.motor);
    error_ = cargado.error;
}

ReconocedorTexto::~ReconocedorTexto() = default;

std::vector<Palabra> ReconocedorTexto::palabras(const QImage& gris, Corte corte) {
    if (!motor_ || gris.isNull()) return {};
    return motor_->palabras(gris, corte);
}

// 0.0 also comes back without an engine, so it alone does not prove a measurement.
double ReconocedorTexto::giro(const QImage& trazos) { return motor_ ? motor_->giro(trazos) : 0.0; }

}  // namespace zarpel::vision
