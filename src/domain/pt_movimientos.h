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

class Movimientos {
public:
    explicit Movimientos(DBConn* db);

    int Id() const { return Cod; }

    // Ready for another movement; matriculaAco, the verification times,
    // Administracion and estado keep their values until the next load.
    void inicializar();
    // Stores the movement. A new movement for a document and ordinal that already
    // have one takes over that row. The state, the verification times and the
    // customs number are not written here. Database errors reach the caller.
    void salvo();
    // False, with nothing changed, when there is no such movement.
    [[nodiscard]] bool cargo_id(int id);
    // The movement as a value, leaving this object's current record as it was; none
    // when there is no such movement.
    [[nodiscard]] std::optional<Movimiento> leo_movimiento(int id);

    // The setters change the database row only, never the loaded entity.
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

    // Whether the loaded movement closes its document: every planned exit has
    // its gate movement and every gate movement of the document has finished
    // its verification.
    bool EsUltimo();
    // How many gate movements of the document have not ended their verification.
    int sin_fin_de_verificacion(int IdDocumento);
    // The gate movement of a document's planned movement, or 0.
    int doy_id_por_documento_y_ordinal(int IdDoc, int ordinal);
    // The movement number customs gave the movement's trip when it accepted it; 0
    // while customs has not accepted it.
    int doy_ordinal_dna(int IdMov);
    // The document's movement waiting for administration, or 0.
    int doy_Id_Mov_en_Adm(int IdDocumento);

    int matriculaCamion = 0;
    int matriculaZorra = 0;
    int matriculaAco = 0;
    TDateTime entrada = 0;
    TDateTime InicioVerif = 0;
    TDateTime FinVerif = 0;
    TDateTime Administracion = 0;  // has no column
    TDateTime salida = 0;
    int IdDocumento = 0;
    int ordinalDNA = 0;
    int tipoMercaderia = 0;
    QString estado;
    QString observaciones;
    TDateTime EnvioDna = 0;  // when its trip went to customs; 0: never (or a schema without the column)

private:
    QStringList lineas_update() const;
    void seteo_fecha(const QString& columnaFecha, const QString& columnaHora, int idMov, TDateTime fecha);
    TDateTime leo_fecha_hora(const QString& columnaFecha, const QString& columnaHora) const;
    QString fecha_sql(TDateTime fecha) const;
    QString hora_sql(TDateTime fecha) const;

    TImpQuery cons;
    int Cod = 0;
};
