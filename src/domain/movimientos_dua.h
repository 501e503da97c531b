#pragma once
// The truck movements a DUA plans for its document ("movimientosDua"). They are
// rewritten whole on every save of the document and never loaded back.
#include "fecha.h"
#include "imp_query.h"
#include "listas.h"

#include <deque>
#include <vector>

class TMovimientoDua {
public:
    int id = 0;  // not filled: every save takes fresh keys
    int ordinal = 0;
    QString matriculaCamion;
    QString matriculaZorra;
    QString matriculaSemi;
    QString estado;
    QString tipo;  // "S" for an exit
    TDateTime fechahora = 0;
};

// The columns of the planned movements' list: ordinal, state, tractor, trailer or else
// semi-trailer, date and time.
enum ColumnaSalida { kColOrdinal, kColEstadoSalida, kColCamionSalida, kColSemiOZorra, kColFechaHora, kColumnasSalida };
QString texto_de_salida(const TMovimientoDua& m, int columna);

class TMovimientosDua {
public:
    // Appends an empty item; the reference stays valid while the collection lives.
    TMovimientoDua& add();
    TMovimientoDua& Get_Item(int i) { return items_.at(static_cast<size_t>(i)); }
    const TMovimientoDua& Get_Item(int i) const { return items_.at(static_cast<size_t>(i)); }
    int Count() const { return static_cast<int>(items_.size()); }
    void Clear() { items_.clear(); }

    // The last exit ("S") item with that ordinal; null when there is none.
    TMovimientoDua* Get_Ordinal_salida(int ordinal);
    const TMovimientoDua* Get_Ordinal_salida(int ordinal) const {
        return const_cast<TMovimientosDua*>(this)->Get_Ordinal_salida(ordinal);
    }
    // Replaces the document's stored planned movements with these items.
    void salvo(int id, TImpQuery& Cons);
    // Whether document `id` holds exactly these planned movements already.
    bool guardados(int id, TImpQuery& Cons) const;
    // The items listed (only those in state "SAL" when salidos), in their order.
    std::vector<TMovimientoDua> listo(bool salidos) const;
    // One row per item listed, its columns as texto_de_salida gives them.
    void listo(zarpel::ReportList& lista, bool salidos) const;

private:
    std::deque<TMovimientoDua> items_;
};
