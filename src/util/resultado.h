#pragma once
// What an operator's action came to, read the same way for every action of the gate
// (search, entry, operation step, invoice, stock posting, voucher, retransmission):
// done, refused with the reason the operator reads, or stopped on a question the
// operator answers before the action runs again with the answer. The window shows it
// and zarpelctl prints it without knowing which action it was. An action's own result
// derives from it and adds what the action found (the document, the movement).
//
// The outcome is told by the texts themselves, so it cannot disagree with them: a
// question waits for the operator, a message says why nothing (more) was done, and
// with neither the action was done; `confirmacion` then says what was done, when
// there is something to say.
#include <QString>

namespace zarpel {

struct [[nodiscard]] Resultado {
    QString mensaje;       // why the action stopped; empty when it did not
    QString pregunta;      // what to ask before the action runs again; empty for none
    QString confirmacion;  // the line that says what was done (or reached before it stopped)

    enum class Desenlace { Hecho, Rehusado, PorConfirmar };
    Desenlace desenlace() const {
        return !pregunta.isEmpty()  ? Desenlace::PorConfirmar
               : !mensaje.isEmpty() ? Desenlace::Rehusado
                                    : Desenlace::Hecho;
    }
    bool hecho() const { return desenlace() == Desenlace::Hecho; }
    bool rehusado() const { return desenlace() == Desenlace::Rehusado; }
    bool por_confirmar() const { return desenlace() == Desenlace::PorConfirmar; }

    static Resultado listo(const QString& dicho = {}) { return {{}, {}, dicho}; }
    static Resultado rehusado_por(const QString& motivo) { return {motivo, {}, {}}; }
    static Resultado a_confirmar(const QString& texto) { return {{}, texto, {}}; }
};

}  // namespace zarpel
