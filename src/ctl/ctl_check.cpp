/*
 * Runs the workstation's tests one after another, each writing its result through one shared
 * Revision, which prints at once and remembers whether an error was reported. Later tests take
 * what earlier ones opened or read: the zarpel connection gives the configuration, its RUT names
 * the certificate setting, and its ingresos flag decides whether the printer matters. A test whose
 * input could not be had is skipped, so one fault does not set off a string of others. Warnings
 * leave the result at 0; a single error makes it 1.
 */
#include "ctl_check.h"

#include "actualizaciones.h"
#include "cert_file_reader.h"
#include "cert_store.h"
#include "certificado_empresa.h"
#include "conexion_tcp.h"
#include "db_conn.h"
#include "fuente_camara.h"
#include "origen_datos.h"
#include "pt_configuracion.h"
#include "registry.h"
#include "relay_paths.h"
#include "settings.h"
#include "voucher_plantilla.h"
#include "voucher_revision.h"
#include "x509_names.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryFile>

#include <openssl/x509.h>

#include <cstdio>
#include <memory>

// The workstation's diagnosis: one line per thing a gate needs, "ok", "aviso" or "error",
// each fault with what to do next. The lines run in the order a technician mends them:
// the settings, the databases, what the databases hold, then what lies outside.
namespace {

// Limit in milliseconds for each connection test and for the answer of lpstat, so that a host that
// does not reply delays the diagnosis by seconds and not by the system's own, longer timeout.
constexpr int kEsperaServicioMs = 3000;
constexpr int kDiasDeAviso = 30;
const QString kRutDemo = QStringLiteral("210000000012");
const QString kDepositoDemo = QStringLiteral("1920");

class Revision {
public:
    void ok(const QString& que, const QString& texto) { linea("ok", que, texto); }
    void aviso(const QString& que, const QString& texto) { linea("aviso", que, texto); }
    void error(const QString& que, const QString& texto) {
        linea("error", que, texto);
        errores_ = true;
    }
    bool hay_errores() const { return errores_; }

private:
    static void linea(const char* nivel, const QString& que, const QString& texto) {
        // The widths keep the texts in one column: "aviso" and "error" fill the five places,
        // "certificado" fills the eleven. A longer name would push its own text to the right.
        std::printf("%-5s  %-11s %s\n", nivel, qPrintable(que), qPrintable(texto));
    }
    bool errores_ = false;
};

void reviso_ajustes(Revision& r) {
    const QString fault = zarpel::registry_file_fault();
    const QString path = zarpel::registry_file_path();
    if (!fault.isEmpty()) r.error("ajustes", fault + ": corrija o reemplace el archivo");
    else if (QFileInfo::exists(path)) r.ok("ajustes", "leidos de " + path);
    else r.ok("ajustes", path + " no existe aun (puesto nuevo: se crea al guardar el primer valor)");
}

// The data source's definition: whether a user one hides a system one of the same name,
// and whether it names a user the workstation does not log in as.
void reviso_definicion(Revision& r, const zarpel::OrigenDatos& o) {
    if (!o.usuario.isEmpty() && o.usuario != default_db_user())
        r.aviso(o.nombre, QString("%1 nombra al usuario \"%2\", pero el puesto entra como \"%3\" (ajuste DBUSER, con "
                                  "DBPASS): corrija DBUSER o borre el usuario de la definicion")
                              .arg(o.archivo, o.usuario, default_db_user()));
    if (o.archivoTapado.isEmpty()) return;
    const QString texto = QString("el origen de usuario en %1 (driver %2) tapa el del sistema en %3 (driver %4): "
                                  "el puesto usa el de usuario; borre el que sobra")
                              .arg(o.archivo, o.driver, o.archivoTapado, o.driverTapado);
    // Two definitions of different engines cannot lead to the same database, so that case is an
    // error; with the same engine the hidden definition is only something to tidy up, and a
    // warning is enough.
    if (DBConn::engine_for_description(o.driver) != DBConn::engine_for_description(o.driverTapado))
        r.error(o.nombre, texto);
    else
        r.aviso(o.nombre, texto);
}

// The schema-update number lives in CONFIG01.ult_act_zarpel, a column the first start of
// the workstation adds: a database that has never been opened by it lacks the column, which
// is not a fault. The columns are looked at before the number is read, so the technician
// reads what is pending instead of the driver's "no such column".
QString estado_actualizacion(DBConn* depo, bool& esDeposito) {
    esDeposito = true;
    TImpQuery q(depo, true);
    // The condition 1=0 brings no rows but still the column names, so one query tells both whether
    // the table exists and whether it has the column, whatever it holds.
    q.SQL() = {"SELECT *", "FROM CONFIG01", "where 1=0"};
    try {
        q.Open();
    } catch (const std::exception&) {
        // Only this first query is caught here, because its failure is read as a missing table. A
        // failure while reading the number goes up to digo_abierta, which reports it with the
        // driver's text.
        esDeposito = false;
        return "actualizacion=? (la base no tiene la tabla CONFIG01: no es la base del deposito)";
    }
    const bool hasColumn = q.GetFieldNames().contains("ult_act_zarpel", Qt::CaseInsensitive);
    q.Close();
    const QString pending = QString(" de %1: las pendientes corren al iniciar zarpel").arg(Actualizaciones::kUltimoPaso);
    if (!hasColumn) return "actualizacion=ninguna" + pending;
    q.SQL() = {"SELECT ult_act_zarpel", "FROM CONFIG01"};
    q.Open();
    // An empty CONFIG01 counts as step 0, so it is reported as pending. If the last step were 12,
    // a stored 9 would give "actualizacion=9 de 12: ..." and a stored 12 just "actualizacion=12".
    const int done = q.Eof() ? 0 : q.Fields(0).AsInteger();
    if (done >= Actualizaciones::kUltimoPaso) return "actualizacion=" + QString::number(done);
    return "actualizacion=" + QString::number(done) + pending;
}

// An open data source's line; the deposit's also says how far the schema updates ran.
void digo_abierta(Revision& r, const QString& alias, DBConn& conn, QString texto) {
    if (alias == "ze1920") {
        bool esDeposito = true;
        QString estado;
        try {
            estado = estado_actualizacion(&conn, esDeposito);
        } catch (const std::exception& e) {
            // A number that cannot be read is treated like a wrong database: the flag is lowered
            // so the line below comes out as an error, though the connection itself opened.
            estado = QString("actualizacion=? (") + e.what() + ")";
            esDeposito = false;
        }
        if (!esDeposito) {
            r.error(alias, texto + ", " + estado);
            return;
        }
        texto += ", " + estado;
    }
    r.ok(alias, texto);
}

// A data source reached through the remote data service: its ODBC definition, if any,
// plays no part; the service's login says whether it opens.
std::unique_ptr<DBConn> reviso_origen_remoto(Revision& r, const TDBParameters& p) {
    auto conn = std::make_unique<DBConn>();
    if (!conn->Connect(p, QString())) {
        r.error(p.Alias, QString("FALLA por el servicio de datos remoto: %1: revise WEBHOST, DBUSER / DBPASS y que el "
                                 "servicio conozca la base \"%2\"")
                             .arg(conn->LastError(), p.Alias));
        return nullptr;
    }
    digo_abierta(r, p.Alias, *conn, "abierta por el servicio de datos remoto " + conn->Host);
    return conn;
}

const QStringList kOrigenes = {QStringLiteral("zarpel"), QStringLiteral("ze1920"), QStringLiteral("WS")};

// The remote data service, when DATOSREMOTOS sends a data source of the workstation
// through it: a connection only, as for the relay; the source's own line then says
// whether the service opened it.
void reviso_datos_remotos(Revision& r) {
    QStringList usados, ajenos;
    // Splits the names of the setting into those the workstation uses and those it does not know,
    // without regard to case. An unknown name gives a warning but does not stop the test of the
    // service for the others.
    for (const QString& nombre : origenes_remotos())
        (kOrigenes.contains(nombre, Qt::CaseInsensitive) ? usados : ajenos) << nombre;
    if (!ajenos.isEmpty())
        r.aviso("datos", QString("DATOSREMOTOS nombra %1, que no es un origen del puesto (%2): corrija DATOSREMOTOS "
                                 "(zarpelctl setting set DATOSREMOTOS ...)")
                             .arg(ajenos.join(", "), kOrigenes.join(", ")));
    if (usados.isEmpty()) return;
    const QString direccion = direccion_datos_remotos();
    // Gives " (lo usa zarpel)" for one source and " (lo usan zarpel, WS)" for two.
    const QString para = " (lo usa" + QString(usados.size() > 1 ? "n " : " ") + usados.join(", ") + ")";
    const QString motivo = zarpel::pruebo_direccion(direccion, kEsperaServicioMs);
    if (!motivo.isEmpty())
        r.error("datos", direccion + ": " + motivo + para + "; revise WEBHOST (zarpelctl setting set WEBHOST ...) y la red");
    else r.ok("datos", direccion + " acepta la conexion" + para);
}

std::unique_ptr<DBConn> reviso_origen(Revision& r, const QString& alias) {
    TDBParameters p;
    p.Alias = alias;
    // The access type decides the whole route: a source served remotely leaves at the next test,
    // before any local ODBC definition is looked up or judged.
    p.Tipo = acceso_del_origen(alias);
    if (p.Tipo == BdWebData) return reviso_origen_remoto(r, p);
    const zarpel::OrigenDatos o = zarpel::busco_origen(alias);
    reviso_definicion(r, o);
    auto conn = std::make_unique<DBConn>();
    if (!conn->Connect(p, QString())) {
        QString texto = conn->LastError();
        if (const QString dir = o.direccion(); !dir.isEmpty()) {
            // The driver's message alone may not tell a server that cannot be reached from a
            // refused login, so a bare TCP connection is tried. Its reason goes ahead of the
            // driver's text; if it connects, the driver's text stands alone. The port is what
            // follows the last colon, so an address ending in ":5432" gives 5432.
            const QString motivo = zarpel::pruebo_conexion(o.servidor, o.direccion().section(':', -1).toInt(), kEsperaServicioMs);
            if (!motivo.isEmpty()) texto = "servidor " + dir + ": " + motivo + "; " + texto;
        }
        r.error(alias, "FALLA " + texto);
        return nullptr;
    }
    QString texto = "abierta motor=" + (conn->TipoMotor.isEmpty() ? QString("(ninguno)") : conn->TipoMotor);
    if (o.definido()) texto += QString(", driver %1 en %2").arg(o.driver, o.archivo);
    if (!o.direccion().isEmpty()) texto += ", servidor " + o.direccion();
    // This may still report an error, as when the deposit's alias opens a database without
    // CONFIG01. The connection is returned all the same: nullptr means only that it did not open.
    digo_abierta(r, alias, *conn, texto);
    return conn;
}

// The company's RUT and deposit code: a gate with the demo's sends trips in another's name.
std::optional<Configuracion> reviso_configuracion(Revision& r, DBConn* gate) {
    // nullopt means that the configuration could not be read. One with blank or demonstration
    // values is reported and still returned, so ctl_check can go on to the tests that depend on
    // it.
    Configuracion c;
    try {
        c = Configuraciones(gate).cargo();
    } catch (const std::exception& e) {
        r.error("empresa", QString("no se puede leer la configuracion: ") + e.what());
        return std::nullopt;
    }
    if (c.rut.trimmed().isEmpty() || c.codDepo.trimmed().isEmpty()) {
        r.error("empresa", "faltan el RUT de la empresa y el codigo del deposito: pongalos en Archivo > Configuracion (F4)");
        return c;
    }
    // Either value is enough for the warning: a deposit's own RUT next to the demonstration's
    // deposit code would still send trips under the wrong code.
    if (c.rut.trimmed() == kRutDemo || c.codDepo.trimmed() == kDepositoDemo) {
        r.aviso("empresa", QString("RUT %1, deposito %2: son los de la demostracion; ponga los del deposito en "
                                   "Archivo > Configuracion (F4)")
                               .arg(c.rut.trimmed(), c.codDepo.trimmed()));
        return c;
    }
    r.ok("empresa", QString("RUT %1, deposito %2").arg(c.rut.trimmed(), c.codDepo.trimmed()));
    return c;
}

// The store's PKCS#12 files that ask for a password and gave no certificate: without their
// password nothing in them can be read, the company's name included.
QStringList protegidos_sin_abrir(const QString& carpeta) {
    QStringList nombres;
    for (const QFileInfo& f : QDir(carpeta).entryInfoList(QDir::Files, QDir::Name)) {
        const QString ruta = f.absoluteFilePath();
        // All three conditions are needed: a file whose password was given yields its certificates
        // and drops out at the second, and one that is empty for some other reason than a password
        // drops out at the third.
        if (zarpel::cert_file_kind(ruta) == zarpel::CertFileKind::Pkcs12 && zarpel::read_certificate_file(ruta).empty() &&
            zarpel::pkcs12_needs_password(ruta))
            nombres << f.fileName();
    }
    return nombres;
}

void reviso_certificado(Revision& r, const QString& rut) {
    // The setting's name carries the RUT, so each company has its own: RUT 210000000012 reads
    // CERT210000000012. Its value is the certificate's name, which is then looked for in the
    // personal store.
    const QString ajuste = "CERT" + rut.trimmed();
    const QString nombre = leo_registro_texto(ajuste);
    if (nombre.isEmpty()) {
        r.error("certificado", QString("el ajuste %1 no nombra el certificado de la empresa: importelo (zarpelctl certs "
                                       "importar ARCHIVO.p12) y nombrelo (zarpelctl setting set %1 \"NOMBRE\")")
                                   .arg(ajuste));
        return;
    }
    const zarpel::CertificadoEmpresa c = zarpel::busco_certificado_empresa(zarpel::personal_store_dir(), nombre);
    if (const QString motivo = zarpel::motivo_sin_certificado(nombre, c); !motivo.isEmpty()) {
        const QStringList cerrados = protegidos_sin_abrir(zarpel::personal_store_dir());
        // Files left closed are blamed only when the search did not meet an expired or a not yet
        // valid certificate; in those cases motivo already tells the cause, and asking for a
        // password would send the technician the wrong way.
        if (!c.vencido && !c.futuro && !cerrados.isEmpty()) {
            r.error("certificado", QString("%1 (%2): %3 pide contrasena y no se abrio (sin una terminal no se pregunta): "
                                           "corra zarpelctl check en una terminal y dela")
                                       .arg(motivo, zarpel::personal_store_dir(), cerrados.join(", ")));
            return;
        }
        r.error("certificado", motivo + " (" + zarpel::personal_store_dir() +
                                   "): importe uno vigente con zarpelctl certs importar ARCHIVO.p12");
        return;
    }
    // The dereference relies on motivo_sin_certificado giving a reason whenever vigente is empty;
    // the return above is what guards it.
    const zarpel::StoredCertificate& cert = *c.vigente;
    const int dias = zarpel::dias_hasta_vencer(cert);
    QString texto = QString("%1 (%2), vence el %3, en %4 dias")
                        .arg(nombre, QFileInfo(cert.file).fileName(),
                             cert.notAfter().toLocalTime().toString("dd/MM/yyyy"))
                        .arg(dias);
    if (c.protegido) texto += ", protegido con contrasena (se pide una vez por corrida)";
    // Tested before the expiry date, because a certificate without its private key cannot sign
    // however long it has left; the error must not be hidden behind a mere warning.
    if (!cert.hasUsableKey()) {
        r.error("certificado", texto + ": no trae la clave privada; importe el .p12 con su clave");
        return;
    }
    // The limit is inclusive: 30 days left gives the warning, 31 gives "ok".
    if (dias <= kDiasDeAviso) r.aviso("certificado", texto + ": pida el nuevo a la entidad certificadora");
    else r.ok("certificado", texto + ", con clave privada");
}

// The DUA service and the customs relay answer at RELAYHOST: a connection only, no trip.
void reviso_servicios(Revision& r) {
    const QString host = zarpel::relay_host();
    const QString motivo = zarpel::pruebo_direccion(host, kEsperaServicioMs);
    // One connection test serves both lines, since the two services share the host; when it fails,
    // both are reported as errors with the same reason.
    for (const QString& que : {QStringLiteral("DUA"), QStringLiteral("relay")}) {
        if (motivo.isEmpty()) r.ok(que, host + " acepta la conexion");
        else r.error(que, host + ": " + motivo + "; revise RELAYHOST (zarpelctl setting set RELAYHOST ...) y la red");
    }
}

void reviso_voucher(Revision& r) {
    const QString carpeta = leo_ini(QString(), "DIRECTORIO", "VOUCHER");
    const QString arreglo = "zarpelctl ini set DIRECTORIO VOUCHER CARPETA";
    if (carpeta.isEmpty()) {
        r.error("voucher", "no hay carpeta de voucher (DIRECTORIO / VOUCHER): " + arreglo);
        return;
    }
    const QFileInfo info(carpeta);
    if (!info.isDir()) {
        r.error("voucher", "la carpeta " + carpeta + " no existe: creela o corrija con " + arreglo);
        return;
    }
    // A file is really created, because the permission bits alone do not reveal a full disk or a
    // read-only mount. Qt replaces the X's with a unique ending, so no existing file is touched,
    // and removes the file when prueba goes out of scope.
    QTemporaryFile prueba(carpeta + "/.zarpel-check-XXXXXX");
    if (!prueba.open()) {
        r.error("voucher", "no se puede escribir en " + carpeta + ": de permiso de escritura al usuario del puesto");
        return;
    }
    const QString plantilla = ruta_plantilla_voucher(carpeta);
    QFile file(plantilla);
    if (!file.open(QIODevice::ReadOnly)) {
        r.error("voucher", "falta la plantilla " + plantilla + ": copie la del deposito (o /usr/share/zarpel/voucher/)");
        return;
    }
    const RevisionPlantilla revision = reviso_plantilla(file.readAll().split('\n'));
    if (!revision.problemas.isEmpty()) {
        // The notice may span several lines; they are joined so that it stays one line of the
        // report.
        r.aviso("voucher", aviso_de_plantilla(plantilla, revision).replace('\n', ' '));
        return;
    }
    r.ok("voucher", carpeta + " se puede escribir; plantilla " + QFileInfo(plantilla).fileName() + " con sus tags enteros");
}

void reviso_camara(Revision& r) {
    const zarpel::vision::FuenteCamara fuente = zarpel::vision::fuente_configurada();
    // A workstation without a camera prints no line at all: the camera is optional, and its
    // absence is neither a fault nor a warning.
    if (!fuente.configurada()) return;
    const zarpel::vision::Instantanea foto = zarpel::vision::tomo_instantanea(fuente);
    if (!foto.error.isEmpty()) r.error("camara", foto.error + ": revise CAMARA (zarpelctl setting set CAMARA ...)");
    else r.ok("camara", QString("%1: foto de %2x%3").arg(foto.origen).arg(foto.imagen.width()).arg(foto.imagen.height()));
}

// The window prints each accepted entry's voucher; a workstation that registers entries
// needs a printer, CUPS's default unless the operator picks another.
void reviso_impresora(Revision& r, const std::optional<Configuracion>& c) {
    if (!c || !c->ingresos) return;
    QProcess lpstat;
    lpstat.start("lpstat", {"-d"});
    // Also false when lpstat could not be started, not only when the time ran out, so a missing
    // program ends here too.
    if (!lpstat.waitForFinished(kEsperaServicioMs)) {
        r.aviso("impresora", "no se pudo preguntar a CUPS (lpstat): instale cups-client para imprimir los vouchers");
        return;
    }
    const QString salida = QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    const qsizetype dos = salida.indexOf(':');
    // From "system default destination: PORTERIA" the text after the first colon gives "PORTERIA".
    // "no system default destination" has no colon and is caught by dos < 0; the search for the
    // words covers a message that does carry one.
    if (lpstat.exitCode() != 0 || dos < 0 || salida.contains("no system default", Qt::CaseInsensitive))
        r.aviso("impresora", "CUPS no tiene impresora predeterminada: elija una (lpoptions -d IMPRESORA) o el "
                             "operador la elige al imprimir");
    else r.ok("impresora", "predeterminada " + salida.mid(dos + 1).trimmed());
}

}  // namespace

int ctl_check(const QStringList&) {
    Revision r;
    reviso_ajustes(r);
    reviso_datos_remotos(r);
    const auto gate = reviso_origen(r, "zarpel");
    const auto depo = reviso_origen(r, "ze1920");
    const auto ws = reviso_origen(r, "WS");
    std::optional<Configuracion> configuracion;
    if (gate) configuracion = reviso_configuracion(r, gate.get());
    // A blank RUT was already reported by reviso_configuracion, and without it the setting's name
    // would be a bare "CERT", giving a second, misleading error.
    if (configuracion && !configuracion->rut.trimmed().isEmpty()) reviso_certificado(r, configuracion->rut);
    reviso_servicios(r);
    reviso_voucher(r);
    reviso_camara(r);
    reviso_impresora(r, configuracion);
    return r.hay_errores() ? 1 : 0;
}
