/*
 * Turns a certificate's names and serial number into text. name_text writes a whole name as
 * labelled pieces, and the RUT and unique identifier functions cut such a text up again, so they
 * depend on its labels and separators. The serial goes from DER bytes to hexadecimal and from
 * there to decimal.
 */
#include "x509_names.h"

#include "openssl_ptr.h"
#include "texto.h"

#include <QStringList>

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/objects.h>

#include <utility>

namespace zarpel {

namespace {

// Both RUT functions search for the "SN" label given here, so changing it would leave them without
// a match. An unlisted nid gives an empty text, and name_text then falls back to the dotted
// identifier.
QString short_name_of(int nid) {
    static const std::pair<int, const char*> shortNames[] = {
        {NID_countryName, "C"},       {NID_stateOrProvinceName, "ST"}, {NID_localityName, "L"},
        {NID_organizationName, "O"},  {NID_organizationalUnitName, "OU"}, {NID_commonName, "CN"},
        {NID_pkcs9_emailAddress, "E"}, {NID_serialNumber, "SN"},        {NID_domainComponent, "DC"},
        {NID_name, "N"},              {NID_givenName, "G"},            {NID_surname, "S"},
        {NID_initials, "I"},          {NID_title, "T"},
    };
    for (const auto& [known, shortName] : shortNames) {
        if (known == nid) return QString::fromLatin1(shortName);
    }
    return {};
}

QString dotted_oid(const ASN1_OBJECT* object) {
    char buffer[128] = {};
    // The final 1 asks for the numeric form even when OpenSSL knows a name; text beyond the buffer
    // is cut.
    OBJ_obj2txt(buffer, sizeof buffer, object, 1);
    return QString::fromLatin1(buffer);
}

QString entry_value(const X509_NAME_ENTRY* entry) {
    unsigned char* utf8 = nullptr;
    const int length = ASN1_STRING_to_UTF8(&utf8, X509_NAME_ENTRY_get_data(entry));
    if (length < 0) {
        // Keeps the failed conversion out of OpenSSL's error queue; the attribute then reads as
        // empty.
        ERR_clear_error();
        return {};
    }
    const QString value = QString::fromUtf8(reinterpret_cast<const char*>(utf8), length);
    OPENSSL_free(utf8);
    return value;
}

QString twelve_after(const QString& text, const QString& marker, int skip) {
    const int at = text.indexOf(marker);
    if (at < 0) return {};
    // A text that ends early gives fewer than 12 characters.
    return text.mid(at + marker.size() + skip, 12);
}

}  // namespace

QString name_text(const X509_NAME* name) {
    QString text;
    for (int i = 0; i < X509_NAME_entry_count(name); ++i) {
        const X509_NAME_ENTRY* entry = X509_NAME_get_entry(name, i);
        const ASN1_OBJECT* object = X509_NAME_ENTRY_get_object(entry);
        QString label = short_name_of(OBJ_obj2nid(object));
        if (label.isEmpty()) label = dotted_oid(object);
        text += '/' + label + '=' + entry_value(entry);
    }
    return text;
}

QString name_attribute(const X509_NAME* name, int nid) {
    const int index = X509_NAME_get_index_by_NID(name, nid, -1);
    if (index < 0) return {};
    return entry_value(X509_NAME_get_entry(name, index));
}

QString serial_hex(const X509* cert) {
    // The content octets of the DER integer keep a leading 00 that the parsed value drops.
    unsigned char* der = nullptr;
    const int length = i2d_ASN1_INTEGER(X509_get0_serialNumber(cert), &der);
    if (length <= 0) return {};
    const unsigned char* cursor = der;
    long contentLength = 0;
    int tag = 0;
    int objectClass = 0;
    // Moves cursor past the tag and length bytes: 02 02 00 9A leaves 00 9A, written "009A". der
    // keeps the start, which OPENSSL_free needs.
    ASN1_get_object(&cursor, &contentLength, &tag, &objectClass, length);
    const QByteArray content(reinterpret_cast<const char*>(cursor), static_cast<qsizetype>(contentLength));
    OPENSSL_free(der);
    return QString::fromLatin1(content.toHex().toUpper());
}

QString hex_to_decimal(const QString& hex) {
    if (hex.isEmpty()) return {};
    BIGNUM* parsed = nullptr;
    const QByteArray digits = hex.toLatin1();
    // BN_hex2bn answers how many digits it read, so "12G4" gives 2 of 4 and is refused, while
    // "009A" passes and becomes "154".
    if (BN_hex2bn(&parsed, digits.constData()) != digits.size()) {
        BN_free(parsed);
        return {};
    }
    ssl::BignumPtr number(parsed);
    char* decimal = BN_bn2dec(number.get());
    const QString text = QString::fromLatin1(decimal);
    OPENSSL_free(decimal);
    return text;
}

QString unique_id_of_name_text(const QString& nameText) {
    const QString withoutLead = nameText.startsWith('/') ? nameText.mid(1) : nameText;
    QStringList pieces;
    for (int n = 1;; ++n) {
        const QString piece = doy_campo(withoutLead, n, '/', true);
        // The first empty piece ends the loop, so whatever follows it is left out.
        if (piece.isEmpty()) break;
        pieces.prepend(piece);
    }
    return pieces.join(',');
}

QString rut_of_name_text(const QString& nameText) { return twelve_after(nameText, QStringLiteral("/SN=RUC"), 0); }

// Skips three characters whatever they are, where rut_of_name_text insists on "RUC"; for
// "/SN=RUC123456789012" both give "123456789012".
QString rut_after_serial_attribute(const QString& nameText) {
    return twelve_after(nameText, QStringLiteral("/SN="), 3);
}

}  // namespace zarpel
