#pragma once
// A customs document (in practice a DUA): one row of "documentos" with its
// containers and the truck movements the DUA plans. The download of a DUA and
// the posting into the deposit's stock database are operations of this class
// too; they live in files of their own.
#include "contenedores_documento.h"
#include "fecha.h"
#include "imp_query.h"
#include "listas.h"
#include "movimientos_dua.h"
#include "resultado_dua.h"

class Contenedores;
class Configuracion;
class Clientes;
class Despachantes;

// The shared objects a document reaches besides its own rows.
struct DocumentosEnlaces {
    Contenedores* contenedores = nullptr;    // whether a container is stored already (required)
    Configuracion* configuracion = nullptr;  // the deposit code (DUA check, stock posting)
    Clientes* clientes = nullptr;            // the importer of a downloaded DUA
    Despachantes* despachantes = nullptr;    // the broker of a downloaded DUA
};

class Documentos {
public:
    // `db` is the gate database, `dbdepo` the deposit's stock database. Adds the
    // column "movimientoDepo_ano" to "documentos" when it is missing.
    Documentos(DBConn* db, DBConn* dbdepo, const DocumentosEnlaces& enlaces);

    int Id() const { return Cod; }
    void Seteo_Cod(int id) { Cod = id; }

    // Ready for another document; verificador, the totals, marcas, descripcion and
    // FechaNumerado are left for the next load or download to overwrite.
    void inicializar();
    // Stores the row (a new key when Id is 0), replaces the planned movements and
    // adds the containers the document does not have yet. A new document that another
    // workstation stored meanwhile under the same number, year and type takes that
    // row's key instead. False, with nothing written, when Id names no stored row.
    // Database errors reach the caller.
    [[nodiscard]] bool salvo();
    // Loads the row and its containers (not the planned movements); true when found.
    [[nodiscard]] bool cargo_por_id(int id);
    // The key of the document, or 0.
    int existe_el_documento(const QString& num, int ano, int tipoDoc);
    int doy_ultimo_numero_interno();
    QString doy_viaje_por_id(int id);
    // Documents without an invoice that have a movement in "ADM", once each.
    void cargo_combo_no_facturados(zarpel::PickList& combo);
    void set_factura(const QString& numFac, int idDoc);
    // Stores MovimientoDepo with the loaded document, that column alone: salvo would
    // also rewrite the planned movements, which cargo_por_id does not load.
    void salvo_movimiento_depo();
    // Claims the posting of the loaded document for this workstation: true when the
    // stock movement stored with the document is still the one loaded (it then reads
    // -1 until salvo_movimiento_depo stores the new one); false when another
    // workstation claimed or posted it since. A connection that cannot tell how many
    // rows changed always claims it.
    [[nodiscard]] bool reservo_ingreso_en_deposito();
    // Holds the document's row until the gate transaction ends: the steps of one
    // document's trucks are then decided one workstation at a time, so the one that
    // ends the last verification sees every other truck's and posts the document.
    void bloqueo_fila(int id);
    void salida_en_deposito() {}

    // DUA download (pt_documentos__dua.cpp): the DUA `dua` (zero-filled) of
    // `ano_doc` from the DUA service into this document, its broker and importer,
    // stored under Id (a new key when 0). Says whether it was stored and, when not,
    // why; nothing of a DUA that was not stored is written. Database errors raise.
    ResultadoDua actualizar(const QString& dua, int ano_doc);
    // Stock posting (pt_documentos__deposito.cpp), one transaction of the deposit
    // database; MovimientoDepo takes the new number once it is committed there.
    void ingreso_en_deposito(const QString& matTractor, bool generar_salida);
    // The stock movement with its exit (the last truck's posting) that the deposit
    // holds for the loaded document above the number recorded with it: a posting
    // committed in the deposit whose record in the gate was lost. 0 when none.
    double posteo_sin_registrar();
    double DoyProxNumero(int anio);
    bool Movimiento_Facturado();
    double reservo_movimiento(int anio);

    int tipo = 0;
    QString numero;
    int ano = 0;
    QString viaje;
    double totBultos = 0;
    double totBruto = 0;
    double totNeto = 0;
    QString marcas;
    QString descripcion;
    int cliente = 0;
    int despachante = 0;
    QString verificador;
    QString factura;
    TDateTime FechaNumerado = 0;
    TContenedores Contenedores;
    TMovimientosDua MovimientosDua;
    double MovimientoDepo = 0;

    // The document as the operator reads it: "000777/2026".
    QString numero_y_ano() const { return numero + "/" + QString::number(ano); }

private:
    QString padre_en_deposito() const;
    QStringList lineas_update() const;
    bool actualizo_fila();
    bool tomo_fila_guardada(const zarpel::odbc::OdbcError& rechazo);
    void borro_movimientos_dua_repetidos();

    TImpQuery cons;
    TImpQuery cons_depo;
    int Cod = 0;
    DocumentosEnlaces enlaces_;
};
