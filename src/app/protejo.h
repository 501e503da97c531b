#pragma once
// Errors never escape a handler: what the lower layers raise is shown in the
// error-report window and the window stays usable.
#include "message_seam.h"
#include "odbc.h"

#include <QString>
#include <exception>
#include <utility>

template <class Accion>
void protejo(const QString& descripcion, Accion&& accion) {
    try {
        std::forward<Accion>(accion)();
    } catch (const zarpel::odbc::OdbcError& e) {
        zarpel::set_busy(false);
        zarpel::report_error_window(QStringLiteral("TfrmPrincipal"), descripcion, e.text(), {}, e.sqlState());
    } catch (const std::exception& e) {
        zarpel::set_busy(false);
        zarpel::report_error_window(QStringLiteral("TfrmPrincipal"), descripcion, QString::fromUtf8(e.what()), {});
    }
}
