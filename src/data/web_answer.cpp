/*
 * Turns the XML text of a data service answer into either an exception or a result set.
 * checked_root parses the text into the caller's document under size and depth limits and throws
 * when it is unusable or carries a refusal; the root it returns is what result_of reads. Columns
 * are read before rows, because each value carries just its field name and needs the column's kind
 * to be converted.
 */
#include "web_answer.h"

#include "db_request.h"

#include "fecha.h"
#include "xml_acotado.h"
#include "xml_nodos.h"

namespace zarpel::web {
namespace {

using odbc::ColumnKind;

// The largest result a gate query asks for is some ten thousand rows of a few fields.
constexpr LimitesXml kLimitesDatos{32 * 1024 * 1024, kMaxProfundidadRespuesta};

// Date-like values come as yyyyMMdd; they are kept in the text form an ODBC
// driver gives for the column's kind, so that fields read the same on every kind.
std::optional<QString> dateValue(const QDomNode& value, ColumnKind kind) {
    // A date that comes out as 0 becomes NULL. Otherwise the kind picks the text: 20240305 gives
    // 2024-03-05 for a date column and 2024-03-05 00:00:00 for a timestamp.
    const TDateTime d = fecha_de_aaaammdd(doy_texto_nodo(value, "FieldValue"));
    if (d == 0) return std::nullopt;
    const QDateTime dt = to_qdatetime(d);
    switch (kind) {
    case ColumnKind::Date: return dt.toString("yyyy-MM-dd");
    case ColumnKind::Time: return dt.toString("HH:mm:ss");
    default: return dt.toString("yyyy-MM-dd HH:mm:ss");
    }
}

std::optional<QString> valueOf(const QDomNode& value, ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer: return QString::number(doy_entero_nodo(value, "FieldValue"));
    // Seventeen significant digits let any double be read back unchanged, at the price of longer
    // texts: 0.1 is written as 0.10000000000000001.
    case ColumnKind::Real: return QString::number(doy_real_nodo(value, "FieldValue"), 'g', 17);
    case ColumnKind::Date:
    case ColumnKind::Time:
    case ColumnKind::Timestamp: return dateValue(value, kind);
    default: return doy_texto_nodo(value, "FieldValue");
    }
}

// Ignores case, and the first of two columns with the same name wins; -1 means no such column.
int columnIndex(const std::vector<odbc::Column>& columns, const QString& name) {
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return -1;
}

// Values are placed by name, not by position, so each row lines up with the columns whatever order
// its values come in. If a name is repeated within a row, the last value stays.
std::vector<std::optional<QString>> rowOf(const QDomNode& row, const std::vector<odbc::Column>& columns) {
    std::vector<std::optional<QString>> values(columns.size());
    for (QDomNode v = row.firstChild(); !v.isNull(); v = v.nextSibling()) {
        if (!v.isElement()) continue;
        const int i = columnIndex(columns, doy_texto_nodo(v, "FieldName"));
        if (i >= 0) values[static_cast<size_t>(i)] = valueOf(v, columns[static_cast<size_t>(i)].kind);
    }
    return values;
}

}  // namespace

std::optional<QDomElement> root_of(QDomDocument& doc, const QString& answer) {
    const LecturaXml xml = leo_xml_acotado(doc, answer, kLimitesDatos, "La respuesta del servicio de datos");
    // Raised here instead of returned as empty, so that checked_root does not report an oversized
    // answer as invalid XML.
    if (xml.estado == LecturaXml::Excede) throw std::runtime_error(xml.motivo.toStdString());
    if (xml.estado == LecturaXml::NoEsXml) return std::nullopt;
    return doc.documentElement();
}

std::optional<odbc::OdbcError> error_of(const QDomElement& root) {
    const int code = doy_entero_nodo(root, "Error");
    if (code == 0) return std::nullopt;
    QString message = doy_texto_nodo(root, "Message");
    if (message.isEmpty()) message = "El servicio de datos respondio con el error " + QString::number(code);
    const int native = doy_entero_nodo(root, "NativeError");
    // The driver's own code is preferred; with Error 7 and NativeError 0 the exception carries 7,
    // so its code is never 0.
    return odbc::OdbcError(message, doy_texto_nodo(root, "SqlState"), native != 0 ? native : code);
}

QDomElement checked_root(QDomDocument& doc, const QString& answer) {
    const auto root = root_of(doc, answer);
    if (!root) {
        QString texto = answer.isEmpty() ? QStringLiteral("El servicio de datos no respondio")
                                         : QStringLiteral("La respuesta del servicio de datos no es XML valido");
        // When web_failure() has a reason it is added in parentheses, which helps tell a failed
        // call from a garbled answer.
        if (const QString motivo = web_failure(); !motivo.isEmpty()) texto += " (" + motivo + ")";
        throw std::runtime_error(texto.toStdString());
    }
    // Thrown as an OdbcError, so callers can handle a refusal by the service like an error from a
    // driver.
    if (auto error = error_of(*root)) throw *error;
    return *root;
}

// The match is exact and case-sensitive: ftInteger is a whole number, while FTINTEGER would be
// kept as text.
ColumnKind column_kind(const QString& fieldType) {
    if (fieldType == "ftSmallint" || fieldType == "ftInteger" || fieldType == "ftWord") return ColumnKind::Integer;
    if (fieldType == "ftFloat" || fieldType == "ftCurrency") return ColumnKind::Real;
    if (fieldType == "tDate") return ColumnKind::Date;
    if (fieldType == "ftTime") return ColumnKind::Time;
    if (fieldType == "ftDateTime") return ColumnKind::Timestamp;
    return ColumnKind::Text;
}

odbc::ResultSet result_of(const QDomElement& root) {
    odbc::ResultSet result;
    const QDomNode fields = busco_nodo(root, "Fields");
    for (QDomNode f = fields.firstChild(); !f.isNull(); f = f.nextSibling()) {
        // Whitespace or comments between elements can appear as nodes of their own and must not
        // become columns.
        if (!f.isElement()) continue;
        result.columns.push_back({doy_texto_nodo(f, "FieldName"), column_kind(doy_texto_nodo(f, "FieldType")),
                                  doy_entero_nodo(f, "FieldSize")});
    }
    const QDomNode data = busco_nodo(root, "Data");
    for (QDomNode r = data.firstChild(); !r.isNull(); r = r.nextSibling())
        if (r.isElement()) result.rows.push_back(rowOf(r, result.columns));
    return result;
}

}  // namespace zarpel::web
