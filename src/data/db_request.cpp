#include "db_request.h"

#include "codepage.h"
#include "texto.h"

namespace zarpel {
namespace {
WebPoster& poster() { static WebPoster p; return p; }
}
void set_web_poster(WebPoster p) { poster() = std::move(p); }

namespace {
thread_local QString t_webFailure;
}
void set_web_failure(const QString& motivo) { t_webFailure = motivo; }
QString web_failure() { return t_webFailure; }
}  // namespace zarpel

QString TDBRequest::action_word(TDBAction operacion) {
    switch (operacion) {
    case DbConnect: return "CONNECT";
    case DbActive: return "ACTIVE";
    case DbExecSql: return "EXECSQL";
    }
    return {};
}

QByteArray TDBRequest::CreateRequest(TDBAction operacion) const {
    QString statement;
    for (const QString& line : Query) statement += line + "\r\n";
    // Latin-1 characters travel as character references, then the ANSI bytes are URL-encoded.
    const QString encoded = zarpel::url_encode(zarpel::from_ansi(zarpel::to_ansi(caracteres_a_entidades(statement))));
    const QStringList lines = {
        "<xml>",
        // Escaped, so that a "<" or "&" in a password cannot break or change the request.
        zarpel::xml_element("Alias", Alias),
        zarpel::xml_element("Username", UserName),
        zarpel::xml_element("Password", Password),
        "<Action>" + action_word(operacion) + "</Action>",
        "<Query>" + encoded + "</Query>",
        "</xml>",
    };
    return zarpel::ansi_lines(lines);
}

QString TDBRequest::Execute(const QByteArray& body) const {
    if (!zarpel::poster()) return {};
    return zarpel::from_ansi(zarpel::poster()(Host, body));
}
