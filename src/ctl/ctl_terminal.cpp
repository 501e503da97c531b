/*
 * Reads passwords for the commands and connects the certificate store to the terminal. The hidden
 * prompt talks to the controlling terminal directly, so it works even when standard input or
 * output is redirected. Both readers tell an empty line, which is an answer, from no line at all,
 * which is none.
 */
#include "ctl_terminal.h"

#include "cert_store_seam.h"

#include <cstdio>
#include <string>

#include <termios.h>
#include <unistd.h>

namespace ctl {
namespace {

// Removes the line ending in either style: "abc\r\n" gives "abc". Spaces are kept, as they may
// belong to the password.
QString sin_fin_de_linea(const char* buffer) {
    std::string line(buffer);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    return QString::fromLocal8Bit(line.c_str());
}

}  // namespace

std::optional<QString> pregunto_oculto(const QString& prompt) {
    FILE* tty = std::fopen("/dev/tty", "r+");
    if (!tty) return std::nullopt;
    std::fprintf(tty, "%s", qPrintable(prompt));
    std::fflush(tty);
    termios saved{};
    const bool canHide = tcgetattr(fileno(tty), &saved) == 0;
    if (canHide) {
        // Only the echo bit changes, on a copy; the saved modes are put back after the read, or
        // the shell would be left without echo. TCSAFLUSH also drops input typed before the
        // prompt.
        termios hidden = saved;
        hidden.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(fileno(tty), TCSAFLUSH, &hidden);
    }
    char buffer[1024] = {};
    const bool read = std::fgets(buffer, sizeof buffer, tty) != nullptr;
    if (canHide) tcsetattr(fileno(tty), TCSAFLUSH, &saved);
    // The Enter was not echoed either, so the line is ended by hand.
    std::fprintf(tty, "\n");
    std::fclose(tty);
    const QString answer = read ? sin_fin_de_linea(buffer) : QString();
    std::fill(std::begin(buffer), std::end(buffer), '\0');
    if (!read) return std::nullopt;
    return answer;
}

std::optional<QString> leo_contrasena(const QString& prompt) {
    // Piped input is read with no prompt, which lets a script supply the password.
    if (!isatty(STDIN_FILENO)) {
        char buffer[1024] = {};
        const bool read = std::fgets(buffer, sizeof buffer, stdin) != nullptr;
        const QString answer = read ? sin_fin_de_linea(buffer) : QString();
        std::fill(std::begin(buffer), std::end(buffer), '\0');
        if (!read) return std::nullopt;
        return answer;
    }
    return pregunto_oculto(prompt);
}

void pregunto_en_la_terminal() {
    zarpel::set_pkcs12_password_handler(
        [](const QString& file) { return pregunto_oculto("Contrasena de " + file + ": "); });
    zarpel::set_cert_store_warning_handler(
        [](const QString& message) { std::fprintf(stderr, "aviso: %s\n", qPrintable(message)); });
}

}  // namespace ctl
