#include "auditoria.h"

#include "auditoria_ajustes.h"
#include "db_conn.h"
#include "sentencia_escritura.h"
#include "transaccion.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSysInfo>

#include <optional>

#include <pwd.h>
#include <unistd.h>

using zarpel::odbc::Connection;
using zarpel::odbc::ResultSet;

namespace {

const QString kTabla = QStringLiteral("auditoria");
// Whoever appends to the chain on PostgreSQL holds this lock until its commit, so that
// two workstations never hang their rows on the same predecessor.
constexpr int kCerrojoCadena = 774201;

QString citado(QString s) {
    s.remove(QChar(0));
    s.replace('\'', "''");
    return '\'' + s + '\'';
}

QString nombre_de_accion(TipoEscritura tipo, const QString& tabla) {
    static const QHash<QString, QString> registros{
        {"camiones", "camion"},           {"movimientos", "movimiento"},     {"documentos", "documento"},
        {"contenedores", "contenedor"},   {"movimientosdua", "salida planificada"},
        {"clientes", "cliente"},          {"despachantes", "despachante"},   {"choferes", "chofer"},
        {"transportistas", "transportista"}, {"tiposdecamiones", "tipo de camion"}};
    const QString cosa = registros.value(tabla, tabla);
    switch (tipo) {
    case TipoEscritura::Insercion: return cosa + " alta";
    case TipoEscritura::Baja: return cosa + " baja";
    default: return cosa + " modificado";
    }
}

using Fila = std::vector<std::optional<QString>>;

}  // namespace

struct Auditoria::Imagen {
    QStringList columnas;  // lower case
    std::vector<Fila> filas;
    int clave = -1;         // the table's key column, when it has one
    bool completa = false;  // every column of the table, as stored
    bool alineada = false;  // row for row the rows before the write, in their order

    QString claveDe(size_t fila) const { return clave < 0 ? QString() : filas[fila][clave].value_or(QString()); }
    // The row of that key (the same place when the table has no key), null when there is none.
    const Fila* fila(const QString& deClave, size_t lugar) const {
        for (size_t i = 0; i < filas.size(); ++i) {
            if (clave < 0 ? i == lugar : claveDe(i) == deClave) return &filas[i];
        }
        return nullptr;
    }
};

namespace {

using Imagen = Auditoria::Imagen;

Imagen imagen(Connection& c, const QString& sql, const QString& tabla) {
    ResultSet rs = c.query(sql);
    Imagen im;
    for (const auto& col : rs.columns) im.columnas << col.name.toLower();
    im.clave = static_cast<int>(im.columnas.indexOf(columna_clave(tabla)));
    im.filas = std::move(rs.rows);
    im.completa = true;
    return im;
}

QJsonValue json(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonObject diferencias(const QStringList& columnas, const Fila* antes, const Fila* despues) {
    QJsonObject out;
    for (int i = 0; i < columnas.size(); ++i) {
        const std::optional<QString> a = antes ? (*antes)[i] : std::nullopt;
        const std::optional<QString> d = despues ? (*despues)[i] : std::nullopt;
        if (!mismo_valor(a, d)) out.insert(columnas[i], QJsonArray{json(a), json(d)});
    }
    return out;
}

// "col = col": the update leaves the column as it is (it only takes the row's lock).
bool se_deja_igual(const Escritura& e, int k) {
    return e.tipo == TipoEscritura::Modificacion && e.valores[k].compare(e.columnas[k], Qt::CaseInsensitive) == 0;
}

// Columns of one row as a literal list sets them, over what the row held before.
Fila con_valores(const QStringList& columnas, Fila fila, const Escritura& e) {
    for (int k = 0; k < e.columnas.size(); ++k) {
        if (se_deja_igual(e, k)) continue;
        const int at = static_cast<int>(columnas.indexOf(e.columnas[k].toLower()));
        if (at >= 0) fila[at] = valor_de_literal(e.valores[k]);
    }
    return fila;
}

bool solo_literales(const Escritura& e) {
    if (e.columnas.isEmpty()) return false;
    for (int k = 0; k < e.valores.size(); ++k) {
        if (!es_literal(e.valores[k]) && !se_deja_igual(e, k)) return false;
    }
    return true;
}

bool solo_se_deja_igual(const Escritura& e) {
    if (e.columnas.isEmpty()) return false;
    for (int k = 0; k < e.columnas.size(); ++k) {
        if (!se_deja_igual(e, k)) return false;
    }
    return true;
}

// The table a query reads whole rows of ("select * from T where ..."), or empty.
QString tabla_leida_entera(const QString& sql) {
    static const QRegularExpression entera(
        QStringLiteral("^\\s*select\\s+\\*\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+where\\s"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = entera.match(sql);
    if (!m.hasMatch() || sql.contains(QLatin1String("union"), Qt::CaseInsensitive)) return {};
    return m.captured(1).toLower();
}

bool pone_la_clave(const Escritura& e, const QString& columna) {
    for (int k = 0; k < e.columnas.size(); ++k) {
        if (e.columnas[k].compare(columna, Qt::CaseInsensitive) == 0 && !se_deja_igual(e, k)) return true;
    }
    return false;
}

// The rows a write left: worked out from the statement when it sets plain literals (an
// insert's new row, an update over the rows found before it), read again by key otherwise.
Imagen tras_escribir(Connection& c, const Escritura& e, const Imagen& antes) {
    const QString tabla = e.tabla.toLower();
    const QString columna = columna_clave(tabla);
    if (e.tipo == TipoEscritura::Insercion) {
        int clave = -1;
        for (int k = 0; k < e.columnas.size(); ++k) {
            if (e.columnas[k].compare(columna, Qt::CaseInsensitive) == 0) clave = k;
        }
        if (solo_literales(e)) {
            Imagen im;
            for (const QString& col : e.columnas) im.columnas << col.toLower();
            im.clave = clave;
            im.filas.push_back(con_valores(im.columnas, Fila(im.columnas.size()), e));
            return im;
        }
        if (clave >= 0) return imagen(c, "select * from " + e.tabla + " where " + columna + " = " + e.valores[clave], tabla);
        return {};
    }
    if (solo_literales(e)) {
        Imagen im = antes;
        for (auto& fila : im.filas) fila = con_valores(im.columnas, fila, e);
        im.alineada = true;
        return im;
    }
    if (antes.clave < 0) return imagen(c, "select * from " + e.tabla + " where " + e.condicion, tabla);
    QStringList claves;
    for (size_t i = 0; i < antes.filas.size(); ++i) claves << citado(antes.claveDe(i));
    if (claves.isEmpty()) return antes;
    return imagen(c, "select * from " + e.tabla + " where " + columna + " in (" + claves.join(',') + ")", tabla);
}

// Whether a stored value meets one term of a condition; none when that cannot be told
// without the database (a number written another way may or may not be equal, by the
// column's type).
std::optional<bool> cumple(const std::optional<QString>& valor, const Igualdad& termino) {
    bool dudoso = false;
    for (const std::optional<QString>& v : termino.valores) {
        if (!v || !valor) continue;  // NULL equals nothing
        if (*v == *valor) return true;
        dudoso = dudoso || mismo_valor(v, valor);
    }
    if (dudoso) return std::nullopt;
    return false;
}

QString firma(const QString& tabla, QStringList columnas) {
    columnas.sort();
    return tabla + '|' + columnas.join(',');
}

QString nombre_de_usuario() {
    if (const passwd* pw = getpwuid(geteuid())) return QString::fromLocal8Bit(pw->pw_name);
    return qEnvironmentVariable("USER");
}

}  // namespace

bool mismo_valor(const std::optional<QString>& a, const std::optional<QString>& b) {
    if (a == b) return true;
    if (!a || !b) return false;
    bool na = false, nb = false;
    const double x = a->toDouble(&na), y = b->toDouble(&nb);
    return na && nb && x == y;
}

QString columna_clave(const QString& tabla) {
    return tabla == QLatin1String("envios_dna") ? QStringLiteral("idmovimiento") : QStringLiteral("id");
}

Autor Autor::de_este_proceso() {
    const QString programa = QCoreApplication::instance()
                                 ? QFileInfo(QCoreApplication::applicationFilePath()).fileName()
                                 : QStringLiteral("zarpel");
    return Autor{QSysInfo::machineHostName(), nombre_de_usuario(), programa, QCoreApplication::applicationVersion()};
}

QString FilaAuditoria::hash_calculado() const {
    const QStringList partes{QString::number(numero), fecha,  host,     usuario, programa, version,
                             accion,                  tabla,  registro, cambios, anterior};
    return QString::fromLatin1(
        QCryptographicHash::hash(partes.join(QChar(0x1f)).toUtf8(), QCryptographicHash::Sha256).toHex());
}

Auditoria::Auditoria(DBConn& db, Autor autor) : db_(db), autor_(std::move(autor)) { audito_ajustes_en(this); }

Auditoria::~Auditoria() { dejo_de_auditar_ajustes_en(this); }

long Auditoria::ejecuto(const QString& sql, const std::function<long()>& ejecuta) {
    const Escritura e = leo_escritura(sql);
    const QString tabla = e.tabla.toLower();
    if (tabla == kTabla || !db_.odbc()) return ejecuta();
    if (e.tipo == TipoEscritura::Otra) {
        // A statement the trail cannot read may change what it knows of the tables.
        olvido_la_unidad();
        plantillas_.clear();
        return ejecuta();
    }
    // An update that sets each column to itself only takes the rows' lock: nothing changes.
    if (e.tipo == TipoEscritura::Modificacion && solo_se_deja_igual(e)) return ejecuta();
    Connection& c = *db_.odbc();
    // Inside the caller's unit the rows stand or fall with it (a savepoint of the caller's
    // undoes both); alone, the write and its rows make a unit of their own.
    std::optional<Transaccion> propia;
    if (!db_.InTransaction()) propia.emplace(db_);
    const QString accion = accion_.isEmpty() ? nombre_de_accion(e.tipo, tabla) : accion_;
    const Imagen antes = e.tipo == TipoEscritura::Insercion ? Imagen{} : antes_de(e, tabla);
    const long filas = ejecuta();
    Imagen despues = e.tipo == TipoEscritura::Baja ? Imagen{} : tras_escribir(c, e, antes);
    if (e.tipo == TipoEscritura::Baja) {
        for (size_t i = 0; i < antes.filas.size(); ++i)
            anoto(accion, tabla, antes.claveDe(i), diferencias(antes.columnas, &antes.filas[i], nullptr));
    }
    for (size_t i = 0; i < despues.filas.size(); ++i) {
        const QString clave = despues.claveDe(i);
        const Fila* previa = e.tipo == TipoEscritura::Insercion ? nullptr
                             : despues.alineada                 ? &antes.filas[i]
                                                                : antes.fila(clave, i);
        if (e.tipo != TipoEscritura::Insercion && !previa) continue;
        const QJsonObject cambios = diferencias(despues.columnas, previa, &despues.filas[i]);
        if (!cambios.isEmpty()) anoto(accion, tabla, clave, cambios);
    }
    recuerdo(e, tabla, antes, despues);
    if (propia) propia->confirmo();
    return filas;
}

Auditoria::Imagen Auditoria::antes_de(const Escritura& e, const QString& tabla) {
    if (std::optional<Imagen> conocida = de_lo_conocido(e, tabla)) return std::move(*conocida);
    Imagen leida = imagen(*db_.odbc(), "select * from " + e.tabla + " where " + e.condicion, tabla);
    aprendo_plantilla(tabla, leida);
    return leida;
}

// The rows a keyed condition picks, when the unit knows every one of them and the
// condition can be told on what they hold.
std::optional<Auditoria::Imagen> Auditoria::de_lo_conocido(const Escritura& e, const QString& tabla) const {
    const auto t = conocidas_.find(tabla);
    if (t == conocidas_.end()) return std::nullopt;
    const std::optional<std::vector<Igualdad>> terminos = igualdades(e.condicion);
    if (!terminos) return std::nullopt;
    const QString columna = columna_clave(tabla);
    const Igualdad* porClave = nullptr;
    for (const Igualdad& termino : *terminos) {
        if (termino.columna == columna) porClave = &termino;
    }
    if (!porClave) return std::nullopt;
    Imagen im;
    im.columnas = t->second.columnas;
    im.clave = static_cast<int>(im.columnas.indexOf(columna));
    im.completa = true;
    for (const std::optional<QString>& clave : porClave->valores) {
        if (!clave) continue;
        const auto fila = t->second.filas.find(*clave);
        if (fila == t->second.filas.end()) return std::nullopt;
        bool entra = true;
        for (const Igualdad& termino : *terminos) {
            const int at = static_cast<int>(im.columnas.indexOf(termino.columna));
            if (at < 0) return std::nullopt;
            const std::optional<bool> si = cumple(fila->second[at], termino);
            if (!si) return std::nullopt;
            entra = entra && *si;
        }
        if (entra) im.filas.push_back(fila->second);
    }
    return im;
}

// A row this unit inserted naming some columns, read whole: whether such an insert leaves
// the other columns NULL.
void Auditoria::aprendo_plantilla(const QString& tabla, const Imagen& leida) {
    for (size_t i = 0; i < leida.filas.size() && !insertadas_.empty(); ++i) {
        const auto it = insertadas_.find({tabla, leida.claveDe(i)});
        if (it == insertadas_.end()) continue;
        bool nulas = true;
        for (int k = 0; k < leida.columnas.size(); ++k) {
            if (!it->second.contains(leida.columnas[k]) && leida.filas[i][k]) nulas = false;
        }
        plantillas_[firma(tabla, it->second)] = nulas ? leida.columnas : QStringList();
        insertadas_.erase(it);
    }
}

// What the write left, kept for the unit's next writes to the same rows.
void Auditoria::recuerdo(const Escritura& e, const QString& tabla, const Imagen& antes, Imagen& despues) {
    const QString columna = columna_clave(tabla);
    if (e.tipo == TipoEscritura::Baja) {
        if (const auto t = conocidas_.find(tabla); t != conocidas_.end() && antes.clave >= 0) {
            for (size_t i = 0; i < antes.filas.size(); ++i) t->second.filas.erase(antes.claveDe(i));
        }
        return;
    }
    if (pone_la_clave(e, columna) && e.tipo == TipoEscritura::Modificacion) {
        conocidas_.erase(tabla);  // rows moved to other keys
        return;
    }
    if (e.tipo == TipoEscritura::Insercion && !despues.completa) completo_insercion(tabla, despues);
    if (!despues.completa || despues.clave < 0) return;
    Conocidas& conocidas = conocidas_[tabla];
    if (conocidas.columnas != despues.columnas) conocidas = Conocidas{despues.columnas, {}};
    for (size_t i = 0; i < despues.filas.size(); ++i) conocidas.filas[despues.claveDe(i)] = despues.filas[i];
}

// The whole row an insert naming some columns made, when such inserts are known to leave
// the others NULL; otherwise the row waits to be read whole by the next write to it.
void Auditoria::completo_insercion(const QString& tabla, Imagen& insertada) {
    if (insertada.filas.size() != 1 || insertada.clave < 0) return;
    const auto plantilla = plantillas_.find(firma(tabla, insertada.columnas));
    if (plantilla == plantillas_.end()) {
        insertadas_[{tabla, insertada.claveDe(0)}] = insertada.columnas;
        return;
    }
    const QStringList& todas = plantilla->second;
    Fila completa(todas.size());
    for (int k = 0; k < insertada.columnas.size(); ++k) {
        const qsizetype at = todas.indexOf(insertada.columnas[k]);
        if (at < 0) return;  // not the table the insert was seen on
        completa[at] = insertada.filas[0][k];
    }
    insertada.columnas = todas;
    insertada.clave = static_cast<int>(todas.indexOf(columna_clave(tabla)));
    insertada.filas = {std::move(completa)};
    insertada.completa = true;
}

void Auditoria::leido(const QString& sql, const ResultSet& filas) {
    if (!db_.InTransaction() || filas.rows.empty()) return;
    const QString tabla = tabla_leida_entera(sql);
    if (tabla.isEmpty() || tabla == kTabla) return;
    Imagen leida;
    for (const auto& col : filas.columns) leida.columnas << col.name.toLower();
    leida.clave = static_cast<int>(leida.columnas.indexOf(columna_clave(tabla)));
    if (leida.clave < 0) return;
    leida.filas = filas.rows;
    aprendo_plantilla(tabla, leida);
    Conocidas& conocidas = conocidas_[tabla];
    if (conocidas.columnas != leida.columnas) conocidas = Conocidas{leida.columnas, {}};
    for (size_t i = 0; i < leida.filas.size(); ++i) conocidas.filas[leida.claveDe(i)] = leida.filas[i];
}

void Auditoria::olvido_la_unidad() {
    conocidas_.clear();
    insertadas_.clear();
}

void Auditoria::registro(const QString& accion, const QString& tabla, const QString& registro) {
    if (!db_.odbc()) return;
    std::optional<Transaccion> propia;
    if (!db_.InTransaction()) propia.emplace(db_);
    anoto(accion, tabla.toLower(), registro, QJsonObject{});
    if (propia) propia->confirmo();
}

void Auditoria::anoto(const QString& accion, const QString& tabla, const QString& registro, const QJsonObject& cambios) {
    FilaAuditoria f;
    f.fecha = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzzZ"));
    f.host = autor_.host;
    f.usuario = autor_.usuario;
    f.programa = autor_.programa;
    f.version = autor_.version;
    f.accion = accion;
    f.tabla = tabla;
    f.registro = registro;
    f.cambios = QString::fromUtf8(QJsonDocument(cambios).toJson(QJsonDocument::Compact));
    pendientes_.push_back(std::move(f));
}

void Auditoria::leo_cola() {
    const ResultSet ultima = db_.odbc()->query("select numero, hash from " + kTabla + " order by numero desc limit 1");
    cola_.numero = ultima.rows.empty() ? 0 : ultima.rows[0][0].value_or("0").toLongLong();
    cola_.hash = ultima.rows.empty() ? QString() : ultima.rows[0][1].value_or(QString());
    cola_.conocida = true;
}

void Auditoria::encadeno() {
    long long numero = cola_.numero;
    QString anterior = cola_.hash;
    for (FilaAuditoria& f : pendientes_) {
        f.numero = ++numero;
        f.anterior = anterior;
        f.hash = f.hash_calculado();
        anterior = f.hash;
    }
}

void Auditoria::escribo_pendientes() {
    olvido_la_unidad();  // the unit ends: its rows are no longer held
    if (pendientes_.empty()) return;
    Connection& c = *db_.odbc();
    if (c.isPostgres()) c.query("select pg_advisory_xact_lock(" + QString::number(kCerrojoCadena) + ")");
    if (!cola_.conocida) leo_cola();
    encadeno();
    // One statement for the unit's rows, which hangs them on the last row this trail
    // knows only while that row is still the last: otherwise another workstation (or a
    // commit that failed) moved the chain, which is then read again.
    const QString columnas =
        " (numero, fecha, host, usuario, programa, version, accion, tabla, registro, cambios, anterior, hash) ";
    QStringList filas;
    for (const FilaAuditoria& f : pendientes_) filas << valores_de(f);
    const QString sigue = cola_.numero == 0
                              ? "not exists (select 1 from " + kTabla + ")"
                              : "exists (select 1 from " + kTabla + " where numero = " + QString::number(cola_.numero) +
                                    " and hash = " + citado(cola_.hash) + ") and not exists (select 1 from " + kTabla +
                                    " where numero > " + QString::number(cola_.numero) + ")";
    const long escritas = c.execute("insert into " + kTabla + columnas + "select * from (values " + filas.join(", ") +
                                    ") as v where " + sigue);
    if (escritas != static_cast<long>(pendientes_.size())) {
        leo_cola();
        if (cola_.numero != pendientes_.back().numero || cola_.hash != pendientes_.back().hash) {
            encadeno();
            filas.clear();
            for (const FilaAuditoria& f : pendientes_) filas << valores_de(f);
            c.execute("insert into " + kTabla + columnas + "values " + filas.join(", "));
        }
    }
    cola_ = {pendientes_.back().numero, pendientes_.back().hash, true};
    pendientes_.clear();
}

void Auditoria::descarto_pendientes(size_t desde) {
    // What the unit wrote since may be undone: its rows are read again when written again.
    olvido_la_unidad();
    if (desde < pendientes_.size()) pendientes_.resize(desde);
}

QString Auditoria::valores_de(const FilaAuditoria& f) {
    const QStringList valores{QString::number(f.numero), citado(f.fecha), citado(f.host), citado(f.usuario),
                              citado(f.programa), citado(f.version), citado(f.accion), citado(f.tabla),
                              citado(f.registro), citado(f.cambios), citado(f.anterior), citado(f.hash)};
    return "(" + valores.join(", ") + ")";
}

AccionAuditada::AccionAuditada(DBConn& db, const QString& accion) : auditoria_(db.auditoria()) {
    if (!auditoria_) return;
    anterior_ = auditoria_->accion();
    auditoria_->setAccion(accion);
}

AccionAuditada::~AccionAuditada() {
    if (auditoria_) auditoria_->setAccion(anterior_);
}

std::vector<FilaAuditoria> leo_auditoria(Connection& conexion, const QString& condicion) {
    const ResultSet rs = conexion.query(
        "select numero, fecha, host, usuario, programa, version, accion, tabla, registro, cambios, anterior, hash from " +
        kTabla + (condicion.isEmpty() ? QString() : " where " + condicion) + " order by numero");
    std::vector<FilaAuditoria> out;
    for (const auto& r : rs.rows) {
        auto t = [&](int i) { return r[i].value_or(QString()); };
        out.push_back({t(0).toLongLong(), t(1), t(2), t(3), t(4), t(5), t(6), t(7), t(8), t(9), t(10), t(11)});
    }
    return out;
}
