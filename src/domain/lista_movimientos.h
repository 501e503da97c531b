#pragma once
// The movement tab's list as values: which movements a filter chooses and, for each,
// what the list shows of it, read in one statement and handed over as the rows come.
#include "fecha.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

namespace zarpel::odbc {
class Connection;
class Block;
}  // namespace zarpel::odbc

// Which movements the movement tab lists. The first seven are the item indexes of
// its state filter; "Pendientes de transmitir" (DUA movements without the customs
// number, whatever their state) comes after the five states of the gate's own steps.
enum class FiltroEstado {
    NoFinalizados = 0,  // every state but "FIN"
    Ingresados,
    Verificando,
    Administracion,
    ParaSalir,
    Finalizados,
    PendientesDeTransmitir,
    Todos,  // every state
};

// The filter of a state item index: none chosen (-1) lists what "-- Todos los
// estados --" lists; an index past the items lists every state.
FiltroEstado filtro_de_estado(int indice);

// One listed movement, kept small: ids, numbers and short codes as the database holds
// them. The texts rows of one document type, state or truck share are one string.
// What the list shows is made from these when it is shown (texto_de_columna).
struct FilaMovimiento {
    int id = 0;
    int idDocumento = 0;
    int ano = 0;
    int ordinal = 0;
    int minutosAFinVerif = -1;  // from the entry to the end of the verification; -1 while not reached
    int minutosASalida = -1;    // from the entry to the exit; -1 while not reached
    bool debeViaje = false;     // a DUA movement whose trip customs has not numbered
    TDateTime envioDna = 0;     // when that trip went out without an answer; 0: never
    // Where that trip stands in "envios_dna" (empty: no row): never left, claimed, answered...
    QString envioEstado;
    QString envioCausa;         // why it got no answer, in plain words
    TDateTime envioIntento = 0; // when its last attempt began
    QString tipoDocumento;
    QString numero;
    QString estado;
    QString camion;
    QString contenedores;  // joined by commas, a number holding a blank, comma or quote quoted
};

// The list's columns, in order.
enum ColumnaMovimiento {
    kColMovimiento,
    kColTipoDocumento,
    kColNumero,
    kColAno,
    kColDocumento,
    kColOrdinalDna,
    kColEstado,
    kColCamion,
    kColContenedores,
    kColAFinVerif,
    kColASalida,
    kColEnvioDna,
    kColumnasMovimiento
};

// What the list shows of a row in a column: the movement code (six digits at
// least), the document's type, number, year and id, the ordinal, the state, the
// tractor's plate, the containers, the two times as hours:minutes (blank while
// not reached) and what the trip still owes customs (viaje_pendiente).
QString texto_de_columna(const FilaMovimiento& fila, int columna);

// Numbers joined by commas; one holding a blank, a comma or a double quote is put
// between double quotes, with its own double quotes doubled.
QString lista_con_comas(const QStringList& numeros);

struct PedidoLista {
    FiltroEstado filtro = FiltroEstado::NoFinalizados;
    TDateTime desde = 0;  // above 0: entered on or after this day
    TDateTime hasta = 0;  // above 0: entered before this day
};

class ListaMovimientos {
public:
    // Rows of a block and the number of movements the filter chooses (for the progress);
    // answering false stops the reading.
    using PorBloque = std::function<bool(std::vector<FilaMovimiento>&& filas, int total)>;

    // Reads through `db`, on whichever thread owns it.
    explicit ListaMovimientos(zarpel::odbc::Connection& db);

    // The movements `pedido` chooses, ordered by document type and number, handed over
    // a block at a time: the first block as soon as the database gives its first rows.
    // Database errors reach the caller (OdbcError).
    void listo(const PedidoLista& pedido, const PorBloque& porBloque);

    // The one statement that reads the rows.
    QString sentencia(const PedidoLista& pedido);
    static constexpr int kFilasPorBloque = 256;

private:
    QString condiciones(const PedidoLista& pedido) const;
    bool tiene_envio_dna();
    bool tiene_envios_dna();
    int cuento(const PedidoLista& pedido);

    zarpel::odbc::Connection& db_;
    std::optional<bool> conEnvio_;   // whether the schema has movimientos.FechaEnvioDna
    std::optional<bool> conEnvios_;  // whether it has the table "envios_dna"
};
