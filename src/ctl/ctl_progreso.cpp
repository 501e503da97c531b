/*
 * Shows the progress of long waits on a terminal, in two ways. corro runs the work on a second
 * thread while the caller redraws the line; reintento repeats short attempts on the calling thread
 * and redraws between them. Both finish the line before an exception goes on to the caller.
 */
#include "ctl_progreso.h"

#include "espera.h"

#include <QElapsedTimer>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <thread>
#include <unistd.h>

namespace ctl {
namespace {

// A step shorter than this prints nothing.
constexpr auto kPrimeraLinea = std::chrono::seconds(1);

void escribo(const zarpel::Espera& espera, qint64 ms) {
    // "\r" goes back to the start of the line and "\033[K" erases the rest, so a shorter text
    // leaves no tail of a longer one.
    std::fprintf(stderr, "\r%s\033[K", qPrintable(zarpel::linea_de_espera(espera, ms)));
    std::fflush(stderr);
}

void termino(bool escribi) {
    if (escribi) std::fputc('\n', stderr);
}

void corro(const zarpel::Espera& espera, const zarpel::Trabajo& trabajo) {
    zarpel::Cancelado cancelado{false};
    std::mutex m;
    std::condition_variable cv;
    bool listo = false;
    std::exception_ptr fallo;
    std::thread obrero([&] {
        try {
            trabajo(cancelado);
        } catch (...) {
            // An exception leaving the thread function would end the program; it is kept and
            // thrown again after the join.
            fallo = std::current_exception();
        }
        const std::lock_guard guard(m);
        listo = true;
        cv.notify_one();
    });
    QElapsedTimer reloj;
    reloj.start();
    bool escribi = false;
    {
        std::unique_lock lock(m);
        // Work of 3.5 seconds writes at about 1, 2 and 3 seconds.
        if (!cv.wait_for(lock, kPrimeraLinea, [&] { return listo; })) {
            do {
                escribo(espera, reloj.elapsed());
                escribi = true;
            } while (!cv.wait_for(lock, std::chrono::seconds(1), [&] { return listo; }));
        }
    }
    obrero.join();
    termino(escribi);
    if (fallo) std::rethrow_exception(fallo);
}

void reintento(const zarpel::Espera& espera, const zarpel::Intento& intento) {
    const zarpel::Cancelado nunca{false};
    QElapsedTimer reloj;
    reloj.start();
    bool escribi = false;
    // Makes the first failed attempt write at once: 0 - (-1000) is not below 1000.
    qint64 ultima = -1000;
    try {
        while (!intento(nunca)) {
            if (reloj.elapsed() - ultima < 1000) continue;
            ultima = reloj.elapsed();
            escribo(espera, ultima);
            escribi = true;
        }
    } catch (...) {
        termino(escribi);
        throw;
    }
    termino(escribi);
}

}  // namespace

void instalo_progreso() {
    if (::isatty(STDERR_FILENO)) zarpel::instalo_corredor({&corro, &reintento});
}

}  // namespace ctl
