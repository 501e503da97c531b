#pragma once
// Whether a server's port takes a connection, and why not, in the technician's words;
// nothing is sent over it.
#include <QString>

namespace zarpel {

// Empty when host:port took a connection within `ms`; else why not ("no se encuentra el
// nombre ...", "conexion rechazada", "sin respuesta en 3 s").
QString pruebo_conexion(const QString& host, int port, int ms);

// The same for the host and port of an http:// or https:// address; an address that does
// not name a host says so.
QString pruebo_direccion(const QString& url, int ms);

}  // namespace zarpel
