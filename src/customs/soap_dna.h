#pragma once
// Client of the maker's customs relay: packs a signed message into a ZIP
// archive, uploads it to the relay path of its exchange code and returns the
// relay's answer text unchanged.
#include "db_conn.h"
#include "https_client.h"
#include "imp_query.h"

#include <QString>
#include <QStringList>
#include <memory>

class TSoapDNA {
public:
    // Opens the "WS" connection (its failure does not matter to the exchange)
    // and makes the transport, which reads the proxy settings once.
    explicit TSoapDNA(const QString& aliasWs = QStringLiteral("WS"));

    // Sends the lines of `Dae` under the exchange code `tipo`; `Desa` or the
    // setting "DESA" sends to the development path. When both `username` and
    // `password` are given, the transport carries them from then on. Answers
    // the body as it came (the HTTP status is not looked at); empty when no
    // answer arrived.
    QString RequestSoapDna(const QString& tipo, QStringList& Dae, const QString& username, const QString& password,
                           bool Desa);

    // How far the last exchange got (whether the trip left, why no answer came).
    const zarpel::EnvioHttp& Envio() const { return pag_->Envio(); }
    // Whether the last call reached the upload, and what came back: when saving the
    // answer's copy fails afterwards, the call raises but the answer is not lost.
    bool Subido() const { return subido_; }
    const QString& UltimaRespuesta() const { return respuesta_; }
    // The transport of every exchange of this object.
    THttpsClient& pag() { return *pag_; }

    bool notificado = false;
    // What went wrong keeping the copies of the last exchange (folder "Intercambio"):
    // the exchange goes on without them, and whoever sent it tells the operator.
    QStringList avisos;

private:
    void SeteoCredenciales(const QString& username, const QString& password);

    DBConn base;
    std::unique_ptr<TImpQuery> Cons;
    std::unique_ptr<THttpsClient> pag_;
    bool subido_ = false;
    QString respuesta_;
};
