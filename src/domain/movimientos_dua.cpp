/*
 * Keeps a document's planned truck movements in memory, replaces their rows in movimientosDua and
 * turns them into list rows. A save first compares the stored rows with the items, each side
 * reduced to one joined string per movement, and deletes and rewrites only when they differ.
 * Position matters in that comparison: the same movements in another order count as a change.
 */
#include "movimientos_dua.h"

#include "codigos.h"
#include "consultas_entidad.h"

using namespace zarpel::entidad;

// A deque does not move its elements when one is appended at the end, which a vector could do;
// Clear still ends every reference handed out.
TMovimientoDua& TMovimientosDua::add() { return items_.emplace_back(); }

TMovimientoDua* TMovimientosDua::Get_Ordinal_salida(int ordinal) {
    TMovimientoDua* encontrado = nullptr;
    for (auto& m : items_)
        if (m.ordinal == ordinal && m.tipo == "S") encontrado = &m;
    return encontrado;
}

namespace {

// A planned movement as its row holds it, in the order the save writes the columns.
QString fila_de(const TMovimientoDua& m) {
    // The separator keeps neighbouring fields apart, so "AB" with "C" differs from "A" with "BC".
    // The field order must match the one guardados reads.
    return QStringList{QString::number(m.ordinal), m.matriculaCamion, m.matriculaZorra, m.matriculaSemi, m.estado,
                       zarpel::fecha_yyyymmdd(m.fechahora), zarpel::hora_hhnnss(m.fechahora), m.tipo}
        .join(QChar(0x1f));
}

}  // namespace

// Whether the document's stored planned movements are these, in key order.
bool TMovimientosDua::guardados(int id, TImpQuery& Cons) const {
    abro(Cons, {"select ordinal, matriculaCamion, matriculaZorra, matriculaSemi, estado, fecha, hora, tipo",
                "from movimientosDua", "where iddocumento=" + QString::number(id), "order by id"});
    size_t i = 0;
    bool iguales = true;
    while (iguales && !Cons.Eof()) {
        QStringList fila{QString::number(Cons.FieldByName("ordinal").AsInteger())};
        for (const char* c : {"matriculaCamion", "matriculaZorra", "matriculaSemi", "estado", "fecha", "hora", "tipo"})
            fila << Cons.FieldByName(c).AsString();
        // The size test comes first, so a stored row beyond the last item ends the comparison
        // without reading past the items.
        iguales = i < items_.size() && fila.join(QChar(0x1f)) == fila_de(items_[i]);
        ++i;
        Cons.Next();
    }
    Cons.Close();
    // Catches items with no stored row: two equal rows against three items leave i at 2, so the
    // answer is false. No rows and no items count as equal.
    return iguales && i == items_.size();
}

void TMovimientosDua::salvo(int id, TImpQuery& Cons) {
    // A DUA searched again as it was keeps its rows: a search that changes nothing writes nothing.
    if (guardados(id, Cons)) return;
    preparo(Cons, {"delete from movimientosDua", "where iddocumento=" + QString::number(id)});
    Cons.ExecSQL();
    for (const auto& m : items_) {
        // The update below finds its row by this key, so the row must exist by then. As guardados
        // reads by id, keys must rise in item order for an unchanged document to compare equal.
        const int clave = Cons.ProximoCodigo("movimientosDua", 0, "ID");
        preparo(Cons, {"update movimientosDua set",
                       "idDocumento=" + QString::number(id) + ",",
                       "ordinal=" + QString::number(m.ordinal) + ",",
                       "matriculaCamion=" + Cons.StrQuoted(m.matriculaCamion) + ",",
                       "matriculaZorra=" + Cons.StrQuoted(m.matriculaZorra) + ",",
                       "matriculaSemi=" + Cons.StrQuoted(m.matriculaSemi) + ",",
                       "estado=" + Cons.StrQuoted(m.estado) + ",",
                       "fecha=" + Cons.StrQuoted(zarpel::fecha_yyyymmdd(m.fechahora)) + ",",
                       "hora=" + Cons.StrQuoted(zarpel::hora_hhnnss(m.fechahora)) + ",",
                       "tipo=" + Cons.StrQuoted(m.tipo),
                       "where id=" + QString::number(clave)});
        trazo_sentencia("salvoMovDua.txt", Cons);
        Cons.ExecSQL();
    }
}

QString texto_de_salida(const TMovimientoDua& m, int columna) {
    switch (columna) {
    case kColOrdinal: return QString::number(m.ordinal);
    case kColEstadoSalida: return m.estado;
    case kColCamionSalida: return m.matriculaCamion;
    case kColSemiOZorra: return m.matriculaZorra.isEmpty() ? m.matriculaSemi : m.matriculaZorra;
    case kColFechaHora: return zarpel::to_qdatetime(m.fechahora).toString("dd/MM/yyyy HH:mm:ss");
    default: return {};
    }
}

std::vector<TMovimientoDua> TMovimientosDua::listo(bool salidos) const {
    std::vector<TMovimientoDua> listados;
    for (const auto& m : items_)
        if (!salidos || m.estado == kSalidaDua) listados.push_back(m);
    return listados;
}

void TMovimientosDua::listo(zarpel::ReportList& lista, bool salidos) const {
    lista.clear();
    for (const auto& m : listo(salidos)) {
        QStringList columnas;
        // Starts after the ordinal, which is passed to addRow on its own; kColumnasSalida closes
        // the enum with value 5, so columns 1 to 4 are added.
        for (int c = kColEstadoSalida; c < kColumnasSalida; ++c) columnas << texto_de_salida(m, c);
        lista.addRow(texto_de_salida(m, kColOrdinal), columnas, false, {});
    }
}
