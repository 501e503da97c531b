/*
 * Starts the workstation and holds what it shares. Opening connects to the gate database and then
 * to the deposit's, and the constructor brings both schemas up to date, attaches the audit,
 * creates the stores and reads the configuration, in that order. A failure on the way comes back
 * as text in place of a workstation. The trace log is written out separately, on request.
 */
#include "puesto.h"

#include "actualizaciones.h"
#include "auditoria.h"
#include "bitacora.h"
#include "codepage.h"
#include "db_conn.h"
#include "folders.h"
#include "odbc.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_tipos_camiones.h"
#include "pt_tipos_documentos.h"
#include "pt_transportistas.h"
#include "soap_dna.h"
#include "x509_certificate.h"
#include "x509_signer.h"

#include <QDir>
#include <QFile>
#include <exception>

namespace {

// The database user and password are the program's settings, not built in.
std::unique_ptr<DBConn> conecto(const QString& alias, QString& fallo) {
    // The access type is worked out from the data source itself, so each alias can have its own.
    TDBParameters p;
    p.Alias = alias;
    p.Tipo = acceso_del_origen(alias);
    auto db = std::make_unique<DBConn>();
    if (db->Connect(p, QString())) return db;
    fallo = QStringLiteral("No se pudo abrir la base de datos \"%1\": %2").arg(alias, db->LastError());
    return nullptr;
}

QString fallo_de_actualizacion(const AliasBases& alias, const std::exception& e) {
    return QStringLiteral("No se pudieron aplicar las actualizaciones de las bases \"%1\" y \"%2\": %3")
        .arg(alias.zarpel, alias.depo, QString::fromUtf8(e.what()));
}

}  // namespace

AperturaPuesto Puesto::abro(const AliasBases& alias, const Actualizaciones::Avance& avance) {
    AperturaPuesto a;
    auto zarpel = conecto(alias.zarpel, a.fallo);
    // conecto has already put the reason in a.fallo. If the deposit's database is the one that
    // fails, the gate connection is released on return.
    if (!zarpel) return a;
    auto depo = conecto(alias.depo, a.fallo);
    if (!depo) return a;
    // A schema update the databases refuse (a deposit without its CONFIG01, a user without
    // the right to alter a table) stops the start with its reason, as a missing data source does.
    try {
        // When the constructor throws, this assignment never happens: a.puesto stays null, which
        // tells the caller that the start failed, and both connections are destroyed.
        a.puesto = std::make_unique<Puesto>(std::move(zarpel), std::move(depo), alias.ws, avance);
    } catch (const zarpel::odbc::OdbcError& e) {
        // This handler must stay ahead of the std::exception one, which would also catch an
        // OdbcError and lose its SQL state for the log.
        a.fallo = fallo_de_actualizacion(alias, e);
        zarpel::bitacora::error(a.fallo, e.sqlState());
    } catch (const std::exception& e) {
        a.fallo = fallo_de_actualizacion(alias, e);
        zarpel::bitacora::error(a.fallo);
    }
    return a;
}

Puesto::Puesto(std::unique_ptr<DBConn> zarpel, std::unique_ptr<DBConn> depo, const QString& aliasWs,
               const Actualizaciones::Avance& avance)
    : zarpel_(std::move(zarpel)), depo_(std::move(depo)) {
    // Pending schema updates run before any entity object exists.
    {
        // The inner block ends the updater's life before the stores are created, so its result is
        // copied out first.
        Actualizaciones act(zarpel_.get(), depo_.get(), avance);
        act.actualizar();
        // The number decides the next step: below kPasoAuditoria no audit writer is attached and
        // the workstation runs without one.
        actualizacion_ = act.ult_act();
    }
    // Every write to the gate database from here on leaves its audit row.
    if (actualizacion_ >= Actualizaciones::kPasoAuditoria)
        zarpel_->audito(std::make_unique<Auditoria>(*zarpel_, Autor::de_este_proceso()));
    DBConn* db = zarpel_.get();
    trazaActiva = zarpel::trace_switch_on();
    // The stores from here to docIngreso borrow this one gate connection, so its audit covers the
    // writes of them all; zarpel_ keeps the ownership.
    despachantes = std::make_unique<Despachantes>(db);
    clientes = std::make_unique<Clientes>(db);
    contenedores = std::make_unique<Contenedores>(db);
    configuraciones = std::make_unique<Configuraciones>(db);
    tiposCamiones = std::make_unique<TiposCamiones>(db);
    documentos = std::make_unique<Documentos>(db);
    movimientos = std::make_unique<Movimientos>(db);
    camiones = std::make_unique<Camiones>(db);
    transportistas = std::make_unique<Transportistas>(db);
    choferes = std::make_unique<Choferes>(db);
    tiposDeDocumentos = std::make_unique<TiposDeDocumentos>(db);
    docIngreso = std::make_unique<DocIngreso>(db);
    firmador = std::make_unique<TX509Signer>();
    certificado = std::make_unique<TX509Certificate>();
    soapDna = std::make_unique<TSoapDNA>(aliasWs);
    leo_configuracion();
}

// Defined here and not in the header, where the stores are only declared: unique_ptr needs their
// complete types to delete them.
Puesto::~Puesto() = default;

const Configuracion& Puesto::leo_configuracion() {
    // The current values go in as the starting point, which is how they outlast a missing row.
    configuracion_ = configuraciones->cargo(configuracion_);
    return configuracion_;
}

void Puesto::salvo_log(const QString& directorio) const {
    if (!trazaActiva) return;
    QString dir = directorio.trimmed();
    if (dir.isEmpty()) dir = QDir::currentPath();
    // Both "C:/logs" and "C:/logs/" lead to "C:/logs/logZarpel.txt".
    if (!dir.endsWith('/')) dir += '/';
    QFile f(dir + QStringLiteral("logZarpel.txt"));
    // Each call replaces the earlier log with the whole of logOperaciones, so repeated calls do
    // not duplicate lines.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    f.write(zarpel::ansi_lines(logOperaciones));
}
