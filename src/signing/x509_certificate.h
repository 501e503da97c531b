#pragma once
// The company's certificate: found in the personal store, kept for the signer,
// and laid out as plain text fields.
#include "cert_data.h"
#include "fecha.h"
#include "listas.h"
#include "stored_certificate.h"

#include <QString>

#include <memory>

class TX509Certificate {
public:
    // Works on the personal store; tests and tools may point it at another folder.
    TX509Certificate();
    explicit TX509Certificate(const QString& storeFolder);

    // The last certificate of the store with that subject common name (exact,
    // case counts) that has not expired; false leaves everything as it was.
    [[nodiscard]] bool LoadByCommonName(const QString& CommonName);
    // The last certificate of the store whose subject serial attribute carries that RUT.
    [[nodiscard]] bool LoadByRUT(const QString& Rut);
    // The first certificate of a PKCS#12, PEM or DER file.
    [[nodiscard]] bool LoadFromFile(const QString& Filename);
    // A PKCS#12 file opened with the given password.
    [[nodiscard]] bool LoadFromPfx(const QString& filename, const QString& pass);

    // A private key is loaded with the certificate and belongs to it.
    bool HasPrivateKey() const;
    // Fills the pick list with the common names of the store's certificates, sorted;
    // `vigentes` leaves out those not valid three hours from now, `Pk` those without a usable key.
    void cargo_combo_certificados(zarpel::PickList& combo, bool vigentes, bool Pk) const;
    // Fills the text fields from the loaded certificate.
    void cargo_datos();
    // The loaded certificate in DER form, base64-encoded; empty while none is loaded.
    QString GetEncodeCert() const;

    TDateTime ValidFrom() const { return FValidFrom; }
    TDateTime ValidTo() const { return FValidTo; }
    bool IsExpired() const { return FIsExpired; }
    bool Revoked() const { return FRevoked; }
    const TCertData& Subject() const { return FSubjectData; }
    const TCertData& Issuer() const { return FIssuerData; }
    bool TrustedRoot() const { return FTrustedRoot; }
    QString Version() const { return FVersion; }
    QString SerialNumber() const { return FSerialNumber; }   // empty while none is loaded
    QString SerialNumberDec() const { return FSerialNumberDec; }
    QString Rut() const { return FRut; }

    // The loaded certificate with its key, shared by reference with the signer:
    // a later load here changes what the signer signs with.
    std::shared_ptr<zarpel::KitCertificate> cert;

private:
    [[nodiscard]] bool load(zarpel::StoredCertificatePtr found);

    QString storeFolder;
    TDateTime FValidFrom = 0;
    TDateTime FValidTo = 0;
    bool FIsExpired = false;
    bool FRevoked = false;
    TCertData FSubjectData;
    TCertData FIssuerData;
    bool FTrustedRoot = false;
    QString FVersion;
    QString FSerialNumber;
    QString FSerialNumberDec;
    QString FRut;
};
