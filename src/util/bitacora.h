#pragma once
// The technician's log: $XDG_STATE_HOME/Velmora/zarpel.log, one line per exchange with a
// service, per operator action's outcome and per error, shared by zarpel and zarpelctl.
// It is owner-only and turns over by size into zarpel.log.1. What reaches it passes through
// sin_secretos(): a password, a key or a camera's credentials never land in the file.
#include <QDate>
#include <QString>
#include <QStringList>

namespace zarpel::bitacora {

// $XDG_STATE_HOME/Velmora (default ~/.local/state/Velmora) and the log inside it.
QString carpeta();
QString ruta();

// The program that writes the lines ("zarpel", "zarpelctl"), and whether the details go
// to standard error too (--verbose).
void set_programa(const QString& nombre);
void set_detallado(bool on);

// One exchange: the service ("DUA", "relay", "datos", "camara"), its address, the HTTP
// status (0 when none came), the bytes received, the milliseconds and what came of it.
void intercambio(const QString& servicio, const QString& direccion, long estado, qint64 bytes, qint64 ms,
                 const QString& resultado);
// An operator action's outcome ("ingreso DUA 000123/2026 ordinal 1", "movimiento 7 ING").
void accion(const QString& que, const QString& resultado);
// An error as the operator read it, with its SQLSTATE when it came from a database.
void error(const QString& texto, const QString& sqlstate = {});
// Only to standard error, only with --verbose.
void detalle(const QString& texto);

// The text with credentials taken out: user:password@ of an address, and the values of
// PWD=, password=, pass=, clave=, key= and token= pairs.
QString sin_secretos(const QString& texto);
// An address without its user, password and query (a query may carry a camera's token).
QString direccion_visible(const QString& url);

// The lines of the log and of its turned-over part, oldest first; with `desde` valid,
// only the lines of that day and later.
QStringList lineas(const QDate& desde);

// Tests only: the size at which the log turns over (0 puts back the normal one).
void tamano_maximo_para_prueba(qint64 bytes);

}  // namespace zarpel::bitacora
