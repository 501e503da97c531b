#pragma once
// What zarpelctl asks the technician on the terminal: a certificate's password, without echo.
#include <QString>

#include <optional>

namespace ctl {

// A line read from the terminal without echo, after the prompt; none without a terminal.
std::optional<QString> pregunto_oculto(const QString& prompt);
// The password of a PKCS#12 file: from the terminal when there is one, else the first line
// of standard input (for a script); none when neither gives one.
std::optional<QString> leo_contrasena(const QString& prompt);
// Every command that opens the certificate store asks a password-protected certificate's
// password here, once per run, and shows the store's warnings on standard error.
void pregunto_en_la_terminal();

}  // namespace ctl
