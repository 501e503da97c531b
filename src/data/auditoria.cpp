#include "auditoria.h"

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

// Rows as one statement read them, with lower-case column names and the place of the key.
struct Imagen {
    QStringList columnas;
    std::vector<std::vector<std::optional<QString>>> filas;
    int clave = -1;  // the table's key column, when it has one

    QString claveDe(size_t fila) const { return clave < 0 ? QString() : filas[fila][clave].value_or(QString()); }
    // The row of that key (the same place when the table has no key), null when there is none.
    const std::vector<std::optional<QString>>* fila(const QString& deClave, size_t lugar) const {
        for (size_t i = 0; i < filas.size(); ++i) {
            if (clave < 0 ? i == lugar : claveDe(i) == deClave) return &filas[i];
        }
        return nullptr;
    }
};

Imagen imagen(Connection& c, const QString& sql, const QString& tabla) {
    ResultSet rs = c.query(sql);
    Imagen im;
    for (const auto& col : rs.columns) im.columnas << col.name.toLower();
    im.clave = static_cast<int>(im.columnas.indexOf(columna_clave(tabla)));
    im.filas = std::move(rs.rows);
    return im;
}

QJsonValue json(const std::optional<QString>& v) { return v ? QJsonValue(*v) : QJsonValue(QJsonValue::Null); }

QJsonObject diferencias(const QStringList& columnas, const std::vector<std::optional<QString>>* antes,
                        const std::vector<std::optional<QString>>* despues) {
    QJsonObject out;
    for (int i = 0; i < columnas.size(); ++i) {
        const std::optional<QString> a = antes ? (*antes)[i] : std::nullopt;
        const std::optional<QString> d = despues ? (*despues)[i] : std::nullopt;
        if (!mismo_valor(a, d)) out.insert(columnas[i], QJsonArray{json(a), json(d)});
    }
    return out;
}

// Columns of one row as a literal list sets them, over what the row held before.
std::vector<std::optional<QString>> con_valores(const QStringList& columnas, std::vector<std::optional<QString>> fila,
                                                const Escritura& e) {
    for (int k = 0; k < e.columnas.size(); ++k) {
        const int at = static_cast<int>(columnas.indexOf(e.columnas[k].toLower()));
        if (at >= 0) fila[at] = valor_de_literal(e.valores[k]);
    }
    return fila;
}

bool solo_literales(const Escritura& e) {
    if (e.columnas.isEmpty()) return false;
    for (const QString& v : e.valores) {
        if (!es_literal(v)) return false;
    }
    return true;
}

// The rows a write left: worked out from the statement when it sets plain literals (an
// insert's new row, an update over the rows found before it), read again by key otherwise.
Imagen tras_escribir(Connection& c, const Escritura& e, const Imagen& antes) {
    const QString tabla = e.tabla.toLower();
    const QString columna = columna_clave(tabla);
    if (e.tipo == TipoEscritura::Insercion) {
        const int clave = static_cast<int>(
            e.columnas.indexOf(QRegularExpression("^" + columna + "$", QRegularExpression::CaseInsensitiveOption)));
        if (solo_literales(e)) {
            Imagen im;
            for (const QString& col : e.columnas) im.columnas << col.toLower();
            im.clave = clave;
            im.filas.push_back(con_valores(im.columnas, std::vector<std::optional<QString>>(im.columnas.size()), e));
            return im;
        }
        if (clave >= 0) return imagen(c, "select * from " + e.tabla + " where " + columna + " = " + e.valores[clave], tabla);
        return {};
    }
    if (solo_literales(e) && !e.columnas.contains(columna, Qt::CaseInsensitive)) {
        Imagen im = antes;
        for (auto& fila : im.filas) fila = con_valores(im.columnas, fila, e);
        return im;
    }
    if (antes.clave < 0) return imagen(c, "select * from " + e.tabla + " where " + e.condicion, tabla);
    QStringList claves;
    for (size_t i = 0; i < antes.filas.size(); ++i) claves << citado(antes.claveDe(i));
    if (claves.isEmpty()) return antes;
    return imagen(c, "select * from " + e.tabla + " where " + columna + " in (" + claves.join(',') + ")", tabla);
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

Auditoria::Auditoria(DBConn& db, Autor autor) : db_(db), autor_(std::move(autor)) {}

long Auditoria::ejecuto(const QString& sql, const std::function<long()>& ejecuta) {
    const Escritura e = leo_escritura(sql);
    const QString tabla = e.tabla.toLower();
    if (e.tipo == TipoEscritura::Otra || tabla == kTabla || !db_.odbc()) return ejecuta();
    Connection& c = *db_.odbc();
    // Inside the caller's unit the rows stand or fall with it (a savepoint of the caller's
    // undoes both); alone, the write and its rows make a unit of their own.
    std::optional<Transaccion> propia;
    if (!db_.InTransaction()) propia.emplace(db_);
    const QString accion = accion_.isEmpty() ? nombre_de_accion(e.tipo, tabla) : accion_;
    const Imagen antes = e.tipo == TipoEscritura::Insercion
                             ? Imagen{}
                             : imagen(c, "select * from " + e.tabla + " where " + e.condicion, tabla);
    const long filas = ejecuta();
    const Imagen despues = e.tipo == TipoEscritura::Baja ? Imagen{} : tras_escribir(c, e, antes);
    if (e.tipo == TipoEscritura::Baja) {
        for (size_t i = 0; i < antes.filas.size(); ++i)
            anoto(accion, tabla, antes.claveDe(i), diferencias(antes.columnas, &antes.filas[i], nullptr));
    }
    for (size_t i = 0; i < despues.filas.size(); ++i) {
        const QString clave = despues.claveDe(i);
        const auto* previa = e.tipo == TipoEscritura::Insercion ? nullptr : antes.fila(clave, i);
        if (e.tipo != TipoEscritura::Insercion && !previa) continue;
        const QJsonObject cambios = diferencias(despues.columnas, previa, &despues.filas[i]);
        if (!cambios.isEmpty()) anoto(accion, tabla, clave, cambios);
    }
    if (propia) propia->confirmo();
    return filas;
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

void Auditoria::escribo_pendientes() {
    if (pendientes_.empty()) return;
    Connection& c = *db_.odbc();
    if (c.isPostgres()) c.query("select pg_advisory_xact_lock(" + QString::number(kCerrojoCadena) + ")");
    const ResultSet ultima = c.query("select numero, hash from " + kTabla + " order by numero desc limit 1");
    long long numero = ultima.rows.empty() ? 0 : ultima.rows[0][0].value_or("0").toLongLong();
    QString anterior = ultima.rows.empty() ? QString() : ultima.rows[0][1].value_or(QString());
    QStringList filas;
    for (FilaAuditoria& f : pendientes_) {
        f.numero = ++numero;
        f.anterior = anterior;
        f.hash = f.hash_calculado();
        anterior = f.hash;
        filas << valores_de(f);
    }
    // One statement for the unit's rows.
    c.execute("insert into " + kTabla +
              " (numero, fecha, host, usuario, programa, version, accion, tabla, registro, cambios, anterior, hash)"
              " values " + filas.join(", "));
    pendientes_.clear();
}

void Auditoria::descarto_pendientes(size_t desde) {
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
