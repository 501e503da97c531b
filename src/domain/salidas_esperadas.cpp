#include "salidas_esperadas.h"

#include "imp_query.h"

#include <QMap>

namespace {

QString lista_de_claves(const QList<int>& claves) {
    QStringList s;
    for (int c : claves) s << QString::number(c);
    return s.join(", ");
}

}  // namespace

std::vector<SalidaEsperada> salidas_sin_movimiento(DBConn& db, const QList<int>& documentos) {
    std::vector<SalidaEsperada> salidas;
    if (documentos.isEmpty()) return salidas;
    const QString claves = lista_de_claves(documentos);
    TImpQuery q(&db, true);
    // A planned exit is waited for until a movement of the gate carries it out, in
    // whatever state: a pending one is the truck already at the gate.
    q.SQL() = {"select d.id, d.numero, d.ano, p.ordinal, p.matriculaCamion",
               "from movimientosDua p, documentos d",
               "where p.idDocumento = d.id and p.tipo = 'S'",
               "and d.id in (" + claves + ")",
               "and not exists (select 1 from movimientos m where m.IdDocumento = d.id and m.ordinalDNA = p.ordinal)",
               "order by d.id, p.ordinal, p.id"};
    q.Open();
    QMap<QPair<int, int>, size_t> donde;
    for (; !q.Eof(); q.Next()) {
        SalidaEsperada s;
        s.idDocumento = q.Fields(0).AsInteger();
        s.numero = q.Fields(1).AsString().trimmed();
        s.ano = q.Fields(2).AsInteger();
        s.documento = s.numero + "/" + QString::number(s.ano);
        s.ordinal = q.Fields(3).AsInteger();
        s.matricula = q.Fields(4).AsString().trimmed();
        // The exit the gate registers is the last one of that ordinal.
        const QPair<int, int> clave{s.idDocumento, s.ordinal};
        if (donde.contains(clave)) {
            salidas[donde[clave]] = s;
            continue;
        }
        donde[clave] = salidas.size();
        salidas.push_back(s);
    }
    q.Close();
    q.SQL() = {"select dua, OrdinalSalida, numero from contenedores", "where dua in (" + claves + ")", "order by id"};
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const QPair<int, int> clave{q.Fields(0).AsInteger(), q.Fields(1).AsInteger()};
        if (donde.contains(clave)) salidas[donde[clave]].contenedores << q.Fields(2).AsString().trimmed();
    }
    q.Close();
    return salidas;
}
