#include "db_request.h"

#include "codepage.h"
#include "texto.h"

namespace zarpel {
namespace {
WebPoster& poster() { static WebPoster p; return p; }
}
void set_web_poster(WebPoster p) { poster() = std::move(p); }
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
        "<Alias>" + zarpel::xml_escape(Alias) + "</Alias>",
        "<Username>" + zarpel::xml_escape(UserName) + "</Username>",
        "<Password>" + zarpel::xml_escape(Password) + "</Password>",
        "<Action>" + action_word(operacion) + "</Action>",
        "<Query>" + encoded + "</Query>",
        "</xml>",
    };
    QByteArray body;
    for (const QString& l : lines) body += zarpel::to_ansi(l) + "\r\n";
    return body;
}

QString TDBRequest::Execute(const QByteArray& body) const {
    if (!zarpel::poster()) return {};
    return zarpel::from_ansi(zarpel::poster()(Host, body));
}
