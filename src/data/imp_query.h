#pragma once
// The program's one way to run SQL: statement lines, a whole result fetched on
// opening, typed reading of fields, and the literal functions of each engine.
#include "db_conn.h"
#include "fecha.h"
#include "odbc.h"
#include "transaccion.h"

#include <QStringList>
#include <functional>
#include <optional>
#include <stdexcept>

// One field of the current row.
class TField {
public:
    TField(const zarpel::odbc::Column* column, const std::optional<QString>* value)
        : column_(column), value_(value) {}
    QString FieldName() const { return column_->name; }
    bool IsNull() const { return !value_->has_value(); }
    QString AsString() const { return value_->value_or(QString()); }
    qint64 AsLargeInt() const;
    int AsInteger() const { return static_cast<int>(AsLargeInt()); }
    double AsFloat() const;
    TDateTime AsDateTime() const;
    bool AsBoolean() const { return AsLargeInt() != 0; }

private:
    const zarpel::odbc::Column* column_;
    const std::optional<QString>* value_;
};

class FieldNotFound : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An UPDATE without a WHERE clause, refused before it is sent: it would change every
// row of the table. A whole-table update ends with "where 1=1".
class SinWhere : public std::runtime_error {
public:
    explicit SinWhere(const QString& sentencia);
    const QString& sentencia() const { return sentencia_; }

private:
    QString sentencia_;
};

class TImpQuery {
public:
    explicit TImpQuery(DBConn* db, bool uniDirectional = true);

    // Statement lines. Change them while the query is closed, or through SetSQL.
    QStringList& SQL() { return sql_; }
    const QStringList& SQL() const { return sql_; }
    // Replaces the lines; an equal text leaves an open query open.
    void SetSQL(const QStringList& lines);
    QString StatementText() const;

    void SetActive(bool on);
    bool Active() const { return active_; }
    void Open() { SetActive(true); }
    void Close();
    bool Eof() const { return !active_ || row_ >= Rows().size(); }
    void Next();
    void First() { row_ = 0; }
    void Last();
    int RecordCount();

    TField FieldByName(const QString& nombre) const;
    TField Fields(int indice) const;
    int FieldCount() const { return static_cast<int>(result_.columns.size()); }
    QString FieldName(const QString& nombre) const;
    QStringList GetFieldNames() const;

    // Runs the statement without a cursor. An UPDATE without WHERE is refused (SinWhere).
    QString ExecSQL();
    // The rows the last ExecSQL changed; -1 when the driver or the remote service does
    // not tell, or the statement was refused. A conditional UPDATE ("... and estado='X'")
    // checks here whether it won against another workstation.
    long FilasAfectadas() const { return filasAfectadas_; }
    static bool tieneWhere(const QString& consulta);

    void ParamByName(const QString& param, const QString& valor);

    // Literals for this query's engine.
    QString StrQuoted(const QString& s, bool replaceQuote = true, bool btrim = true) const;
    QString fecha_sql(TDateTime f) const;
    QString bool_sql(bool valor) const;
    static QString FloatToStr(double valor);
    QString DoubleDef() const;
    static TDateTime strYYYYMMDDtodate(const QString& s);

    // Key reservation and schema probing.
    int ProximoCodigo(const QString& tabla, int valorId, const QString& nombreClave);
    // True when the column was added; false when it was there already (or the type is
    // not one a column can take). Any other refusal raises.
    [[nodiscard]] bool verificar_campo(const QString& campo, const QString& tabla, TFieldType tipoDato, int largo,
                                       const QString& condicionWhere = {});
    // Whether the table has the column: a statement naming it runs.
    [[nodiscard]] bool TieneCampo(const QString& campo, const QString& tabla);
    [[nodiscard]] bool SetValueForAll(const QString& campo, const QString& tabla, const QString& valor, TFieldType tipoDato);

    QString Driver() const { return driver_; }
    void SetDriver(const QString& d) { driver_ = d; }
    TDBAccess Tipo() const { return tipo_; }
    DBConn* Database() const { return db_; }
    QStringList& WebSql() { return sql_; }

    // Runs the insert `lineasInsert(n)` from `n` on and answers the number it stored.
    // Several workstations hand out highest-plus-one numbers at once, so a number
    // another one took moves on to the next, at most kMaxKeyAttempts times; any other
    // failure reaches the caller. Inside a transaction each attempt runs under a
    // savepoint, so that a taken number does not spoil the rest of the transaction.
    // `reservo`, when given, turns each number tried into the first one free from it on
    // (ReservoNumero).
    template <class Numero, class Lineas>
    Numero InsertoNumeroLibre(Numero n, Lineas lineasInsert, const std::function<Numero(Numero)>& reservo = {}) {
        for (int intento = 1;; ++intento, ++n) {
            if (reservo) n = reservo(n);
            Close();
            sql_ = lineasInsert(n);
            PuntoDeRetorno punto(*db_);
            try {
                ExecSQL();
                punto.confirmo();
                return n;
            } catch (const zarpel::odbc::OdbcError& e) {
                if (!e.isDuplicateKey() || intento >= kMaxKeyAttempts) throw;
            }
        }
    }

    // The first number from `n` on that no other open unit holds (PostgreSQL), held by
    // this unit to its end; `n` itself elsewhere.
    int ReservoNumero(const QString& tabla, int n);

    // How many inserts ProximoCodigo and InsertoNumeroLibre try before they give up.
    static constexpr int kMaxKeyAttempts = 1000;

private:
    const std::vector<std::vector<std::optional<QString>>>& Rows() const { return result_.rows; }
    zarpel::odbc::Connection& OdbcConnection() const;
    QString ApplyParams() const;
    int CountByQuery();
    void LoadWebAnswer(const QString& answer);

    DBConn* db_;
    TDBAccess tipo_;
    QString driver_;
    bool uniDirectional_;
    QStringList sql_;
    QStringList params_;
    QString openedText_;
    bool active_ = false;
    zarpel::odbc::ResultSet result_;
    size_t row_ = 0;
    long filasAfectadas_ = -1;
};
