#pragma once
// Containers: one row of "contenedores", and the container sizes of "tamanos"
// (whose ids are the nominal lengths in feet).
#include "imp_query.h"
#include "listas.h"

#include <vector>

// A container planned for a truck's exit, as its list shows it.
struct ContenedorDeSalida {
    int id = 0;
    QString numero;
    QString precinto;  // the first seal (pre1)
};

class Contenedores {
public:
    explicit Contenedores(DBConn* db);

    int Id() const { return Cod; }

    void inicializar();
    // False when the statements did not all run; a new container only ever updates its own
    // row, or the row its document already has under that number.
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    bool salvo();
    // Why the last salvo failed, with the database's SQLSTATE; empty after one that succeeded.
    const QString& error() const { return error_; }
    // True when found; otherwise nothing changes. pre2 to pre4, idMovimiento and calificador are not loaded.
    bool cargo_por_id(int id);
    // The numbers of a movement's containers; the entity ends loaded with the last one.
    void cargo_por_id_movimiento(int idMov, QStringList& l);
    int doy_id_por_Documento_y_numero(int IdDoc, const QString& codigo);
    bool existe_contenedor(const QString& num, int idDoc);
    // Detaches every container from the movement.
    void seteo_contenedores_del_movimiento(int IdMov);
    // The document's containers leaving with that planned exit, every row ticked; the row carries the container id.
    // The document's containers planned for the exit of that ordinal, in the database's order.
    std::vector<ContenedorDeSalida> cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal);
    // The same as rows: caption the number, the seal after it, ticked, the id attached.
    void cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal, zarpel::ReportList& lista);
    void cargo_combo_sin_afectar(zarpel::PickList& combo, int idDoc);
    void cargo_combo_tamanos_descripcion(zarpel::PickList& combo);
    void cargo_combo_tamanos_codigos(zarpel::PickList& combo);
    int doy_id_por_codigo_de_tamano(const QString& codigo);
    QString doy_descripcion_de_tamano_por_id(int id);

    int idMovimiento = 0;
    int idDua = 0;
    QString numero;
    QString pre1;
    QString pre2;
    QString pre3;
    QString pre4;
    int tamano = 0;
    int calificador = 0;  // kept in memory only

private:
    QStringList lineas_update() const;
    bool escribo_fila();
    bool tomo_fila_guardada();
    void leo_fila();  // the loaded fields from the row cons stands on

    TImpQuery cons;
    int Cod = 0;
    QString error_;
};
