#pragma once
// Signs the customs messages with the company's certificate: an enveloped XML
// signature (Canonical XML 1.0, RSA-SHA1, SHA-1) whose KeyInfo carries the
// certificate, returned as canonical text ready to be compressed and sent.
#include "signing_kit.h"
#include "x509_certificate.h"

#include <QDomDocument>
#include <QString>

#include <memory>
#include <optional>

class TX509Signer {
public:
    TX509Signer();

    // Signs from now on with `Certificate`'s certificate, followed by reference:
    // a later load into that object changes what is signed with. KeyInfo gets
    // an X509Certificate and/or an X509IssuerSerial element as asked. Answers 0.
    int AssignX509Certificate(TX509Certificate& Certificate, bool IncludeX509Cert, bool IncludeIssuerSerial);

    void SetAddX509Certificate(bool Value) { FAddX509Certificate = Value; }
    bool AddX509Certificate() const { return FAddX509Certificate; }
    void SetAddRSAKeyValue(bool Value) { FAddRSAKeyValue = Value; }
    bool AddRSAKeyValue() const { return FAddRSAKeyValue; }

    // The signed message text: canonical, without declaration, trimmed. Line
    // breaks between the message's elements stay and are covered by the digest.
    // A Signature the message already carries is replaced.
    // Throws zarpel::SigningError (no certificate assigned, no usable key, not XML).
    QString SignXml(const QString& xmlText);
    // The same for a document, which is left holding the signed message. The
    // document keeps only the white space its parser kept; sign the text when
    // the message's line breaks matter.
    QString SignXml(QDomDocument& xml);

    // The signer's own certificate object.
    TX509Certificate& X509Cert() { return *Cert; }

private:
    struct X509KeyData {
        std::shared_ptr<zarpel::KitCertificate> cert;
        bool includeCertificate;
        bool includeIssuerSerial;
    };

    std::unique_ptr<TX509Certificate> Cert;
    bool FAddX509Certificate = false;
    bool FAddRSAKeyValue = false;
    std::optional<X509KeyData> keyData;
    // Made for the certificate signed with last; a new load into the certificate
    // object gives a new one at the next message.
    std::shared_ptr<const zarpel::SigningKit> kit;
};
