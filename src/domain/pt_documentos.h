#pragma once
// The store of customs documents: rows of "documentos" with their planned movements
// and containers, read and written as DocumentoDua values. It keeps no document of
// its own: a load answers one, a save takes one.
#include "documento_dua.h"
#include "imp_query.h"
#include "listas.h"

#include <optional>

class Documentos {
public:
    // `db` is the gate database. Its column "movimientoDepo_ano" comes from the
    // schema updates at start.
    explicit Documentos(DBConn* db);

    // Stores the row (a new key when `d.id` is 0, written back into `d`), replaces the
    // planned movements and adds the containers the document does not have yet. A new
    // document that another workstation stored meanwhile under the same number, year
    // and type takes that row's key instead, with what was recorded on it since
    // (invoice, stock movement). False, with nothing written, when `d.id` names no
    // stored row. Database errors raise with their SQLSTATE.
    [[nodiscard]] bool salvo(DocumentoDua& d);
    // The row and its containers (not the planned movements); none when not stored.
    [[nodiscard]] std::optional<DocumentoDua> cargo_por_id(int id);
    // The key of the document, or 0.
    [[nodiscard]] int existe_el_documento(const QString& num, int ano, int tipoDoc);
    [[nodiscard]] int doy_ultimo_numero_interno();
    [[nodiscard]] QString doy_viaje_por_id(int id);
    // Documents without an invoice that have a movement in "ADM", once each.
    void cargo_combo_no_facturados(zarpel::PickList& combo);
    void set_factura(const QString& numFac, int idDoc);
    // The invoice and the stock movement recorded on the stored row of `d` since its
    // download, taken into `d` so that a new download does not write them over.
    void conservo_lo_registrado(DocumentoDua& d);
    // Stores the document's stock movement number, that column alone: a save would also
    // rewrite the planned movements, which a load does not read.
    void salvo_movimiento_depo(int idDocumento, double movimientoDepo);
    // Claims the posting of `d` for this workstation: true when the stock movement
    // stored with the document is still the one `d` holds (it then reads -1 until
    // salvo_movimiento_depo stores the new one); false when another workstation claimed
    // or posted it since. A connection that cannot tell how many rows changed always
    // claims it.
    [[nodiscard]] bool reservo_ingreso_en_deposito(const DocumentoDua& d);
    // Holds the document's row until the gate transaction ends: the steps of one
    // document's trucks are then decided one workstation at a time, so the one that
    // ends the last verification sees every other truck's and posts the document.
    void bloqueo_fila(int id);
    void salida_en_deposito() {}

    DBConn* Database() const { return cons.Database(); }

private:
    QStringList lineas_update(const DocumentoDua& d) const;
    [[nodiscard]] bool actualizo_fila(const DocumentoDua& d);
    [[nodiscard]] bool tomo_fila_guardada(DocumentoDua& d, const zarpel::odbc::OdbcError& rechazo);
    void borro_movimientos_dua_repetidos(int id);

    TImpQuery cons;
};
