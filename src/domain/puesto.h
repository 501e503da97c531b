#pragma once
// The workstation: the two open databases, the stores every screen and command
// shares for the whole run, and the configuration it works with. No store holds a
// record: each lookup answers a value and each save takes one.
#include "actualizaciones.h"
#include "codigos.h"
#include "configuracion.h"

#include <QString>
#include <QStringList>
#include <memory>

// The entities are declared here only: a screen or command includes the header of
// each one it uses, so a change to one entity recompiles only its users.
class DBConn;
class Despachantes;
class Clientes;
class Contenedores;
class Configuraciones;
class TiposCamiones;
class Documentos;
class Movimientos;
class Camiones;
class Transportistas;
class Choferes;
class TiposDeDocumentos;
class DocIngreso;
class TX509Signer;
class TX509Certificate;
class TSoapDNA;

// The data-source names of the three databases; tests give their own.
struct AliasBases {
    QString zarpel = QStringLiteral("zarpel");  // gate database
    QString depo = QStringLiteral("ze1920");    // the deposit's stock database
    QString ws = QStringLiteral("WS");          // the customs exchange client's own
};

class Puesto;

// What opening the workstation came to: the workstation, or why it did not open
// (`fallo` names the data source and carries the driver's reason).
struct [[nodiscard]] AperturaPuesto {
    std::unique_ptr<Puesto> puesto;
    QString fallo;
};

class Puesto {
public:
    // Opens the gate database, then the deposit's, runs the pending schema updates
    // and creates the shared stores. `avance` hears how far a long schema update got.
    [[nodiscard]] static AperturaPuesto abro(const AliasBases& alias, const Actualizaciones::Avance& avance = {});

    Puesto(std::unique_ptr<DBConn> zarpel, std::unique_ptr<DBConn> depo, const QString& aliasWs,
           const Actualizaciones::Avance& avance = {});
    ~Puesto();
    Puesto(const Puesto&) = delete;
    Puesto& operator=(const Puesto&) = delete;

    DBConn& baseZarpel() { return *zarpel_; }
    DBConn& baseDepo() { return *depo_; }
    // The schema update number after the start.
    int actualizacion() const { return actualizacion_; }

    // Writes the operations trace log as "logZarpel.txt" into `directorio` (the
    // current folder when empty), only while the trace was on at start. A failure
    // to write is ignored: the trace is a help, never a reason to stop the gate.
    void salvo_log(const QString& directorio) const;

    // The configuration as last read from its store (at the start, and again before
    // each use that must see another workstation's change).
    const Configuracion& configuracion() const { return configuracion_; }
    // Reads the configuration again; with its row gone the company data stay as they were.
    const Configuracion& leo_configuracion();
    // The configuration the operator just saved (F4) is the one the workstation uses.
    void uso_configuracion(const Configuracion& c) { configuracion_ = c; }

    QStringList logOperaciones;
    bool trazaActiva = false;
    std::unique_ptr<Despachantes> despachantes;
    std::unique_ptr<Clientes> clientes;
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Configuraciones> configuraciones;
    std::unique_ptr<TiposCamiones> tiposCamiones;
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<Movimientos> movimientos;
    std::unique_ptr<Camiones> camiones;
    std::unique_ptr<Transportistas> transportistas;
    std::unique_ptr<Choferes> choferes;
    std::unique_ptr<TiposDeDocumentos> tiposDeDocumentos;
    std::unique_ptr<DocIngreso> docIngreso;
    std::unique_ptr<TX509Signer> firmador;
    std::unique_ptr<TX509Certificate> certificado;
    std::unique_ptr<TSoapDNA> soapDna;

    // Whether the signer holds a certificate with its private key; until then
    // every entry looks the certificate up again.
    bool firmaLista = false;

private:
    std::unique_ptr<DBConn> zarpel_;
    std::unique_ptr<DBConn> depo_;
    int actualizacion_ = 0;
    Configuracion configuracion_;
};
