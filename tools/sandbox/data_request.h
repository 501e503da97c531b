#pragma once
// The remote data service's view of one request: the seven-line body of
// alias, user, password, action and the encoded statement.
#include <QByteArray>
#include <QString>
#include <optional>

namespace sandbox {

struct DataRequest {
    QString alias;
    QString user;
    QString password;
    QString action;     // "CONNECT", "ACTIVE" or "EXECSQL"
    QString statement;  // decoded: URL encoding and character references undone
};

// Empty when an element of the body is missing. The body is in the ANSI code page.
std::optional<DataRequest> parse_data_request(const QByteArray& body);

// Undoes the statement's encoding: URL decoding ("+" is a blank, %XX bytes of
// UTF-8), then the numeric character references ("&#241;", "&#036;").
QString decode_statement(const QString& encoded);

}  // namespace sandbox
