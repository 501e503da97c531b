#pragma once
// The outbox: the trips that could not leave (the relay did not take them) wait,
// oldest first, and go out one at a time once the relay answers again. Each is
// claimed before its upload (its row moves from waiting to sent only for the one
// workstation that finds it still waiting), so two workstations never send the
// same trip; a trip that leaves without an answer is never sent again from here.
#include "envio_http.h"
#include "envios_dna.h"

#include <QList>
#include <QString>

class Puesto;
struct ResultadoIngreso;

// What one pass of the outbox did.
struct PasadaBandeja {
    int aceptados = 0;    // trips customs accepted
    int respondidos = 0;  // trips answered (accepted or not)
    int sinRespuesta = 0; // trips that left and got no readable answer: the operator's now
    int quedan = 0;       // trips still waiting afterwards
    bool relayAusente = false;  // the pass stopped on a trip that could not leave
    zarpel::EnvioHttp ultimo;   // how the last upload went
    QList<int> aceptadosIds;    // movements whose voucher can be printed now
    QStringList lineas;         // one line per trip tried, for whoever shows them
};

class BandejaEnvios {
public:
    explicit BandejaEnvios(Puesto& puesto);

    // The trips waiting to go, oldest first.
    [[nodiscard]] QList<EnvioDna> en_espera();
    // The trips that left without a readable answer, for the operator to settle.
    [[nodiscard]] QList<EnvioDna> sin_respuesta();

    // Sends the waiting trips one at a time, oldest first, until none waits or one
    // does not get an answer (the relay is still away, or answers badly). At most
    // `maximo` trips (0: no bound).
    [[nodiscard]] PasadaBandeja envio_pendientes(int maximo = 0);

private:
    // Sends one waiting trip if no other workstation claimed it first; false when it
    // was taken (nothing was sent).
    [[nodiscard]] bool envio_uno(int idMovimiento, ResultadoIngreso& r);
    void aplico_respuestas_guardadas(PasadaBandeja& pasada);
    void envio_en_espera(int maximo, PasadaBandeja& pasada);
    static void cuento_respuesta(const ResultadoIngreso& r, PasadaBandeja& pasada);

    Puesto& puesto_;
};

// When the outbox tries again: 30 s after a trip could not leave, doubling up to
// 5 minutes while the relay stays away, back to 30 s once one leaves.
class ReintentoEnvio {
public:
    static constexpr int kPrimeroMs = 30 * 1000;
    static constexpr int kMaximoMs = 5 * 60 * 1000;
    int esperaMs() const { return esperaMs_; }
    void fallo();
    void salio() { esperaMs_ = kPrimeroMs; }

private:
    int esperaMs_ = kPrimeroMs;
};
