#pragma once
// A gate movement: one truck carrying out one planned movement of a customs
// document, from its entry through the verification and administration to its
// exit. One row of "movimientos"; a document and the ordinal of its planned
// movement identify it.
#include "fecha.h"
#include "imp_query.h"
#include "listas.h"
#include "movimiento.h"

#include <optional>

// The store of movements: it answers and takes Movimiento values and holds none.
class Movimientos {
public:
    explicit Movimientos(DBConn* db);

    // Stores the movement and answers its id: a movement without one becomes the row
    // its document and ordinal already have, else a new row. The state, the
    // verification times and the customs number are not written here. Database
    // errors reach the caller.
    [[nodiscard]] int salvo(const Movimiento& m);
    // The movement as stored; none when there is no such movement.
    [[nodiscard]] std::optional<Movimiento> cargo_id(int id);

    void seteo_estado(const QString& nuevoEstado, int IdMov);
    // Moves the row from the state `de` to `a` only while it is still in `de`; false
    // when another workstation moved it on first (its UPDATE then changes no row).
    [[nodiscard]] bool paso_de_estado(int IdMov, const QString& de, const QString& a);
    void seteo_ordinal_dna(int ordinalDna, int IdMov);
    void seteo_fecha_ini_verificacion(int idMov, TDateTime fecha);
    void seteo_fecha_fin_verificacion(int idMov, TDateTime fecha);
    void seteo_fecha_salida(int idMov, TDateTime fecha);
    // When the movement's trip went to customs (column FechaEnvioDna), stored before
    // the upload so that a trip whose answer was lost is known to have gone; 0 clears
    // it (never sent).
    void seteo_envio_dna(int idMov, TDateTime cuando);
    // The driver who drove the truck in (column idChofer), for the voucher and its reprints.
    void seteo_chofer(int idMov, int idChofer);

    // Whether the movement closes its document: every planned exit has its gate
    // movement and every gate movement of the document has finished its verification.
    bool EsUltimo(const Movimiento& m);
    // How many gate movements of the document have not ended their verification.
    int sin_fin_de_verificacion(int IdDocumento);
    // The gate movement of a document's planned movement, or 0.
    int doy_id_por_documento_y_ordinal(int IdDoc, int ordinal);
    // The movement number customs gave the movement's trip when it accepted it; 0
    // while customs has not accepted it.
    int doy_ordinal_dna(int IdMov);
    // The document's movement waiting for administration, or 0.
    int doy_Id_Mov_en_Adm(int IdDocumento);

private:
    QStringList lineas_update(const Movimiento& m, int id) const;
    void seteo_fecha(const QString& columnaFecha, const QString& columnaHora, int idMov, TDateTime fecha);
    TDateTime leo_fecha_hora(const QString& columnaFecha, const QString& columnaHora) const;
    QString fecha_sql(TDateTime fecha) const;
    QString hora_sql(TDateTime fecha) const;

    TImpQuery cons;
};
