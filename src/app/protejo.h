#pragma once
// Errors never escape a handler: what the lower layers raise is shown in the
// error-report window, naming the form the operator was in, and the window stays
// usable.
#include "message_seam.h"
#include "odbc.h"

#include <QObject>
#include <QString>
#include <QWidget>
#include <exception>
#include <utility>

// The form `origen` belongs to: the dialog it is on, or the main window for a tab;
// its class name when it has no object name.
inline QString formulario_de(const QObject* origen) {
    while (origen && !origen->isWidgetType()) origen = origen->parent();
    if (!origen) return QStringLiteral("TfrmPrincipal");
    const QWidget* ventana = static_cast<const QWidget*>(origen)->window();
    return ventana->objectName().isEmpty() ? QString::fromLatin1(ventana->metaObject()->className())
                                           : ventana->objectName();
}

template <class Accion>
void protejo(const QObject* origen, const QString& descripcion, Accion&& accion) {
    try {
        std::forward<Accion>(accion)();
    } catch (const zarpel::odbc::OdbcError& e) {
        zarpel::set_busy(false);
        zarpel::report_error_window(QStringLiteral("TfrmPrincipal"), descripcion, e.text(), {}, e.sqlState());
    } catch (const std::exception& e) {
        zarpel::set_busy(false);
        zarpel::report_error_window(formulario_de(origen), descripcion, QString::fromUtf8(e.what()), {});
    }
}

// Runs the handler `manejador` of `receptor` on every `senal` of `emisor`, under the
// error guard with `descripcion`; the signal's arguments are not passed on.
template <class Emisor, class Senal, class Receptor>
void enlazo(Emisor* emisor, Senal senal, Receptor* receptor, void (Receptor::*manejador)(), const QString& descripcion) {
    QObject::connect(emisor, senal, receptor, [receptor, manejador, descripcion] {
        protejo(receptor, descripcion, [receptor, manejador] { (receptor->*manejador)(); });
    });
}
