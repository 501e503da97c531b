#pragma once
// Containers: one row of "contenedores", and the container sizes of "tamanos"
// (whose ids are the nominal lengths in feet).
#include "contenedor.h"
#include "imp_query.h"
#include "listas.h"
#include "maestros.h"

#include <optional>
#include <vector>

// A container planned for a truck's exit, as its list shows it.
struct ContenedorDeSalida {
    int id = 0;
    QString numero;
    QString precinto;  // the first seal (pre1)
};

// The store of containers: it answers and takes Contenedor values and holds none.
class Contenedores {
public:
    explicit Contenedores(DBConn* db);

    // Why a text of the container cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a container.
    QString texto_rehusado(const Contenedor& c) const;
    // Stores the container and answers it as stored: a new one only ever updates its
    // own row, or the row its document already has under that number (then it takes
    // that row's id and, when it had none, its movement). When the statements did not
    // all run, nothing stays and the answer says why, with the database's SQLSTATE.
    [[nodiscard]] zarpel::maestro::Guardado<Contenedor> salvo(const Contenedor& c);
    // The container as stored (pre2 to pre4 and idMovimiento are not read); none when
    // there is no such row.
    [[nodiscard]] std::optional<Contenedor> cargo_por_id(int id);
    // The numbers of a movement's containers.
    void cargo_por_id_movimiento(int idMov, QStringList& l);
    int doy_id_por_Documento_y_numero(int IdDoc, const QString& codigo);
    bool existe_contenedor(const QString& num, int idDoc);
    // Detaches every container from the movement.
    void seteo_contenedores_del_movimiento(int IdMov);
    // The document's containers planned for the exit of that ordinal, in the database's order.
    std::vector<ContenedorDeSalida> cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal);
    // The same as rows: caption the number, the seal after it, ticked, the id attached.
    void cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal, zarpel::ReportList& lista);
    void cargo_combo_sin_afectar(zarpel::PickList& combo, int idDoc);
    void cargo_combo_tamanos_descripcion(zarpel::PickList& combo);
    void cargo_combo_tamanos_codigos(zarpel::PickList& combo);
    int doy_id_por_codigo_de_tamano(const QString& codigo);
    QString doy_descripcion_de_tamano_por_id(int id);

private:
    QStringList lineas_update(const Contenedor& c) const;
    bool escribo_fila(Contenedor& c, QString& error);
    bool tomo_fila_guardada(Contenedor& c, QString& error);
    Contenedor leo_fila() const;  // the row cons stands on

    TImpQuery cons;
};
