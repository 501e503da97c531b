#pragma once
// Requests to the remote data service: a seven-line XML body posted over HTTP.
#include "db_types.h"

#include <QByteArray>
#include <QStringList>
#include <functional>

namespace zarpel {
// The HTTP post the remote requests go through. The transport layer installs it
// at start; without one, a request answers the empty text.
using WebPoster = std::function<QByteArray(const QString& url, const QByteArray& body)>;
void set_web_poster(WebPoster poster);
// Why the last post of this thread got no answer, as the poster saw it: the service's
// address and the cause ("http://host:8642: conexion rechazada ..."); empty once answered.
void set_web_failure(const QString& motivo);
QString web_failure();
}  // namespace zarpel

class TDBRequest {
public:
    QString Alias;
    QString UserName;
    QString Password;
    QString Host;
    QStringList Query;

    // The request body for the action, in the ANSI code page, CR LF after each line.
    QByteArray CreateRequest(TDBAction operacion) const;
    // Posts the body to Host and answers the reply text (ANSI code page).
    QString Execute(const QByteArray& body) const;

    static QString action_word(TDBAction operacion);
};
