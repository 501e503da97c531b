#pragma once
// What a token request needs to know about an OAuth 2 authorisation server.
#include <QByteArray>
#include <QString>

class TOAuth2AuthorizationServer {
public:
    virtual ~TOAuth2AuthorizationServer() = default;
    virtual QByteArray toStream() = 0;   // the request body
    virtual QString getTokenUri() = 0;
};
