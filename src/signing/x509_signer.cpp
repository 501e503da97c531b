/*
 * Connects a certificate holder to the enveloped signature. Assigning stores the shared holder,
 * and signing text reads the holder's current certificate at each call, so an assignment must come
 * first. Signing a document serialises it, takes the same text path and parses the result back.
 */
#include "x509_signer.h"

#include "enveloped_signature.h"
#include "signing_error.h"

using namespace zarpel;

TX509Signer::TX509Signer() : Cert(std::make_unique<TX509Certificate>()) {}

int TX509Signer::AssignX509Certificate(TX509Certificate& Certificate, bool IncludeX509Cert, bool IncludeIssuerSerial) {
    keyData = X509KeyData{Certificate.cert, IncludeX509Cert, IncludeIssuerSerial};
    return 0;
}

QString TX509Signer::SignXml(const QString& xmlText) {
    if (!keyData) throw SigningError("no certificate has been assigned to the signer");
    const StoredCertificatePtr current = keyData->cert->current;
    if (!current) throw SigningError("the assigned certificate object holds no certificate");
    // Kits are matched by certificate object, not by content: loading the same file again makes a
    // new object and so a new kit.
    if (!kit || !kit->isFor(current)) kit = std::make_shared<const SigningKit>(current);
    return sign_enveloped(xmlText, *kit, KeyInfoContent{keyData->includeCertificate, keyData->includeIssuerSerial});
}

QString TX509Signer::SignXml(QDomDocument& xml) {
    // An indent of -1 adds no white space; added line breaks would become part of what is signed.
    const QString signedText = SignXml(xml.toString(-1));
    (void)xml.setContent(signedText, true);
    return signedText;
}
