#pragma once
// An ODBC data source as the technician looks for it: which file defines it, with which
// driver, on which server, and whether a user data source of the same name hides a
// system one. With it a connection that fails is told in the workstation's words first.
#include "odbc.h"

#include <QString>

namespace zarpel {

struct OrigenDatos {
    QString nombre;
    QString driver;            // the driver the definition names; empty when not defined
    QString archivo;           // the file whose definition the driver manager uses
    QString servidor;          // Servername (or Server/Host) of a server engine
    QString puerto;
    QString base;              // Database=
    QString usuario;           // a user the definition names (Username=, UID=, User=)
    QString archivoTapado;     // a system file whose definition of the same name is hidden
    QString driverTapado;      // that hidden definition's driver
    bool definido() const { return !archivo.isEmpty(); }
    // "127.0.0.1:5432", empty for an engine in a file.
    QString direccion() const;
};

// The user list (ODBCINI, else ~/.odbc.ini), then the system list (ODBCSYSINI/odbc.ini,
// else /etc/odbc.ini), as the driver manager reads them.
QString archivo_origenes_usuario();
QString archivo_origenes_sistema();
OrigenDatos busco_origen(const QString& nombre);

// Why a connection as `usuario` to the data source failed, operator's words first: the
// data source, its file, the user and the settings that give it, the server, what to do,
// then the driver's own text.
QString explico_conexion_fallida(const OrigenDatos& origen, const QString& usuario, const odbc::OdbcError& error);

}  // namespace zarpel
