/*
 * Looks up an ODBC data source by name in the user and system odbc.ini files and turns a failed
 * connection into a Spanish message the workstation can act on. busco_origen reads both lists
 * through leo_seccion and fills an OrigenDatos, which explico_conexion_fallida later combines with
 * the OdbcError of the failed attempt. An empty section means "not defined here", and a filled
 * archivo is what marks a source as defined. No state is kept, so each lookup reads the files and
 * the environment again.
 */
#include "origen_datos.h"

#include <QDir>
#include <QFile>
#include <QMap>

namespace zarpel {
namespace {

using Seccion = QMap<QString, QString>;  // keys in upper case

// The section of `nombre` in an odbc.ini file; empty when the file does not define it.
Seccion leo_seccion(const QString& archivo, const QString& nombre) {
    QFile f(archivo);
    // A file that is missing or unreadable counts as one that does not define the source.
    if (!f.open(QIODevice::ReadOnly)) return {};
    Seccion s;
    bool dentro = false;
    bool encontrada = false;
    for (const QByteArray& raw : f.readAll().split('\n')) {
        const QString line = QString::fromLocal8Bit(raw).trimmed();
        if (line.startsWith('[') && line.endsWith(']')) {
            dentro = line.mid(1, line.size() - 2).trimmed().compare(nombre, Qt::CaseInsensitive) == 0;
            // Stays true once set, so sections repeating the name are merged, a later key
            // replacing an earlier one.
            encontrada = encontrada || dentro;
            continue;
        }
        if (!dentro || line.startsWith('#') || line.startsWith(';')) continue;
        const qsizetype eq = line.indexOf('=');
        // Splits at the first "=" only: "Database=a=b" gives DATABASE with "a=b". A line with no
        // key before the "=" is dropped.
        if (eq > 0) s.insert(line.left(eq).trimmed().toUpper(), line.mid(eq + 1).trimmed());
    }
    // Keeps a section without a Driver line from being empty, so that it still counts as defined
    // and can hide a system one.
    if (encontrada && !s.contains("DRIVER")) s.insert("DRIVER", QString());
    return s;
}

// The first key with a non-empty value wins; a key present but blank falls through to the next.
QString primero(const Seccion& s, std::initializer_list<const char*> claves) {
    for (const char* k : claves)
        if (const QString v = s.value(k); !v.isEmpty()) return v;
    return {};
}

bool es_de_servidor(const OrigenDatos& o) { return !o.servidor.isEmpty(); }

// What the driver said, in the workstation's words, and what to do about it.
QString causa(const OrigenDatos& o, const QString& usuario, const odbc::OdbcError& e) {
    // Lower case here, so the fragments searched for below must be lower case too. The tests run
    // in order and the first match decides.
    const QString t = e.text().toLower();
    const QString estado = e.sqlState();
    // Comes first because driver and archivo are empty for an undefined source and would leave
    // gaps in the later messages.
    if (!o.definido())
        return QString("no esta definido ni en %1 ni en %2: agreguelo (Driver=, Database=; ver el README)")
            .arg(archivo_origenes_usuario(), archivo_origenes_sistema());
    if (estado == "IM002" || estado == "IM003" || t.contains("can't open lib") || t.contains("file not found"))
        return QString("el driver \"%1\" no esta instalado en este puesto: instale %2")
            .arg(o.driver, o.driver.contains("postgres", Qt::CaseInsensitive) ? "odbc-postgresql" : "libsqliteodbc");
    if (t.contains("password authentication failed") || t.contains("authentication failed") || estado == "28P01" ||
        estado == "28000")
        return QString("el servidor no acepto al usuario \"%1\" con esa clave: corrija DBUSER / DBPASS "
                       "(zarpelctl setting set DBPASS ...)")
            .arg(usuario);
    if (t.contains("no pg_hba.conf entry"))
        return "el servidor no admite conexiones de este puesto: agregue su linea a pg_hba.conf y recargue el servidor";
    if (t.contains("could not translate host name") || t.contains("name or service not known") ||
        t.contains("could not resolve"))
        return QString("no se encuentra el servidor \"%1\": revise Servername en %2").arg(o.servidor, o.archivo);
    if (t.contains("connection refused") || t.contains("could not connect") || t.contains("timeout expired") ||
        t.contains("timed out"))
        return QString("el servidor %1 no atiende: compruebe que PostgreSQL corre, su listen_addresses y el puerto "
                       "en %2")
            .arg(o.direccion(), o.archivo);
    // Both words are required, so a text that only says a role does not exist is not taken for a
    // missing database.
    if (t.contains("does not exist") && t.contains("database"))
        return QString("la base \"%1\" no existe en el servidor %2: creela (deposito_pg.sh) o corrija Database= en %3")
            .arg(o.base, o.direccion(), o.archivo);
    // The SQLite driver says only "connect failed" for a file it cannot open or create.
    if (t.contains("unable to open") || (o.driver.contains("sqlite", Qt::CaseInsensitive) && t.contains("connect failed")))
        return QString("no se puede abrir el archivo de la base %1: compruebe la ruta (Database= en %2) y sus permisos")
            .arg(o.base, o.archivo);
    if (es_de_servidor(o)) return QString("el servidor %1 rechazo la conexion").arg(o.direccion());
    return QString("el driver rechazo la conexion: revise la definicion en %1").arg(o.archivo);
}

}  // namespace

QString OrigenDatos::direccion() const {
    if (servidor.isEmpty()) return {};
    return servidor + ":" + (puerto.isEmpty() ? QStringLiteral("5432") : puerto);
}

QString archivo_origenes_usuario() {
    // ODBCINI names the file itself, while ODBCSYSINI below names a directory. Either one set but
    // empty counts as unset.
    const QByteArray v = qgetenv("ODBCINI");
    return v.isEmpty() ? QDir::homePath() + "/.odbc.ini" : QString::fromLocal8Bit(v);
}

QString archivo_origenes_sistema() {
    const QByteArray v = qgetenv("ODBCSYSINI");
    return (v.isEmpty() ? QStringLiteral("/etc") : QString::fromLocal8Bit(v)) + "/odbc.ini";
}

OrigenDatos busco_origen(const QString& nombre) {
    OrigenDatos o;
    o.nombre = nombre;
    const Seccion usuario = leo_seccion(archivo_origenes_usuario(), nombre);
    const Seccion sistema = leo_seccion(archivo_origenes_sistema(), nombre);
    // One section is used whole, never merged: a user section with only Driver leaves base empty
    // even if the system one has Database.
    const Seccion& usado = usuario.isEmpty() ? sistema : usuario;
    if (usado.isEmpty()) return o;
    o.archivo = usuario.isEmpty() ? archivo_origenes_sistema() : archivo_origenes_usuario();
    o.driver = usado.value("DRIVER");
    o.servidor = primero(usado, {"SERVERNAME", "SERVER", "HOST"});
    o.puerto = usado.value("PORT");
    o.base = primero(usado, {"DATABASE", "DB"});
    o.usuario = primero(usado, {"USERNAME", "UID", "USER"});
    if (!usuario.isEmpty() && !sistema.isEmpty()) {
        o.archivoTapado = archivo_origenes_sistema();
        o.driverTapado = sistema.value("DRIVER");
    }
    return o;
}

QString explico_conexion_fallida(const OrigenDatos& o, const QString& usuario, const odbc::OdbcError& error) {
    QString donde = QString("el origen de datos \"%1\"").arg(o.nombre);
    if (o.definido()) donde += QString(" (driver %1, definido en %2)").arg(o.driver, o.archivo);
    donde += QString(" como usuario \"%1\" (ajustes DBUSER / DBPASS)").arg(usuario);
    if (es_de_servidor(o)) donde += " en el servidor " + o.direccion();
    // The texts of causa carry no final period because it is added here.
    return donde + ": " + causa(o, usuario, error) + ". Texto del driver: " + error.text();
}

}  // namespace zarpel
