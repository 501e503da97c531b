#pragma once
// One HTTP request as the transport hands it to the wire, and the settings
// that every request of a client carries.
#include "proxy_settings.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace zarpel {

// The file part of a multipart upload; it always follows the field upload=Upload.
struct UploadFile {
    QString fieldName;
    QString fileName;
    QByteArray content;
};

struct HttpRequest {
    QByteArray method = "GET";            // GET, POST or PUT
    QString url;
    std::optional<QByteArray> body;       // raw body of POST and PUT
    std::optional<UploadFile> upload;     // multipart body instead of `body`
    QList<QByteArray> headers;            // complete header lines
    // Whether the request only asks, so that sending it twice does no harm. One that does
    // not goes out on a connection of its own, closed after it: the library sends a request
    // again by itself when a connection it kept turns out dropped before the answer, and
    // never does so on a new one.
    bool repeatable = false;
};

struct ServerCredentials {
    QString user;
    QString password;
};

struct TransportSettings {
    ProxySettings proxy;
    QString extraCaFile;                  // added to the system's authorities for https
    int socketTimeoutMs = 60000;          // silence while receiving (connecting: at most 10 s)
    int requestTimeoutMs = 60000;         // the whole exchange, proxy included
    qint64 maxBodyBytes = 0;              // a longer answer stops as a failure (0: no bound)
    QString userAgent;
    std::optional<ServerCredentials> serverCredentials;
};

}  // namespace zarpel
