// The movement list reads everything a row shows in one statement (the tractor's plate
// joined, the containers gathered per movement by the engine), straight from the
// driver's buffers into compact rows: a year of a busy gate lists without a second
// copy of the result and without a statement per row.
#include "lista_movimientos.h"

#include "codigos.h"
#include "envios_dna.h"
#include "odbc.h"
#include "transmision_dna.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <cmath>

namespace {

// What separates the container numbers the engine gathers: a character no number holds.
constexpr QChar kSeparador = QChar(0x1f);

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

// Codes and dates are the program's own texts (letters and digits), quoted as literals.
QString literal(const QString& s) { return '\'' + QString(s).replace('\'', "''") + '\''; }

// A DUA movement whose trip customs has not answered with its number: the number is
// NULL on a movement never accepted, 0 where an older program wrote one.
const QString kSinNumeroDna = QStringLiteral("(m.ordinalentrada is null or m.ordinalentrada=0)");

// The columns of the statement, in the order the rows are read.
enum Leida {
    kId, kIdDocumento, kDescripcion, kNumero, kAno, kOrdinal, kEstado, kMatricula,
    kFechaEntrada, kHoraEntrada, kFechaFinVerif, kHoraFinVerif, kFechaSalida, kHoraSalida, kTipo,
    kNumeroDna, kEnvio, kEnvioEstado, kEnvioCausa, kEnvioIntento, kContenedores
};

// Days since 30 December 1899 of a yyyymmdd text; 0 when it is not a date.
TDateTime dia(const QString& s) {
    if (s.size() == 8) {
        bool ok = false;
        const int n = s.toInt(&ok);
        if (ok) {
            const QDate d(n / 10000, n / 100 % 100, n % 100);
            return d.isValid() ? static_cast<TDateTime>(d.toJulianDay() - QDate(1899, 12, 30).toJulianDay()) : 0;
        }
    }
    return s.isEmpty() ? 0 : fecha_de_aaaammdd(s);
}

// The fraction of a day of an "hh:nn:ss" text; 0 when it is not a time.
double hora(const QString& s) {
    if (s.size() == 8 && s[2] == ':' && s[5] == ':') {
        bool a = false, b = false, c = false;
        const int h = s.left(2).toInt(&a), m = s.mid(3, 2).toInt(&b), x = s.mid(6, 2).toInt(&c);
        if (a && b && c && h < 24 && m < 60 && x < 60) return (h * 3600 + m * 60 + x) / 86400.0;
    }
    const double t = zarpel::parse_time_of_day(s);
    return t > 0 ? t : 0;
}

// A step's date and time read back as one value: its date text, its time text.
TDateTime momento(const zarpel::odbc::Block& b, int fila, int fecha, int horaDelDia) {
    return dia(b.text(fila, fecha)) + hora(b.text(fila, horaDelDia));
}

// Minutes from the entry to a later step; -1 while the step is not reached, or
// when the two disagree. Most listed movements have not reached the step: their
// empty date is not read at all.
int minutos_hasta(const zarpel::odbc::Block& b, int fila, TDateTime entrada, int fecha, int horaDelDia) {
    const QString texto = b.text(fila, fecha);
    if (texto.isEmpty() || texto == QLatin1String("18991230")) return -1;
    const TDateTime paso = dia(texto) + hora(b.text(fila, horaDelDia));
    if (!zarpel::fecha_valida(entrada) || !zarpel::fecha_valida(paso) || paso < entrada) return -1;
    return static_cast<int>(std::llround((paso - entrada) * 24 * 60));
}

// A timestamp column as text ("yyyy-MM-dd HH:mm:ss", with or without fractions).
TDateTime marca_de_tiempo(const QString& s) {
    const QString t = s.trimmed();
    if (t.isEmpty()) return 0;
    if (t.size() == 8 && !t.contains('-')) return dia(t);
    const QDateTime dt = QDateTime::fromString(t.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (dt.isValid()) return zarpel::to_tdatetime(dt);
    const QDate d = QDate::fromString(t.left(10), QStringLiteral("yyyy-MM-dd"));
    return d.isValid() ? zarpel::to_tdatetime(d) : 0;
}

// The engine's container numbers of a movement, as the list shows them.
QString contenedores(QString juntos) {
    if (juntos.isEmpty()) return juntos;
    const bool comillas = juntos.contains(' ') || juntos.contains(',') || juntos.contains('"');
    if (!comillas) return juntos.replace(kSeparador, ',');
    return lista_con_comas(juntos.split(kSeparador));
}

// Texts many rows repeat (a type, a state, a plate, a document number) kept once.
class Compartidos {
public:
    QString operator()(QString s) {
        auto it = vistos_.constFind(s);
        if (it != vistos_.constEnd()) return *it;
        vistos_.insert(s, s);
        return s;
    }

private:
    QHash<QString, QString> vistos_;
};

// The row of "envios_dna" as far as the list shows it.
std::optional<EnvioDna> envio_de(const FilaMovimiento& f) {
    if (f.envioEstado.isEmpty()) return std::nullopt;
    EnvioDna e;
    e.idMovimiento = f.id;
    e.estado = f.envioEstado;
    e.causa = f.envioCausa;
    e.intento = f.envioIntento;
    return e;
}

QString duracion(int minutos) {
    if (minutos < 0) return {};
    return QStringLiteral("%1:%2").arg(minutos / 60).arg(minutos % 60, 2, 10, QChar('0'));
}

}  // namespace

FiltroEstado filtro_de_estado(int indice) {
    if (indice <= 0) return FiltroEstado::NoFinalizados;
    if (indice > static_cast<int>(FiltroEstado::PendientesDeTransmitir)) return FiltroEstado::Todos;
    return static_cast<FiltroEstado>(indice);
}

QString lista_con_comas(const QStringList& numeros) {
    QStringList partes;
    for (const QString& n : numeros) {
        const bool entreComillas = n.contains(' ') || n.contains(',') || n.contains('"');
        partes << (entreComillas ? '"' + QString(n).replace("\"", "\"\"") + '"' : n);
    }
    return partes.join(',');
}

QString texto_de_columna(const FilaMovimiento& f, int columna) {
    switch (columna) {
    case kColMovimiento: return codigo_movimiento(f.id);
    case kColTipoDocumento: return f.tipoDocumento;
    case kColNumero: return f.numero;
    case kColAno: return QString::number(f.ano);
    case kColDocumento: return QString::number(f.idDocumento);
    case kColOrdinalDna: return QString::number(f.ordinal);
    case kColEstado: return f.estado;
    case kColCamion: return f.camion;
    case kColContenedores: return f.contenedores;
    case kColAFinVerif: return duracion(f.minutosAFinVerif);
    case kColASalida: return duracion(f.minutosASalida);
    case kColEnvioDna: return f.debeViaje ? viaje_pendiente(TIPO_DUA, 0, f.envioDna, envio_de(f)) : QString();
    default: return {};
    }
}

ListaMovimientos::ListaMovimientos(zarpel::odbc::Connection& db) : db_(db) {}

// The conditions on the movement "m" and its document "d" that choose the movements.
QString ListaMovimientos::condiciones(const PedidoLista& p) const {
    QString l;
    if (p.desde > 0) l += "\nand m.fechaentrada >= " + literal(zarpel::fecha_yyyymmdd(p.desde));
    if (p.hasta > 0) l += "\nand m.fechaentrada < " + literal(zarpel::fecha_yyyymmdd(p.hasta));
    if (p.filtro == FiltroEstado::NoFinalizados) {
        l += "\nand m.estado<>" + literal(kFinalizado);
    } else if (p.filtro == FiltroEstado::PendientesDeTransmitir) {
        // Whatever state the gate took them to: the trip is still owed.
        l += "\nand " + kSinNumeroDna + "\nand d.tipo=" + QString::number(TIPO_DUA);
    } else if (const QString codigo = codigo_de_estado(p.filtro); !codigo.isEmpty()) {
        l += "\nand m.estado=" + literal(codigo);
    }
    return l;
}

// When the trip went out is read where the schema has its column (a schema update adds it).
bool ListaMovimientos::tiene_envio_dna() {
    if (!conEnvio_) {
        const auto rs = db_.query(QStringLiteral("select * from movimientos where 1=0"));
        conEnvio_ = false;
        for (const auto& c : rs.columns)
            if (c.name.compare(QLatin1String("FechaEnvioDna"), Qt::CaseInsensitive) == 0) conEnvio_ = true;
    }
    return *conEnvio_;
}

bool ListaMovimientos::tiene_envios_dna() {
    if (!conEnvios_) {
        conEnvios_ = false;
        for (const QString& t : db_.tableNames())
            if (t.compare(QLatin1String("envios_dna"), Qt::CaseInsensitive) == 0) conEnvios_ = true;
    }
    return *conEnvios_;
}

// The movements are chosen and put in order first, on their short columns; the
// containers are gathered for each row as the ordered rows come out, so that the
// sort never carries them and the first rows come as soon as it ends.
QString ListaMovimientos::sentencia(const PedidoLista& p) {
    const QString juntos =
        db_.isPostgres()
            ? QStringLiteral("(select string_agg(c.numero, chr(31) order by c.id) from contenedores c "
                             "where c.idmovimiento=x.id)")
            : QStringLiteral("(select group_concat(c.numero, char(31)) from "
                             "(select numero from contenedores c where c.idmovimiento=x.id order by c.id) c)");
    const QString envio = tiene_envio_dna() ? QStringLiteral("m.FechaEnvioDna") : QStringLiteral("null");
    const bool conEnvios = tiene_envios_dna();
    const QString estadoEnvio = conEnvios ? QStringLiteral("e.estado, e.causa, e.intento")
                                          : QStringLiteral("null as estado, null as causa, null as intento");
    return "select x.*, " + juntos + " as contenedores from (" +
           "\nselect m.id, d.id as iddocumento, t.descripcion, d.numero, d.ano, m.ordinaldna as ordinal, m.estado, "
           "k.matricula, m.fechaentrada, m.horaentrada, m.fechafinverif, m.horafinverif, m.fechasalida, "
           "m.horasalida, d.tipo, m.ordinalentrada, " +
           envio + " as envio, " + estadoEnvio +
           "\nfrom documentos d, documentosIngreso t, movimientos m"
           "\nleft join camiones k on k.id=m.matriculacamion" +
           (conEnvios ? QStringLiteral("\nleft join envios_dna e on e.idmovimiento=m.id") : QString()) +
           "\nwhere m.iddocumento=d.id"
           "\nand t.id=d.tipo" +
           condiciones(p) + "\norder by d.tipo, d.numero, m.id) x";
}

int ListaMovimientos::cuento(const PedidoLista& p) {
    const auto rs = db_.query("select count(*) from documentos d, documentosIngreso t, movimientos m"
                              "\nwhere m.iddocumento=d.id"
                              "\nand t.id=d.tipo" +
                              condiciones(p));
    return rs.rows.empty() || !rs.rows[0][0] ? 0 : rs.rows[0][0]->toInt();
}

void ListaMovimientos::listo(const PedidoLista& pedido, const PorBloque& porBloque) {
    const int total = cuento(pedido);
    Compartidos compartido;
    db_.queryBlocks(sentencia(pedido), kFilasPorBloque, [&](const zarpel::odbc::Block& b) {
        std::vector<FilaMovimiento> filas(static_cast<size_t>(b.rows()));
        for (int r = 0; r < b.rows(); ++r) {
            FilaMovimiento& f = filas[static_cast<size_t>(r)];
            f.id = static_cast<int>(b.integer(r, kId));
            f.idDocumento = static_cast<int>(b.integer(r, kIdDocumento));
            f.tipoDocumento = compartido(b.text(r, kDescripcion));
            f.numero = compartido(b.text(r, kNumero));
            f.ano = static_cast<int>(b.integer(r, kAno));
            f.ordinal = static_cast<int>(b.integer(r, kOrdinal));
            f.estado = compartido(b.text(r, kEstado));
            f.camion = compartido(b.text(r, kMatricula));
            f.contenedores = contenedores(b.text(r, kContenedores));
            if (!b.isNull(r, kFechaFinVerif) || !b.isNull(r, kFechaSalida)) {
                const TDateTime entrada = momento(b, r, kFechaEntrada, kHoraEntrada);
                f.minutosAFinVerif = minutos_hasta(b, r, entrada, kFechaFinVerif, kHoraFinVerif);
                f.minutosASalida = minutos_hasta(b, r, entrada, kFechaSalida, kHoraSalida);
            }
            f.debeViaje = b.integer(r, kTipo) == TIPO_DUA && b.integer(r, kNumeroDna) == 0;
            if (f.debeViaje && !b.isNull(r, kEnvio)) f.envioDna = marca_de_tiempo(b.text(r, kEnvio));
            if (f.debeViaje && !b.isNull(r, kEnvioEstado)) {
                f.envioEstado = compartido(b.text(r, kEnvioEstado).trimmed());
                f.envioCausa = compartido(b.text(r, kEnvioCausa));
                f.envioIntento = marca_de_tiempo(b.text(r, kEnvioIntento));
            }
        }
        return porBloque(std::move(filas), total);
    });
}
