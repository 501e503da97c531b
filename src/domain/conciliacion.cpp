/*
 * Builds the reconciliation of DUA movements with customs and turns it into text. One query brings
 * each movement together with its outbox row, if it has one; each result row is classified by
 * estado_aduana, completed with the date and detail that fit its state, and counted. The text
 * functions work on the finished rows and counts and never go back to the database.
 */
#include "conciliacion.h"

#include "codigos.h"
#include "consultas_entidad.h"
#include "imp_query.h"
#include "texto.h"

#include <QDateTime>
#include <algorithm>

using namespace zarpel::entidad;

namespace {

// The left join keeps movements that have no outbox row, and conFila, the key of that row, is null
// just for them. The outbox state travels as "envio" because the movement has its own "estado".
QStringList consulta(const TImpQuery& q, TDateTime desde, TDateTime hasta) {
    QStringList l = {"select m.id, m.fechaentrada, m.horaentrada, m.estado, m.ordinalentrada, m.FechaEnvioDna,",
                     "e.idMovimiento as conFila, e.estado as envio, e.causa, e.intento, e.numeroDna, e.registradoPor, "
                     "e.registrado",
                     "from movimientos m",
                     "join documentos d on d.id = m.IdDocumento",
                     "left join envios_dna e on e.idMovimiento = m.id",
                     "where d.tipo = " + QString::number(TIPO_DUA)};
    if (desde > 0) l << "and m.fechaentrada >= " + q.StrQuoted(zarpel::fecha_yyyymmdd(desde));
    if (hasta > 0) l << "and m.fechaentrada <= " + q.StrQuoted(zarpel::fecha_yyyymmdd(hasta));
    l << "order by m.id";
    return l;
}

FilaConciliacion fila(const TImpQuery& q) {
    FilaConciliacion f;
    f.idMovimiento = q.FieldByName("id").AsInteger();
    // The day and the time are stored apart and added here. A negative time would push the entry
    // into the day before, so it counts as midnight.
    f.entrada = q.FieldByName("fechaentrada").AsDateTime() +
                std::max(0.0, zarpel::parse_time_of_day(q.FieldByName("horaentrada").AsString()));
    f.estado = q.FieldByName("estado").AsString().trimmed();
    std::optional<EnvioDna> envio;
    // Without this test a movement with no outbox row would look like one with an empty row;
    // estado_aduana gets no value instead.
    if (!q.FieldByName("conFila").IsNull()) {
        EnvioDna e;
        e.idMovimiento = f.idMovimiento;
        e.estado = q.FieldByName("envio").AsString().trimmed();
        e.causa = q.FieldByName("causa").AsString();
        e.intento = q.FieldByName("intento").AsDateTime();
        e.numeroDna = q.FieldByName("numeroDna").AsInteger();
        e.registradoPor = q.FieldByName("registradoPor").AsString();
        e.registrado = q.FieldByName("registrado").AsDateTime();
        envio = e;
    }
    // The state is decided from three things together: the number on the movement, the date it was
    // sent and the outbox row. The number is set first because the call reads it.
    const TDateTime enviado = q.FieldByName("FechaEnvioDna").AsDateTime();
    f.numeroDna = q.FieldByName("ordinalentrada").AsInteger();
    f.aduana = estado_aduana(f.numeroDna, enviado, envio);
    // A number recorded by hand lives in the outbox row, so it replaces the one read from the
    // movement. States that fall to the default keep the movement's number and show no date or
    // detail.
    switch (f.aduana) {
    case EstadoAduana::AMano:
        f.numeroDna = envio->numeroDna;
        f.desde = envio->registrado;
        f.detalle = "registrado por " + envio->registradoPor;
        break;
    case EstadoAduana::SinRespuesta:
        f.desde = zarpel::fecha_valida(enviado) ? enviado : envio->intento;
        f.detalle = envio ? envio->causa : QString();
        break;
    case EstadoAduana::EnEspera:
        f.desde = envio->intento;
        f.detalle = envio->causa;
        break;
    default: break;
    }
    return f;
}

QString fecha_hora(TDateTime t) {
    return zarpel::fecha_valida(t) ? zarpel::to_qdatetime(t).toString("dd/MM/yyyy HH:mm") : QString();
}

}  // namespace

Conciliacion concilio(DBConn& db, TDateTime desde, TDateTime hasta) {
    TImpQuery q(&db, true);
    Conciliacion c;
    if (abro(q, consulta(q, desde, hasta))) {
        for (; !q.Eof(); q.Next()) {
            c.filas << fila(q);
            // The state's value is the index into the counts, so the states must stay numbered
            // from 0 to kEstadosAduana - 1.
            ++c.cuenta[static_cast<size_t>(c.filas.last().aduana)];
        }
    }
    q.Close();
    return c;
}

QStringList cabecera_conciliacion() {
    return {"Movimiento", "Entrada", "Estado", "Aduana", "Numero DNA", "Desde", "Detalle"};
}

// The order must match cabecera_conciliacion. A number of 0 and an invalid date come out as empty
// cells.
QStringList columnas_conciliacion(const FilaConciliacion& f) {
    return {codigo_movimiento(f.idMovimiento), fecha_hora(f.entrada),  f.estado,
            nombre_estado_aduana(f.aduana),   f.numeroDna > 0 ? QString::number(f.numeroDna) : QString(),
            fecha_hora(f.desde),              f.detalle};
}

// Three rows, two in one state and one in another, give two parts and "total: 3"; no rows at all
// give just "total: 0".
QString resumen_conciliacion(const Conciliacion& c) {
    QStringList partes;
    for (int i = 0; i < kEstadosAduana; ++i) {
        if (c.cuenta[static_cast<size_t>(i)] == 0) continue;
        partes << nombre_estado_aduana(static_cast<EstadoAduana>(i)) + ": " + QString::number(c.cuenta[static_cast<size_t>(i)]);
    }
    partes << "total: " + QString::number(c.filas.size());
    return partes.join(", ");
}
