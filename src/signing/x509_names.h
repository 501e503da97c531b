#pragma once
// Texts drawn from a certificate's names and serial number.
#include <QString>

#include <openssl/x509.h>

namespace zarpel {

// The name's attributes in certificate order, each as "/" + short name + "=" + value;
// attributes without a short name are written by their dotted object identifier.
QString name_text(const X509_NAME* name);

// The value of the first attribute of that kind; empty when there is none.
QString name_attribute(const X509_NAME* name, int nid);

// The serial number's bytes as the certificate stores them, two upper-case hex digits each.
QString serial_hex(const X509* cert);

// An unsigned hexadecimal text in base 10 without leading zeros; empty for a text that is not hex.
QString hex_to_decimal(const QString& hex);

// The issuer's unique identifier: the name text's pieces in reverse order joined by ","
// (/C=UY/O=Agency/CN=Root CA gives CN=Root CA,O=Agency,C=UY).
QString unique_id_of_name_text(const QString& nameText);

// The 12 characters after the first "/SN=RUC"; empty when it does not occur.
QString rut_of_name_text(const QString& nameText);

// The 12 characters that begin 3 characters after the first "/SN=" (the store search by RUT).
QString rut_after_serial_attribute(const QString& nameText);

}  // namespace zarpel
