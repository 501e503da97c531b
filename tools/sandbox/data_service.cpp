#include "data_service.h"

#include "codepage.h"
#include "odbc.h"
#include "texto.h"
#include "route_pattern.h"

#include <clocale>
#include <httplib.h>
#include <memory>

namespace sandbox {
namespace {

using zarpel::odbc::ColumnKind;

using zarpel::xml_element;

QString errorAnswer(const QString& message, const QString& sqlState = {}, int nativeError = 0) {
    QString body = xml_element("Error", "1") + xml_element("Message", message);
    if (!sqlState.isEmpty()) body += xml_element("SqlState", sqlState);
    if (nativeError != 0) body += xml_element("NativeError", QString::number(nativeError));
    return "<xml>" + body + "</xml>";
}

// Times of day have no form of their own in the answers (a time column's value is
// read as a date), so they travel as text and keep their value.
QString fieldType(ColumnKind kind) {
    switch (kind) {
    case ColumnKind::Integer: return "ftInteger";
    case ColumnKind::Real: return "ftFloat";
    case ColumnKind::Date: return "tDate";
    case ColumnKind::Timestamp: return "ftDateTime";
    default: return "ftString";
    }
}

// Dates and date-times travel as yyyyMMdd (a date-time loses its time of day).
QString wireValue(ColumnKind kind, const QString& value) {
    if (kind == ColumnKind::Date || kind == ColumnKind::Timestamp) return value.left(10).remove('-');
    return value;
}

QString fieldsOf(const zarpel::odbc::ResultSet& rs) {
    QString out;
    for (const auto& c : rs.columns) {
        out += "<Field>" + xml_element("FieldName", c.name) + xml_element("FieldType", fieldType(c.kind)) +
               xml_element("FieldSize", QString::number(c.size)) + "</Field>";
    }
    return "<Fields>" + out + "</Fields>";
}

// A NULL value is left out of its row.
QString dataOf(const zarpel::odbc::ResultSet& rs) {
    QString out;
    for (const auto& row : rs.rows) {
        out += "<Row>";
        for (size_t i = 0; i < row.size() && i < rs.columns.size(); ++i) {
            if (!row[i]) continue;
            out += "<Value>" + xml_element("FieldName", rs.columns[i].name) +
                   xml_element("FieldValue", wireValue(rs.columns[i].kind, *row[i])) + "</Value>";
        }
        out += "</Row>";
    }
    return "<Data>" + out + "</Data>";
}

QString loginProblem(const DataRequest& r, const QString& dsn) {
    if (dsn.isEmpty()) return "El servicio de datos no tiene una base configurada";
    if (r.alias.compare(dsn, Qt::CaseInsensitive) != 0) return "Base desconocida: " + r.alias;
    if (r.action != "CONNECT" && r.action != "ACTIVE" && r.action != "EXECSQL") return "Accion desconocida: " + r.action;
    return {};
}

}  // namespace

QString DataService::answer(const DataRequest& r) const {
    const QString problem = loginProblem(r, dsn_);
    if (!problem.isEmpty()) return errorAnswer(problem);
    try {
        zarpel::odbc::Connection db;
        const auto cs = zarpel::odbc::dsn_connection_string(dsn_, r.user, r.password);
        if (!cs) return errorAnswer("Usuario no valido");
        db.open(*cs);
        if (r.action == "CONNECT") return "<xml>" + xml_element("Error", "0") + "</xml>";
        if (r.action == "ACTIVE") {
            const auto rs = db.query(r.statement);
            return "<xml>" + xml_element("Error", "0") + fieldsOf(rs) + dataOf(rs) + "</xml>";
        }
        const long rows = db.execute(r.statement);
        return "<xml>" + xml_element("Error", "0") + xml_element("RowsAffected", QString::number(rows)) + "</xml>";
    } catch (const zarpel::odbc::OdbcError& e) {
        return errorAnswer(e.text(), e.sqlState(), e.nativeCode());
    }
}

void add_data_service(httplib::Server& server, const Options& options) {
    // The driver manager hands statements to drivers without wide calls (the SQLite
    // one) in the locale's character set; without a UTF-8 one, accents are lost.
    std::setlocale(LC_CTYPE, "C.UTF-8");
    auto service = std::make_shared<DataService>(options.dataDsn);
    server.Post(routePattern("/ws/wsdata.exe"), [service](const httplib::Request& req, httplib::Response& res) {
        const auto request = parse_data_request(QByteArray::fromStdString(req.body));
        if (!request) {
            res.status = 400;
            res.set_content("Pedido incompleto", "text/plain");
            return;
        }
        res.set_content(zarpel::to_ansi(service->answer(*request)).toStdString(), "text/xml; charset=windows-1252");
    });
}

}  // namespace sandbox
