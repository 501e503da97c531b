#include "imp_query.h"

#include "auditoria.h"
#include "web_answer.h"

#include <QDomDocument>
#include <QRegularExpression>
#include <cmath>

using zarpel::odbc::OdbcError;

// ---- fields ----

qint64 TField::AsLargeInt() const {
    // NULL reads as 0, but empty text throws. Whole numbers are tried first because a double would
    // lose digits of large keys; other numbers round half away from zero, so "12.50" gives 13.
    if (IsNull()) return 0;
    const QString s = value_->value().trimmed();
    bool ok = false;
    const qint64 n = s.toLongLong(&ok);
    if (ok) return n;
    const double d = s.toDouble(&ok);
    if (ok) return std::llround(d);
    throw std::runtime_error(("El campo " + column_->name + " no es un numero entero: " + s).toStdString());
}

double TField::AsFloat() const {
    if (IsNull()) return 0;
    const QString s = value_->value().trimmed();
    bool ok = false;
    const double d = s.toDouble(&ok);
    if (ok) return d;
    throw std::runtime_error(("El campo " + column_->name + " no es un numero: " + s).toStdString());
}

TDateTime TField::AsDateTime() const {
    if (IsNull()) return 0;
    const QString s = value_->value().trimmed();
    // Eight characters can also be a time such as "12:30:00"; the separators tell it from a
    // compact date.
    if (s.size() == 8 && !s.contains('-') && !s.contains(':')) return fecha_de_aaaammdd(s);
    // The cut to 19 characters drops fractions of a second. This form goes before the date-only
    // one, which would accept the same text and lose its time.
    QDateTime dt = QDateTime::fromString(s.left(19), "yyyy-MM-dd HH:mm:ss");
    if (dt.isValid()) return zarpel::to_tdatetime(dt);
    const QDate d = QDate::fromString(s.left(10), "yyyy-MM-dd");
    if (d.isValid()) return zarpel::to_tdatetime(d);
    const double frac = zarpel::parse_time_of_day(s);
    // Text that fits none of the forms gives 0, as NULL does; unlike the numeric readers, this one
    // does not throw.
    return frac >= 0 ? frac : 0;
}

// ---- remote requests ----

namespace {

// The statement travels with its substitutions applied, one request line per statement line.
QString sendWeb(DBConn& db, TDBAction accion, const QString& texto) {
    TDBRequest& req = db.Request;
    req.Query = texto.split("\r\n");
    // The text ends in CR LF, so the split leaves an empty last piece; kept, it would become an
    // extra blank line when CreateRequest ends each line again.
    if (!req.Query.isEmpty() && req.Query.last().isEmpty()) req.Query.removeLast();
    return req.Execute(req.CreateRequest(accion));
}

// The statement's answer is any text; only an XML answer that reports an error
// of the database stops the caller, as a local statement's failure would.
void throwIfWebRefused(const QString& answer) {
    QDomDocument xml;
    const auto root = zarpel::web::root_of(xml, answer);
    // An answer without an XML root is ordinary text and counts as success.
    if (!root) return;
    if (auto error = zarpel::web::error_of(*root)) throw *error;
}

// A table's name as the first half of an advisory lock's key, the same on every
// workstation (FNV-1a over the lower-case name).
int clave_de_tabla(const QString& tabla) {
    quint32 h = 2166136261u;
    for (const char c : tabla.toLower().toUtf8()) h = (h ^ static_cast<quint8>(c)) * 16777619u;
    return static_cast<int>(h & 0x7fffffff);
}

}  // namespace

// ---- query ----

TImpQuery::TImpQuery(DBConn* db, bool uniDirectional)
    : db_(db), tipo_(db->tipo), driver_(db->TipoMotor), uniDirectional_(uniDirectional) {}

zarpel::odbc::Connection& TImpQuery::OdbcConnection() const {
    if (!db_->odbc()) throw OdbcError("La conexion " + db_->Alias + " no esta abierta", "08003", 0);
    return *db_->odbc();
}

void TImpQuery::SetSQL(const QStringList& lines) {
    if (lines.join("\r\n") == sql_.join("\r\n")) return;
    Close();
    sql_ = lines;
}

QString TImpQuery::StatementText() const {
    QString text;
    for (const QString& l : sql_) text += l + "\r\n";
    return text;
}

QString TImpQuery::ApplyParams() const {
    QString text = StatementText();
    for (const QString& p : params_) {
        const int eq = p.indexOf('=');
        text.replace(":" + p.left(eq), p.mid(eq + 1), Qt::CaseInsensitive);
    }
    return text;
}

void TImpQuery::SetActive(bool on) {
    if (!on) {
        Close();
        return;
    }
    // Lines changed while open (the usual pattern closes first) mean a new statement.
    if (active_ && StatementText() == openedText_) return;
    const QString text = ApplyParams();
    openedText_ = StatementText();
    params_.clear();
    if (tipo_ == BdWebData) {
        LoadWebAnswer(sendWeb(*db_, DbActive, text));
    } else {
        result_ = OdbcConnection().query(text);
        if (Auditoria* auditoria = db_->auditoria()) auditoria->leido(text, result_);
    }
    row_ = 0;
    active_ = true;
}

void TImpQuery::Close() {
    params_.clear();
    active_ = false;
    result_ = {};
    row_ = 0;
}

void TImpQuery::Next() {
    if (row_ < Rows().size()) ++row_;
}

void TImpQuery::Last() {
    if (!Rows().empty()) row_ = Rows().size() - 1;
}

int TImpQuery::RecordCount() {
    if (!active_) return 0;
    if (tipo_ == BDSqlConn || tipo_ == BDFireDac) return CountByQuery();
    return static_cast<int>(Rows().size());
}

// The count statement that the cursor-less kinds send to learn how many rows a query has.
int TImpQuery::CountByQuery() {
    QString t = StatementText();
    t.replace('\r', ' ').remove('\n');
    const QString u = t.toUpper();
    QString countExpr = "*";
    const int d = u.indexOf("DISTINCT");
    if (d >= 0) countExpr = u.mid(d, u.indexOf(" FROM ", d) - d);
    QString countSql;
    if (!u.contains("GROUP BY")) {
        countSql = "select count(" + countExpr + ") " + t.mid(u.indexOf(" FROM "));
    } else {
        const int order = u.indexOf("ORDER");
        countSql = "select count(*) from (" + (order >= 0 ? u.left(order) : u) + ")";
    }
    const int order = countSql.toUpper().indexOf("ORDER");
    if (order >= 0) countSql = countSql.left(order);
    const auto rs = OdbcConnection().query(countSql);
    if (rs.rows.empty() || rs.rows[0].empty() || !rs.rows[0][0]) return 0;
    return rs.rows[0][0]->toInt();
}

TField TImpQuery::FieldByName(const QString& nombre) const {
    const QString name = FieldName(nombre);
    for (size_t i = 0; i < result_.columns.size(); ++i) {
        // When two columns share a name, the first one wins.
        if (result_.columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return Fields(static_cast<int>(i));
    }
    throw FieldNotFound(("Campo no encontrado: " + nombre).toStdString());
}

TField TImpQuery::Fields(int indice) const {
    if (!active_ || row_ >= Rows().size()) throw std::runtime_error("No hay fila actual");
    if (indice < 0 || indice >= FieldCount()) throw FieldNotFound("Campo fuera de rango");
    return TField(&result_.columns[indice], &result_.rows[row_][indice]);
}

QString TImpQuery::FieldName(const QString& nombre) const {
    // DBF column names hold at most 10 characters: "FechaIngreso" is looked up as "FechaIngre".
    return driver_ == "DBF" ? nombre.left(10) : nombre;
}

QStringList TImpQuery::GetFieldNames() const {
    QStringList names;
    for (const auto& c : result_.columns) names << c.name;
    return names;
}

SinWhere::SinWhere(const QString& sentencia)
    : std::runtime_error(("Falta el where en la consulta: " + sentencia).toStdString()), sentencia_(sentencia) {}

bool TImpQuery::tieneWhere(const QString& consulta) {
    const QString u = consulta.toUpper();
    // Only text that begins with "UPDATE " is held to this rule; other statements pass.
    return !u.startsWith("UPDATE ") || u.contains("WHERE ");
}

QString TImpQuery::ExecSQL() {
    filasAfectadas_ = -1;
    const QString text = ApplyParams();
    if (!tieneWhere(text)) throw SinWhere(text);
    if (tipo_ == BdWebData) {
        const QString answer = sendWeb(*db_, DbExecSql, text);
        throwIfWebRefused(answer);
        return answer;
    }
    zarpel::odbc::Connection& c = OdbcConnection();
    if (Auditoria* auditoria = db_->auditoria())
        filasAfectadas_ = auditoria->ejecuto(text, [&] { return c.execute(text); });
    else
        filasAfectadas_ = c.execute(text);
    return {};
}

void TImpQuery::ParamByName(const QString& param, const QString& valor) { params_ << param + "=" + valor; }

// ---- literals ----

QString TImpQuery::StrQuoted(const QString& s, bool, bool) const {
    QString v = (s.isEmpty() && driver_ == "ACCESS") ? QStringLiteral(" ") : s;
    v.remove(QChar(0));  // a NUL would cut the statement short in some drivers
    // Doubling keeps a quote inside the literal: it's becomes 'it''s'.
    v.replace("'", "''");
    if (driver_ == "MYSQL") v.replace("\\", "\\\\");  // MySQL also reads backslash escapes
    return "'" + v + "'";
}

QString TImpQuery::fecha_sql(TDateTime f) const {
    const QDateTime dt = zarpel::to_qdatetime(f);
    // The fraction of a TDateTime is its time of day; a value at exactly midnight is written as a
    // date alone by the engines that have both forms.
    const bool withTime = (f - std::floor(f)) != 0.0;
    const QString q = "'";
    if (driver_ == "INTERBASE" || driver_ == "SQLSERVER")
        return q + dt.toString(withTime ? "MM/dd/yyyy HH:mm:ss" : "MM/dd/yyyy") + q;
    if (driver_ == "SYBASE" || driver_ == "MYSQL") return q + dt.toString("yyyy-MM-dd HH:mm:ss") + q;
    if (driver_ == "ORACLE") return q + dt.toString(withTime ? "dd/MM/yy HH:mm:ss" : "dd/MM/yy") + q;
    // Access takes the day number itself, unquoted: 45000.5 becomes 45000.5000000000.
    if (driver_ == "ACCESS") return QString::number(f, 'f', 10);
    // SQLite, PostgreSQL and engines not recognised take the ISO forms.
    return q + dt.toString(withTime ? "yyyy-MM-dd HH:mm:ss" : "yyyy-MM-dd") + q;
}

QString TImpQuery::bool_sql(bool valor) const {
    if (driver_ == "INTERBASE" || driver_ == "SQLSERVER" || driver_ == "ORACLE" || driver_ == "MYSQL")
        return valor ? "'T'" : "'F'";
    if (driver_ == "DEFAULT") return valor ? "TRUE" : "FALSE";
    if (driver_ == "ACCESS") return valor ? "-1" : "0";
    return {};
}

QString TImpQuery::FloatToStr(double valor) {
    QString s = QString::number(valor, 'f', 6);
    // A tiny negative such as -0.0000001 rounds to a zero that still carries its sign.
    if (s == "-0.000000") s = "0.000000";
    return s;
}

QString TImpQuery::DoubleDef() const { return driver_ == "ACCESS" ? "DOUBLE" : "DOUBLE PRECISION"; }

TDateTime TImpQuery::strYYYYMMDDtodate(const QString& s) { return fecha_de_aaaammdd(s); }

// ---- key reservation and schema probing ----

int TImpQuery::ProximoCodigo(const QString& tabla, int valorId, const QString& nombreClave) {
    Close();
    sql_ = {"SELECT MAX(" + nombreClave + ") AS MaxCodigo From " + tabla};
    Open();
    int n = FieldByName("MaxCodigo").AsInteger() + 1;
    Close();
    if (valorId != 0) {
        sql_ = {"delete from " + tabla, "where " + nombreClave + " = " + QString::number(valorId)};
        ExecSQL();
        sql_ = {"INSERT INTO " + tabla + " (" + nombreClave + ") Values (", QString::number(valorId) + ")"};
        ExecSQL();
        Close();
        return valorId;
    }
    return InsertoNumeroLibre(
        n,
        [&](int k) {
            return QStringList{"INSERT INTO " + tabla + " (" + nombreClave + ") Values (", QString::number(k) + ")"};
        },
        std::function<int(int)>([&](int k) { return ReservoNumero(tabla, k); }));
}

// On PostgreSQL the insert of a number another workstation's open unit inserted waits
// for that unit's end (the unique index cannot tell yet), so lanes registering at once
// queued one behind the other for their whole units. Each unit holds, to its end, a lock
// on the number it takes; a number held goes to the next, without waiting. A number
// given up by a unit that rolled back stays a gap. Elsewhere (SQLite has one writer at
// a time) the number stays as it is.
int TImpQuery::ReservoNumero(const QString& tabla, int n) {
    if (!db_ || !db_->InTransaction() || !db_->odbc() || !db_->odbc()->isPostgres()) return n;
    const QString clase = QString::number(clave_de_tabla(tabla));
    for (int intento = 1; intento < kMaxKeyAttempts; ++intento, ++n) {
        const auto rs = db_->odbc()->query("select pg_try_advisory_xact_lock(" + clase + ", " + QString::number(n) + ")");
        const QString tomado = rs.rows.empty() || !rs.rows[0][0] ? QString() : rs.rows[0][0]->trimmed().toLower();
            if (tomado == "1" || tomado == "t" || tomado == "true") return n;
    }
    return n;
}

bool TImpQuery::verificar_campo(const QString& campo, const QString& tabla, TFieldType tipoDato, int largo,
                                const QString&) {
    QString columnType;
    switch (tipoDato) {
    case ftString: columnType = "varchar(" + QString::number(largo) + ")"; break;
    case ftInteger: columnType = "integer"; break;
    case ftFloat: columnType = DoubleDef(); break;
    case ftDateTime: columnType = "date"; break;
    default: return false;
    }
    Close();
    sql_ = {"alter table " + tabla + " add " + campo + " " + columnType};
    try {
        PuntoDeRetorno punto(*db_);
        ExecSQL();
        punto.confirmo();
    } catch (const std::exception&) {
        // The engines name a column that is there already each in their own words: the
        // column itself tells. Any other refusal (no such table, no right to alter it,
        // a lost connection) is the caller's to know.
        if (!TieneCampo(campo, tabla)) throw;
        Close();
        return false;
    }
    Close();
    return true;
}

bool TImpQuery::TieneCampo(const QString& campo, const QString& tabla) {
    Close();
    sql_ = {"select " + campo + " from " + tabla, "where 1=0"};
    PuntoDeRetorno punto(*db_);
    try {
        Open();
        Close();
        punto.confirmo();
        return true;
    } catch (const std::exception&) {
        Close();
        return false;
    }
}

bool TImpQuery::SetValueForAll(const QString& campo, const QString& tabla, const QString& valor,
                                  TFieldType tipoDato) {
    QString v;
    if (tipoDato == ftString) v = StrQuoted(valor);
    else if (tipoDato == ftInteger || tipoDato == ftFloat) v = valor;
    else return false;
    Close();
    sql_ = {"update " + tabla + " set " + campo + " = " + v, "where 1=1"};
    try {
        ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---- remote answers ----

void TImpQuery::LoadWebAnswer(const QString& answer) {
    result_ = {};
    QDomDocument xml;
    result_ = zarpel::web::result_of(zarpel::web::checked_root(xml, answer));
}
