#pragma once
// The workstation: the two open databases and the objects every screen and
// command shares for the whole run. The document store holds no record (its loads
// answer values); the entities that still hold a current record are filled by a
// load before each use.
#include "actualizaciones.h"
#include "codigos.h"

#include <QString>
#include <QStringList>
#include <memory>

// The entities are declared here only: a screen or command includes the header of
// each one it uses, so a change to one entity recompiles only its users.
class DBConn;
class Despachantes;
class Clientes;
class Contenedores;
class Configuracion;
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

class Puesto {
public:
    // Opens the gate database, then the deposit's, runs the pending schema updates
    // and creates the shared objects. Null when a database does not open; `fallo`
    // then names the data source and carries the driver's reason.
    // `avance` hears how far a long schema update got.
    static std::unique_ptr<Puesto> abro(const AliasBases& alias, QString& fallo,
                                        const Actualizaciones::Avance& avance = {});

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

    QStringList logOperaciones;
    bool trazaActiva = false;
    // The master-data stores (despachantes, clientes, tiposCamiones, camiones,
    // transportistas, choferes) hold no record: each lookup answers a value.
    std::unique_ptr<Despachantes> despachantes;
    std::unique_ptr<Clientes> clientes;
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Configuracion> configuracion;
    std::unique_ptr<TiposCamiones> tiposCamiones;
    // The store of documents: it answers and takes DocumentoDua values and holds none.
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
};
