// Texts drawn from certificate names and serials: the forms the customs side and
// the configuration read (serial in hex and decimal, RUT, issuer unique id).
#include "test_certificates.h"
#include "x509_names.h"

#include <gtest/gtest.h>

using namespace zarpel;

namespace {

// One serial as bytes written in hex, with the hex and decimal texts expected back.
struct SerialCase {
    const char* storedBytes;
    const char* hex;
    const char* decimal;
};

class SerialForms : public ::testing::TestWithParam<SerialCase> {};

// Sends the bytes through a real issued certificate, reads them back as hex and converts that hex
// to decimal. Leading zero bytes must survive the first step and not affect the second: 01A3F0 is
// 1 x 65536 + 163 x 256 + 240 = 107504.
TEST_P(SerialForms, KeepTheStoredBytesAndReadThemUnsigned) {
    zt::CertRequest request = zt::company("ACME SA");
    request.serial = QByteArray::fromHex(GetParam().storedBytes);
    const ssl::X509Ptr cert = zt::authority().issue(request, zt::company_key());
    const QString hex = serial_hex(cert.get());
    EXPECT_EQ(hex, GetParam().hex);
    EXPECT_EQ(hex_to_decimal(hex), GetParam().decimal);
}

INSTANTIATE_TEST_SUITE_P(
    Serials, SerialForms,
    ::testing::Values(SerialCase{"00FF", "00FF", "255"}, SerialCase{"01A3F0", "01A3F0", "107504"},
                      SerialCase{"5A0102030405060708090A0B0C0D0E0F10111213", "5A0102030405060708090A0B0C0D0E0F10111213",
                                 "513831645370106047806407073336039183861643547155"},
                      // twenty value bytes with the top bit set are stored behind a 00 byte
                      SerialCase{"00FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF", "00FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
                                 "1461501637330902918203684832716283019655932542975"}));

// The first value is 24 bytes long, far beyond a 64-bit integer, so the conversion has to work on
// digits of any length.
TEST(HexToDecimal, CoversTheWholeX509RangeAndRejectsNonHex) {
    EXPECT_EQ(hex_to_decimal("7F" + QString("FF").repeated(23)),
              "3138550867693340381917894711603833208051177722232017256447");  // 191 bits
    // Zeros shrink to a single 0 and not to an empty text, because an empty text is the answer for
    // input that is not a number.
    EXPECT_EQ(hex_to_decimal("000000"), "0");
    // One bad character voids the whole text; the valid 12 in front of it is not returned.
    EXPECT_EQ(hex_to_decimal("12G4"), "");
    EXPECT_EQ(hex_to_decimal(""), "");
}

TEST(NameText, UsesShortNamesInCertificateOrderAndOidsForTheRest) {
    zt::CertRequest request;
    request.subject = {{"C", "UY"},        {"ST", "Montevideo"}, {"L", "Centro"},      {"O", "ACME SA"},
                       {"OU", "Sistemas"}, {"CN", "ACME SA"},    {"emailAddress", "firma@acme.uy"},
                       {"serialNumber", "RUC210000000012"},      {"DC", "acme"},       {"name", "Nombre"},
                       {"GN", "Ana"},      {"SN", "Perez"},      {"initials", "AP"},   {"title", "Gerente"},
                       {"street", "Rambla 1"}};
    const ssl::X509Ptr cert = zt::authority().issue(request, zt::company_key());
    EXPECT_EQ(name_text(X509_get_subject_name(cert.get())),
              "/C=UY/ST=Montevideo/L=Centro/O=ACME SA/OU=Sistemas/CN=ACME SA/E=firma@acme.uy"
              "/SN=RUC210000000012/DC=acme/N=Nombre/G=Ana/S=Perez/I=AP/T=Gerente/2.5.4.9=Rambla 1");
    EXPECT_EQ(name_text(X509_get_issuer_name(cert.get())), "/C=UY/O=Aduana de Prueba/CN=Raiz de Prueba");
}

// Accented letters must come back as the same characters, not as escapes or as single bytes of
// their encoding.
TEST(NameText, KeepsTextBeyondAscii) {
    zt::CertRequest request;
    request.subject = {{"CN", QString::fromUtf8("Compañía Ñandú")}};
    const ssl::X509Ptr cert = zt::authority().issue(request, zt::company_key());
    EXPECT_EQ(name_text(X509_get_subject_name(cert.get())), QString::fromUtf8("/CN=Compañía Ñandú"));
}

// The result is what follows SN=RUC, up to 12 characters and without a check for digits. In the
// last row the text ends early, so the remaining 9 characters are returned, including part of the
// next attribute. Another document type or no serialNumber gives an empty text.
TEST(Rut, FollowsTheRucMarkOfTheSerialNumberAttribute) {
    const struct {
        const char* nameText;
        const char* rut;
    } cases[] = {
        {"/C=UY/O=ACME SA/SN=RUC210000000012/CN=ACME SA", "210000000012"},
        {"/C=UY/SN=DNI12345678/CN=Juan", ""},
        {"/C=UY/CN=Sin numero", ""},
        {"/SN=RUC2100/CN=X", "2100/CN=X"},  // the 12 characters, whatever they are
    };
    for (const auto& c : cases) EXPECT_EQ(rut_of_name_text(c.nameText), c.rut) << c.nameText;
    EXPECT_EQ(rut_after_serial_attribute("/C=UY/SN=RUC210000000012/CN=A"), "210000000012");
    // This function does not insist on RUC: it passes over the three letters, here DNI, and
    // returns the twelve characters after them.
    EXPECT_EQ(rut_after_serial_attribute("/C=UY/SN=DNI123456789012/CN=A"), "123456789012");
}

// Pieces are cut at slashes, reversed and joined by commas. A slash inside quotes does not cut and
// the quotes are dropped. Blanks at the end of a piece go, but the one after the equals sign
// stays. An empty piece ends the reading, so in the third row CN is lost and only C=UY remains.
TEST(IssuerUniqueId, ReversesTheNamePiecesUpToTheFirstEmptyOne) {
    const struct {
        const char* nameText;
        const char* uniqueId;
    } cases[] = {
        {"/C=UY/O=Agency/CN=Root CA", "CN=Root CA,O=Agency,C=UY"},
        {"/C=UY/O=\"Agency/Branch\"/CN= Root CA ", "CN= Root CA,O=Agency/Branch,C=UY"},
        {"/C=UY//CN=Root CA", "C=UY"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(unique_id_of_name_text(c.nameText), c.uniqueId) << c.nameText;
}

}  // namespace
