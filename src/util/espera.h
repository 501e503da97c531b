#pragma once
// Work that waits on something outside the program (a service's answer, a lock another
// program holds on the database) goes through here, so that whoever runs the program can
// show the wait: the window keeps painting behind a progress dialog that names the step,
// zarpelctl prints lines on its terminal. Without a runner the work runs where it is
// called, as it always did.
#include <QString>

#include <atomic>
#include <functional>

namespace zarpel {

struct Espera {
    QString paso;             // what the operator reads: "Enviando viaje a DNA"
    int limiteMs = 0;         // the time-out the seconds waited count towards (0: none)
    bool cancelable = false;  // the operator may stop it: the work's flag turns true
    QString sinCancelar;      // when it cannot be stopped, why (one line)
};

using Cancelado = std::atomic<bool>;
// The work of one exchange. It may run on another thread: it must not touch the
// database connections or the widgets, and looks at the flag when it can stop early.
using Trabajo = std::function<void(const Cancelado& cancelado)>;
// One turn of a wait that runs on the calling thread (a statement on the caller's own
// database connection): true when done; it raises to give up.
using Intento = std::function<bool(const Cancelado& cancelado)>;

struct Corredor {
    // Runs the work (off the calling thread, as the runner likes) and returns when it ends.
    std::function<void(const Espera&, const Trabajo&)> corro;
    // Calls the attempt on the calling thread until it answers true; between turns the
    // runner shows the wait. The first turn already failed before the runner is asked.
    std::function<void(const Espera&, const Intento&)> reintento;
};

// The program installs its runner at start; an empty one puts back the inline default.
void instalo_corredor(Corredor corredor);

// Runs `trabajo` through the runner. An exception of the work reaches the caller.
// A call made while another wait is shown runs inline.
void espero(const Espera& espera, const Trabajo& trabajo);

// Repeats `intento` through the runner until it answers true.
void reintento(const Espera& espera, const Intento& intento);

// The step's line as both runners show it: "Enviando viaje a DNA: 12 s de 60 s".
QString linea_de_espera(const Espera& espera, qint64 esperadoMs);

}  // namespace zarpel
