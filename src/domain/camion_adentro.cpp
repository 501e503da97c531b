/*
 * Finds the movement that still holds a truck inside and words the question put to the operator
 * about it. The plate is normalized the same way for the search and for the question, so both
 * speak of the same truck.
 */
#include "camion_adentro.h"

#include "codigos.h"
#include "imp_query.h"
#include "matricula.h"

namespace {

// A DUA reads "DUA" whatever its type row says, and so does a type with a blank or missing
// description: number 100234 of 2024 gives "DUA 100234/2024".
QString nombre_del_documento(int tipo, const QString& descripcion, const QString& numero, int ano) {
    const QString nombre = tipo == TIPO_DUA || descripcion.trimmed().isEmpty() ? QStringLiteral("DUA")
                                                                               : descripcion.trimmed();
    return nombre + " " + numero + "/" + QString::number(ano);
}

}  // namespace

std::optional<CamionAdentro> camion_adentro(DBConn& base, const QString& matricula, int idDocumento, int ordinal) {
    const QString placa = zarpel::normalizo_matricula(matricula);
    if (placa.isEmpty()) return std::nullopt;
    TImpQuery cons(&base);
    // The left joins keep a movement whose document or type row is not there. A null state is read
    // as empty and so counts as unfinished. With several movements inside, the order by id makes
    // the oldest record the one reported.
    cons.SetSQL({"select m.id, m.estado, d.tipo, d.numero, d.ano, t.descripcion",
                 "from movimientos m",
                 "join camiones c on c.id = m.matriculaCamion",
                 "left join documentos d on d.id = m.IdDocumento",
                 "left join documentosIngreso t on t.id = d.tipo",
                 "where c.matricula = " + cons.StrQuoted(placa),
                 "and coalesce(m.estado, '') <> " + cons.StrQuoted(kFinalizado),
                 "and not (m.IdDocumento = " + QString::number(idDocumento) +
                     " and m.ordinalDNA = " + QString::number(ordinal) + ")",
                 "order by m.id"});
    cons.Open();
    if (cons.Eof()) return std::nullopt;
    CamionAdentro a;
    a.idMovimiento = cons.FieldByName("id").AsInteger();
    a.estado = cons.FieldByName("estado").AsString();
    a.documento = nombre_del_documento(cons.FieldByName("tipo").AsInteger(), cons.FieldByName("descripcion").AsString(),
                                       cons.FieldByName("numero").AsString(), cons.FieldByName("ano").AsInteger());
    cons.Close();
    return a;
}

QString pregunta_camion_adentro(const QString& matricula, const CamionAdentro& adentro) {
    return QStringLiteral("El camion %1 ya esta adentro: movimiento %2 (%3) del %4. ¿Ingresar igual?")
        .arg(zarpel::normalizo_matricula(matricula), codigo_movimiento(adentro.idMovimiento), adentro.estado,
             adentro.documento);
}
