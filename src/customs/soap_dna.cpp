/*
 * Zips a message in memory, posts it to the relay and keeps the answer in the object as well as
 * returning it. One transport serves all calls, so credentials set by one call stay for the next,
 * while the upload flag, the answer and the warnings start afresh each time.
 */
#include "soap_dna.h"

#include "codepage.h"
#include "copias_intercambio.h"
#include "relay_paths.h"
#include "settings.h"
#include "message_seam.h"
#include "zip_en_memoria.h"

#include <QBuffer>

TSoapDNA::TSoapDNA(const QString& aliasWs) {
    TDBParameters ws;
    ws.Alias = aliasWs;
    ws.Tipo = acceso_del_origen(aliasWs);
    // A failed connection leaves Cons null; the transport below is made either way.
    if (base.Connect(ws)) Cons = std::make_unique<TImpQuery>(&base);
    pag_ = std::make_unique<THttpsClient>();
}

void TSoapDNA::seteo_credenciales(const QString& username, const QString& password) {
    const QString user = username.trimmed();
    const QString pass = password.trimmed();
    // If either one is blank after trimming, the transport keeps whatever an earlier call set.
    if (user.isEmpty() || pass.isEmpty()) return;
    pag_->UserAgent = QStringLiteral("BASIC ") + QString::fromLatin1(zarpel::to_ansi(user + QLatin1Char(':') + pass).toBase64());
}

QString TSoapDNA::RequestSoapDna(const QString& tipo, QStringList& Dae, const QString& username,
                                 const QString& password, bool Desa) {
    const zarpel::BusyCursor busy;
    // Cleared before anything that can raise, so a failure on the way does not show the previous
    // exchange's result.
    subido_ = false;
    respuesta_.clear();
    const bool desarrollo = Desa || es_desarrollo();
    seteo_credenciales(username, password);
    const QString codigo = tipo.toUpper();
    avisos.clear();
    const auto guardo_copia = [this, &codigo](const QString& direccion, const QStringList& lineas) {
        if (const QString aviso = zarpel::salvo_intercambio(codigo, direccion, lineas); !aviso.isEmpty()) avisos << aviso;
    };
    guardo_copia(QStringLiteral("OU"), Dae);

    const QString entrada = codigo + QStringLiteral(".xml");
    pag_->Paso = codigo == QLatin1String("VIAJES") ? QStringLiteral("Enviando viaje a DNA") : "Enviando " + codigo + " a DNA";
    pag_->SinCancelar = QStringLiteral("No se puede cancelar: puede haber llegado ya a DNA (luego se puede reenviar)");
    auto archivo = std::make_unique<QBuffer>();
    archivo->setData(zarpel::zip_con_una_entrada(entrada, zarpel::ansi_lines(Dae)));
    archivo->open(QIODevice::ReadOnly);
    const QString respuesta = pag_->PostFile(zarpel::relay_address(codigo, desarrollo), std::move(archivo), entrada);
    // Both are recorded before the incoming copy is saved, because an exception there would skip
    // the return.
    subido_ = true;
    respuesta_ = respuesta;

    guardo_copia(QStringLiteral("IN"), QStringList{respuesta});
    return respuesta;
}
