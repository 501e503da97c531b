// The personal store and TX509Certificate: which certificate a name loads,
// what the configuration's pick list shows, the fields laid out from it, and
// how key files are protected.
#include "store_fixture.h"
#include "x509_certificate.h"

#include <QFile>

using namespace zt;

namespace {

using CertificateStore = StoreFixture;

// Keeps the list's own order and its repeats, so comparing the result checks sorting and
// duplicates as well as content.
QStringList texts(const zarpel::VectorPickList& list) {
    QStringList all;
    for (const auto& item : list.items) all << item.text;
    return all;
}

// Both files are valid and share one name, so only their order can choose: mm.p12 (0B) comes
// before zz.p12 (0A), the last match wins and the serial must be 0A. If writing order decided, the
// result would be 0B.
TEST_F(CertificateStore, OfTwoValidCertificatesWithOneNameTheLaterInFileOrderLoads) {
    // Written in the opposite order of their names: file-name order decides, not age.
    addP12("zz.p12", withSerial(company("ACME SA"), "0A"));
    addP12("mm.p12", withSerial(company("ACME SA"), "0B"));
    TX509Certificate certificado;
    ASSERT_TRUE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_EQ(certificado.SerialNumber(), "0A");
    EXPECT_TRUE(certificado.HasPrivateKey());
}

// A load that finds nothing acceptable must return false and leave the object as it was. The ACME
// SA certificate ended an hour ago, so after the failed load the serial and subject are still
// those of OTRA SA, not blank and not a mix of the two.
TEST_F(CertificateStore, ExpiredCertificateIsSkippedAndAFailedLoadKeepsThePreviousOne) {
    addP12("a.p12", withSerial(company("OTRA SA"), "01"));
    addP12("b.p12", withSerial(validFor(company("ACME SA"), -86400, -3600), "02"));
    TX509Certificate certificado;
    ASSERT_TRUE(certificado.LoadByCommonName("OTRA SA"));
    EXPECT_FALSE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_EQ(certificado.SerialNumber(), "01");
    EXPECT_EQ(certificado.Subject().CommonName, "OTRA SA");

    // 0.p12 sorts before the expired b.p12, so the expired later match must not hide the valid
    // earlier one. The file is also added after two loads with no call to forget_cert_store_reads,
    // so a load has to notice new files by itself.
    addP12("0.p12", withSerial(company("ACME SA"), "03"));  // a valid one earlier in the store
    EXPECT_TRUE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_EQ(certificado.SerialNumber(), "03");
}

// Only the end of the validity period blocks a load by name: this certificate begins in an hour
// and is still accepted. The name must agree in case and in full, so neither a lower-case form nor
// a leading part matches.
TEST_F(CertificateStore, NameMatchesExactlyAndCertificatesNotYetValidStillLoad) {
    addP12("a.p12", withSerial(validFor(company("ACME SA"), 3600, 86400), "04"));
    TX509Certificate certificado;
    EXPECT_FALSE(certificado.LoadByCommonName("acme sa"));
    EXPECT_FALSE(certificado.LoadByCommonName("ACME"));
    // No load has succeeded yet, so the serial is an empty text.
    EXPECT_EQ(certificado.SerialNumber(), "");
    EXPECT_TRUE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_EQ(certificado.SerialNumber(), "04");
}

// One store for the pick list tests, with a file on each side of each limit: ended, ending soon,
// beginning soon, beginning later, without key, and a repeated name.
class PickListOfStore : public StoreFixture {
protected:
    void SetUp() override {
        // The base set-up has to come first: it fills in the store path and creates the directory
        // that the files below are written to.
        StoreFixture::SetUp();
        addP12("1.p12", company("Zeta"));
        addP12("2.p12", company("alfa"));
        addPem("3.pem", company("Beta"));
        addP12("4.p12", validFor(company("Gamma"), -86400, 2 * 3600));    // ends within the 3-hour margin
        addP12("5.p12", validFor(company("Delta"), -86400, -3600));       // expired an hour ago
        addP12("6.p12", validFor(company("Epsilon"), 4 * 3600, 86400));   // begins after the margin
        addP12("7.p12", validFor(company("Eta"), 3600, 86400));           // begins within the margin
        // Second file with the same name as 2.p12; the list must show both, since it has one entry
        // per certificate and does not merge equal names.
        addP12("8.p12", company("alfa"));
    }
};

// The order ignores case, so alfa comes before Beta. The expected rows fit a validity check made
// three hours ahead: Gamma ends in 2 hours and drops out, Eta begins in 1 hour and is already
// listed, Epsilon begins in 4 and is not. Asking for a key removes just Beta, the one file written
// without one. The two filters are independent, and with both set a certificate has to pass both.
TEST_F(PickListOfStore, ListsSortedNamesFilteredByValidityMarginAndKey) {
    const struct {
        bool vigentes;
        bool Pk;
        QStringList expected;
    } cases[] = {
        {false, false, {"alfa", "alfa", "Beta", "Delta", "Epsilon", "Eta", "Gamma", "Zeta"}},
        {true, false, {"alfa", "alfa", "Beta", "Eta", "Zeta"}},
        {false, true, {"alfa", "alfa", "Delta", "Epsilon", "Eta", "Gamma", "Zeta"}},
        {true, true, {"alfa", "alfa", "Eta", "Zeta"}},
    };
    TX509Certificate certificado;
    zarpel::VectorPickList combo;
    // An entry from before the first fill. It must be gone afterwards, and as the four cases share
    // this list, each fill has to replace the content and not append to it.
    combo.addItem("left over", 99);
    for (const auto& c : cases) {
        certificado.cargo_combo_certificados(combo, c.vigentes, c.Pk);
        EXPECT_EQ(texts(combo), c.expected) << "vigentes=" << c.vigentes << " Pk=" << c.Pk;
    }
}

// The list filter is stricter than the load. Gamma has 2 hours left, too few for the list but
// enough to load, and Beta loads although it has no key. Loading Beta after Gamma also shows that
// the earlier key does not stay behind in the object.
TEST_F(PickListOfStore, CertificateLeftOutOfTheValidListStillLoads) {
    TX509Certificate certificado;
    EXPECT_TRUE(certificado.LoadByCommonName("Gamma"));
    EXPECT_TRUE(certificado.HasPrivateKey());
    EXPECT_TRUE(certificado.LoadByCommonName("Beta"));
    EXPECT_FALSE(certificado.HasPrivateKey());
}

TEST_F(CertificateStore, FieldsOfTheLoadedCertificate) {
    CertRequest request;
    request.subject = {{"C", "UY"},       {"ST", "Montevideo"}, {"L", "Ciudad Vieja"}, {"O", "ACME SA"},
                       {"OU", "Aduana"},  {"serialNumber", "RUC210000000012"},          {"CN", "ACME SA"},
                       {"emailAddress", "firma@acme.uy"}};
    request.serial = QByteArray::fromHex("00FF");
    // A fixed UTC time in whole seconds, so the start date can be compared exactly below once both
    // sides are in local time.
    request.notBefore = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5), Qt::UTC);
    request.notAfter = QDateTime::currentDateTimeUtc().addDays(30);
    addP12("empresa.p12", request, company_key(), "Firma ACME");
    TX509Certificate certificado;
    ASSERT_TRUE(certificado.LoadByCommonName("ACME SA"));

    const TCertData& s = certificado.Subject();
    EXPECT_EQ(QStringList({s.Country, s.State, s.Locality, s.Organization, s.OrganizationUnit, s.CommonName, s.Email}),
              QStringList({"UY", "Montevideo", "Ciudad Vieja", "ACME SA", "Aduana", "ACME SA", "firma@acme.uy"}));
    // The full name is the friendly name given to addP12, not the common name.
    EXPECT_EQ(s.FullName, "Firma ACME");
    EXPECT_EQ(s.SerialNumber, "00FF");
    // The subject record carries the serial in hex alone and leaves its decimal field empty; the
    // decimal form comes from the certificate's own method. 00FF keeps its leading zero byte in
    // hex and reads as 255 in decimal.
    EXPECT_EQ(s.SerialNumberDec, "");
    EXPECT_EQ(s.UniqueID, "");
    EXPECT_EQ(certificado.SerialNumber(), "00FF");
    EXPECT_EQ(certificado.SerialNumberDec(), "255");
    // Taken from the subject's serialNumber attribute, RUC210000000012, without the three letters
    // in front.
    EXPECT_EQ(certificado.Rut(), "210000000012");

    const TCertData& i = certificado.Issuer();
    EXPECT_EQ(QStringList({i.Country, i.Organization, i.CommonName, i.FullName}),
              QStringList({"UY", "Aduana de Prueba", "Raiz de Prueba", "Raiz de Prueba"}));
    // The issuer's name pieces in reverse order, joined by commas: C, O, CN in the certificate
    // become CN, O, C here. The subject's UniqueID stays empty.
    EXPECT_EQ(i.UniqueID, "CN=Raiz de Prueba,O=Aduana de Prueba,C=UY");
    EXPECT_EQ(i.SerialNumber, "");

    EXPECT_DOUBLE_EQ(certificado.ValidFrom(), zarpel::to_tdatetime(request.notBefore.toLocalTime()));
    // Certificate times hold whole seconds, while currentDateTimeUtc also has milliseconds. The
    // difference stays under one second, which is 1/86400 of a day in these day-based values.
    EXPECT_NEAR(certificado.ValidTo(), zarpel::to_tdatetime(request.notAfter.toLocalTime()), 1.0 / 86400);
    EXPECT_FALSE(certificado.IsExpired());
}

// A friendly name stored in the file wins. Without one the file name is used minus its last suffix
// only, so empresa.b.pfx gives empresa.b and not empresa. A PEM certificate has no friendly name
// here and gives raiz.
TEST_F(CertificateStore, FriendlyNameComesFromTheFileElseFromItsBaseName) {
    addP12("empresa.p12", company("A"), company_key(), "Firma de A");
    addP12("empresa.b.pfx", company("B"));
    addPem("raiz.crt", company("C"));
    TX509Certificate certificado;
    const struct {
        const char* commonName;
        const char* fullName;
    } cases[] = {{"A", "Firma de A"}, {"B", "empresa.b"}, {"C", "raiz"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(certificado.LoadByCommonName(c.commonName));
        EXPECT_EQ(certificado.Subject().FullName, c.fullName);
    }
}

TEST_F(CertificateStore, ReadsPemWithSeveralCertificatesAndDerAndIgnoresOtherFiles) {
    const auto first = authority().issue(withSerial(company("PEM 1"), "11"), company_key());
    const auto second = authority().issue(withSerial(company("PEM 2"), "12"), company_key());
    write_pem(inStore("a.pem"), first.get());
    QFile pem(inStore("a.pem"));
    ASSERT_TRUE(pem.open(QIODevice::Append));
    // The second certificate goes through a scratch file so that its bytes can be appended to
    // a.pem. b.tmp then stays in the store on purpose: if that suffix were read, PEM 2 would show
    // up twice in the list.
    write_pem(inStore("b.tmp"), second.get());
    QFile other(inStore("b.tmp"));
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    pem.write(other.readAll());
    // Closing writes out the buffered bytes; before that the store could read a.pem without its
    // second certificate.
    pem.close();
    write_der(inStore("c.der"), authority().issue(withSerial(company("DER"), "13"), company_key()).get());

    TX509Certificate certificado;
    zarpel::VectorPickList combo;
    certificado.cargo_combo_certificados(combo, false, false);
    EXPECT_EQ(texts(combo), QStringList({"DER", "PEM 1", "PEM 2"}));
    ASSERT_TRUE(certificado.LoadByCommonName("PEM 2"));
    EXPECT_EQ(certificado.SerialNumber(), "12");
    // A file with an unrelated suffix is passed over silently, with no warning.
    EXPECT_TRUE(warnings.isEmpty()) << warnings.join('\n').toStdString();
}

TEST_F(CertificateStore, PasswordIsAskedOncePerRunAndOnlyWhenNeeded) {
    addP12("abierto.p12", company("ABIERTO"));
    addP12("cerrado.p12", company("CERRADO"), company_key(), {}, "s3creta");
    password = "s3creta";
    TX509Certificate certificado;
    EXPECT_TRUE(certificado.LoadByCommonName("CERRADO"));
    EXPECT_TRUE(certificado.HasPrivateKey());
    EXPECT_TRUE(certificado.LoadByCommonName("ABIERTO"));
    zarpel::VectorPickList combo;
    certificado.cargo_combo_certificados(combo, true, true);
    // Two loads and a list fill go through the store, yet there is one question, for the protected
    // file. The file without a password is never asked about.
    EXPECT_EQ(asked, QStringList({inStore("cerrado.p12")}));
}

// Covers both ways to fail: an empty optional stands for a question nobody answered, the other
// value for a wrong password.
TEST_F(CertificateStore, UnansweredOrWrongPasswordLeavesTheFileOutAndSaysWhy) {
    addP12("cerrado.p12", company("CERRADO"), company_key(), {}, "s3creta");
    TX509Certificate certificado;
    for (const std::optional<QString>& answer : {std::optional<QString>(), std::optional<QString>("otra")}) {
        // Without this the second round would work from what the first one remembered and would
        // not ask again.
        zarpel::forget_cert_store_reads();
        asked.clear();
        warnings.clear();
        password = answer;
        EXPECT_FALSE(certificado.LoadByCommonName("CERRADO"));
        // Repeated on purpose: a failed file is remembered too, so the second attempt must add
        // neither a question nor a warning.
        EXPECT_FALSE(certificado.LoadByCommonName("CERRADO"));
        EXPECT_EQ(asked.size(), 1);
        ASSERT_EQ(warnings.size(), 1);
        EXPECT_TRUE(warnings[0].contains(inStore("cerrado.p12")));
    }
}

// Both files get mode 0644, but only the one holding a key is refused, and two attempts on it give
// a single warning. The warning must name the mode found and the exact command that cures it, with
// the path in quotes.
TEST_F(CertificateStore, KeyFileOthersCanReadIsRefusedUntilItIsPrivate) {
    addP12("empresa.p12", company("ACME SA"));
    QFile::setPermissions(inStore("empresa.p12"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    addPem("publico.pem", company("PUBLICO"));
    QFile::setPermissions(inStore("publico.pem"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);

    TX509Certificate certificado;
    EXPECT_FALSE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_FALSE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_TRUE(certificado.LoadByCommonName("PUBLICO"));  // a certificate alone is no secret
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("0644")) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("chmod 600 '" + inStore("empresa.p12") + "'")) << warnings[0].toStdString();

    // Only the permissions change, with no call to forget the earlier reads, so a refusal must not
    // outlast its cause.
    QFile::setPermissions(inStore("empresa.p12"), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(certificado.LoadByCommonName("ACME SA"));
    EXPECT_TRUE(certificado.HasPrivateKey());
}

// Unlike the load by name, this one accepts expired certificates: a.p12 and b.p12 share the RUT,
// b.p12 comes last and wins although it ended an hour ago. A RUT that is not in the store leaves
// that result in place.
TEST_F(CertificateStore, LoadByRutIgnoresValidityAndKeepsTheLastMatch) {
    addP12("a.p12", withSerial(company("UNO", "210000000012"), "01"));
    addP12("b.p12", withSerial(validFor(company("DOS", "210000000012"), -86400, -3600), "02"));
    addP12("c.p12", withSerial(company("TRES", "219999999999"), "03"));
    TX509Certificate certificado;
    ASSERT_TRUE(certificado.LoadByRUT("210000000012"));
    EXPECT_EQ(certificado.Subject().CommonName, "DOS");
    EXPECT_FALSE(certificado.LoadByRUT("210000000099"));
    EXPECT_EQ(certificado.Subject().CommonName, "DOS");
}

TEST_F(CertificateStore, LoadsSingleFilesAndEncodesTheCertificate) {
    // Outside the store directory, so these loads depend on the path given and not on a store
    // search.
    const QString outside = env.path("fuera");
    QDir().mkpath(outside);
    const auto cert = authority().issue(withSerial(company("ARCHIVO"), "21"), company_key());
    write_der(outside + "/archivo.cer", cert.get());
    write_p12(outside + "/archivo.pfx", cert.get(), company_key(), {}, "clave");

    TX509Certificate certificado;
    EXPECT_EQ(certificado.GetEncodeCert(), "");
    ASSERT_TRUE(certificado.LoadFromFile(outside + "/archivo.cer"));
    EXPECT_EQ(certificado.SerialNumber(), "21");
    EXPECT_FALSE(certificado.HasPrivateKey());
    EXPECT_EQ(certificado.GetEncodeCert(), der_base64(cert.get()));

    // A missing file and a wrong password both give false without an exception, and no key appears
    // in the object that still holds the .cer file.
    EXPECT_FALSE(certificado.LoadFromPfx(outside + "/no-existe.pfx", "clave"));
    EXPECT_FALSE(certificado.LoadFromPfx(outside + "/archivo.pfx", "mala"));
    EXPECT_FALSE(certificado.HasPrivateKey());
    ASSERT_TRUE(certificado.LoadFromPfx(outside + "/archivo.pfx", "clave"));
    EXPECT_TRUE(certificado.HasPrivateKey());
    // The password is an argument of LoadFromPfx, so the store's question must not come up, not
    // even after the wrong one.
    EXPECT_TRUE(asked.isEmpty());
}

// Having a key is not enough: it must be the pair of the certificate's public key. The certificate
// is issued for company_key, so other_key is turned down.
TEST(StoredCertificate, KeyOfAnotherCertificateIsNotUsable) {
    zarpel::StoredCertificate stored;
    stored.x509 = authority().issue(company("MEZCLA"), company_key());
    stored.key = zarpel::ssl::share(other_key());
    EXPECT_FALSE(stored.hasUsableKey());
    stored.key = zarpel::ssl::share(company_key());
    EXPECT_TRUE(stored.hasUsableKey());
}

}  // namespace
