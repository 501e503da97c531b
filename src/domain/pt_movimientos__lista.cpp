// The movement tab's list. The list shows, per movement, the tractor's plate
// and the movement's container numbers; they are read for all listed movements
// at once (two statements keyed by movement in memory) instead of one truck load
// and one container walk per row, which kept a busy day's list waiting for
// tens of thousands of statements.
#include "pt_movimientos.h"

#include "codigos.h"
#include "consultas_entidad.h"
#include "transmision_dna.h"

#include <QHash>
#include <algorithm>
#include <cmath>

using namespace zarpel::entidad;

namespace {

// The state code a filter lists; empty for the filters of several states.
QString codigo_de_estado(FiltroEstado filtro) {
    switch (filtro) {
    case FiltroEstado::Ingresados: return kIngresado;
    case FiltroEstado::Verificando: return kVerificando;
    case FiltroEstado::Administracion: return kAdministracion;
    case FiltroEstado::ParaSalir: return kParaSalir;
    case FiltroEstado::Finalizados: return kFinalizado;
    case FiltroEstado::NoFinalizados:
    case FiltroEstado::PendientesDeTransmitir:
    case FiltroEstado::Todos: break;
    }
    return {};
}

// A DUA movement whose trip customs has not answered with its number: the number is
// NULL on a movement never accepted, 0 where an older program wrote one.
const QString kSinNumeroDna = QStringLiteral("(m.ordinalentrada is null or m.ordinalentrada=0)");
const QString kDeUnDua = "m.iddocumento in (select id from documentos where tipo=" + QString::number(TIPO_DUA) + ")";

// The conditions on the movement "m" that choose which movements are listed.
QStringList lineas_filtro(const TImpQuery& q, FiltroEstado filtro, TDateTime desde, TDateTime hasta) {
    QStringList l;
    if (desde > 0) l << "and m.fechaentrada >= " + q.StrQuoted(zarpel::fecha_yyyymmdd(desde));
    if (hasta > 0) l << "and m.fechaentrada < " + q.StrQuoted(zarpel::fecha_yyyymmdd(hasta));
    if (filtro == FiltroEstado::NoFinalizados) {
        l << "and m.estado<>" + q.StrQuoted(kFinalizado);
    } else if (filtro == FiltroEstado::PendientesDeTransmitir) {
        // Whatever state the gate took them to: the trip is still owed.
        l << "and " + kSinNumeroDna << "and " + kDeUnDua;
    } else if (const QString codigo = codigo_de_estado(filtro); !codigo.isEmpty()) {
        l << "and m.estado=" + q.StrQuoted(codigo);
    }
    return l;
}

// The plates of the tractors of the chosen movements, by truck id.
QHash<int, QString> matriculas(TImpQuery& q, const QStringList& filtro) {
    QHash<int, QString> porId;
    abro(q, QStringList{"select distinct k.id, k.matricula from camiones k, movimientos m",
                        "where k.id=m.matriculacamion"} + filtro);
    for (; !q.Eof(); q.Next()) porId.insert(q.Fields(0).AsInteger(), q.Fields(1).AsString());
    q.Close();
    return porId;
}

// The container numbers of the chosen movements, by movement id, each in key order.
QHash<int, QStringList> contenedores_por_movimiento(TImpQuery& q, const QStringList& filtro) {
    QHash<int, QStringList> porMovimiento;
    abro(q, QStringList{"select c.idmovimiento, c.numero from contenedores c, movimientos m",
                        "where c.idmovimiento=m.id"} + filtro + QStringList{"order by c.idmovimiento, c.id"});
    for (; !q.Eof(); q.Next()) porMovimiento[q.Fields(0).AsInteger()] << q.Fields(1).AsString();
    q.Close();
    return porMovimiento;
}

// What each chosen movement still owes customs (see viaje_pendiente), by movement id;
// movements that owe nothing are not there. When the trip went out is read where the
// schema has its column.
QHash<int, QString> viajes_pendientes(TImpQuery& q, const QStringList& filtro) {
    QHash<int, QString> porMovimiento;
    // The trip's row says whether it waits (never left), was answered, or went without answer.
    abro(q, QStringList{"select m.*, e.estado as envioEstado, e.causa as envioCausa, e.intento as envioIntento",
                        "from movimientos m left join envios_dna e on e.idMovimiento = m.id",
                        "where " + kSinNumeroDna, "and " + kDeUnDua} +
                filtro);
    const bool conEnvio = q.GetFieldNames().contains("FechaEnvioDna", Qt::CaseInsensitive);
    for (; !q.Eof(); q.Next()) {
        const TDateTime envio = conEnvio ? q.FieldByName("FechaEnvioDna").AsDateTime() : 0;
        std::optional<EnvioDna> fila;
        if (!q.FieldByName("envioEstado").IsNull()) {
            fila = EnvioDna{};
            fila->estado = q.FieldByName("envioEstado").AsString().trimmed();
            fila->causa = q.FieldByName("envioCausa").AsString();
            fila->intento = q.FieldByName("envioIntento").AsDateTime();
        }
        porMovimiento.insert(q.FieldByName("id").AsInteger(), viaje_pendiente(TIPO_DUA, 0, envio, fila));
    }
    q.Close();
    return porMovimiento;
}

// Numbers joined by commas; one holding a blank, a comma or a double quote is
// put between double quotes, with its own double quotes doubled.
QString lista_con_comas(const QStringList& numeros) {
    QStringList partes;
    for (const QString& n : numeros) {
        const bool entreComillas = n.contains(' ') || n.contains(',') || n.contains('"');
        partes << (entreComillas ? '"' + QString(n).replace("\"", "\"\"") + '"' : n);
    }
    return partes.join(',');
}

// Whole percent done, within 0..100 even if the count and the rows disagree.
int porcentaje(int hechas, int total) {
    return total > 0 ? std::min(100, static_cast<int>(qint64(hechas) * 100 / total)) : 100;
}

// The time from one step to a later one as hours:minutes ("26:05" past a day);
// blank while the later step is not reached, or when the two disagree.
QString duracion(TDateTime desde, TDateTime hasta) {
    if (!zarpel::fecha_valida(desde) || !zarpel::fecha_valida(hasta) || hasta < desde) return {};
    const qint64 minutos = std::llround((hasta - desde) * 24 * 60);
    return QString("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QChar('0'));
}

}  // namespace

// The time from the current row's entry to one of its later steps. Most listed
// movements have not reached the step: their empty date is not parsed at all.
QString Movimientos::tiempo_desde_entrada(const QString& columnaFecha, const QString& columnaHora) const {
    const QString fecha = cons.FieldByName(columnaFecha).AsString();
    if (fecha.isEmpty() || fecha == QLatin1String("18991230")) return {};
    return duracion(leo_fecha_hora("fechaentrada", "horaentrada"), leo_fecha_hora(columnaFecha, columnaHora));
}

FiltroEstado filtro_de_estado(int indice) {
    if (indice <= 0) return FiltroEstado::NoFinalizados;
    if (indice > static_cast<int>(FiltroEstado::PendientesDeTransmitir)) return FiltroEstado::Todos;
    return static_cast<FiltroEstado>(indice);
}

void Movimientos::listo_movimientos(zarpel::ReportList& lista, FiltroEstado filtro, TDateTime desde, TDateTime hasta,
                                    zarpel::ProgressSink& barra) {
    barra.setRange(0, 100);
    barra.setValue(0);
    lista.clear();

    const QStringList condiciones = lineas_filtro(cons, filtro, desde, hasta);
    const QHash<int, QString> placas = matriculas(cons, condiciones);
    const QHash<int, QStringList> contenedores = contenedores_por_movimiento(cons, condiciones);
    const QHash<int, QString> pendientes = viajes_pendientes(cons, condiciones);

    abro(cons, QStringList{"select t.descripcion,d.numero,d.ano,m.ordinaldna as ordinal, m.estado, m.id, "
                           "m.matriculacamion, d.id as iddocumento, m.fechaentrada, m.horaentrada, "
                           "m.fechafinverif, m.horafinverif, m.fechasalida, m.horasalida",
                           "from documentos d, documentosIngreso t, movimientos m", "where m.iddocumento=d.id",
                           "and t.id=d.tipo"} +
                   condiciones + QStringList{"order by d.tipo, d.numero"});
    const int total = cons.RecordCount();
    int hechas = 0;
    int avance = 0;
    for (; !cons.Eof(); cons.Next()) {
        const int id = cons.FieldByName("id").AsInteger();
        lista.addRow(codigo_movimiento(id),
                     {cons.FieldByName("descripcion").AsString(), cons.FieldByName("numero").AsString(),
                      cons.FieldByName("ano").AsString(), cons.FieldByName("iddocumento").AsString(),
                      cons.FieldByName("ordinal").AsString(), cons.FieldByName("estado").AsString(),
                      placas.value(cons.FieldByName("matriculacamion").AsInteger()),
                      lista_con_comas(contenedores.value(id)),
                      tiempo_desde_entrada("fechafinverif", "horafinverif"),
                      tiempo_desde_entrada("fechasalida", "horasalida"), pendientes.value(id)},
                     false, id);
        const int ahora = porcentaje(++hechas, total);
        if (ahora != avance) barra.setValue(avance = ahora);
    }
    cons.Close();
    barra.setValue(0);
}
