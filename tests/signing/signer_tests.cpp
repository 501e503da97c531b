// The signature of the customs messages, judged by the xmlsec1 command: it
// verifies, it breaks when the message changes, and it has the exact form and
// layout the customs side receives.
#include "signing_error.h"
#include "store_fixture.h"
#include "x509_signer.h"
#include "xmlsec1_check.h"
#include "xmlsec_reference_signer.h"

#include <QProcess>
#include <QRegularExpression>

using namespace zt;

namespace {

// Signs trip messages with a certificate loaded from the test's own store and holds the result
// against outside judges: the xmlsec1 command, a reference signature made by xmlsec, and the
// expected text written out here. The fixture puts a company in the store, loads it into
// certificado and assigns that object to firmador, in that order, before each test body. The
// signer follows the object, so a test that loads another name into certificado also changes what
// firmador signs with. Tests that need other KeyInfo contents assign the certificate again with
// different flags.
const QString dsig = "http://www.w3.org/2000/09/xmldsig#";

class Signer : public StoreFixture {
protected:
    void SetUp() override {
        StoreFixture::SetUp();
        // xmlsec1 takes its trusted root as a file path, so the authority's certificate has to be
        // on disk before verify is called.
        caPem = authority().writeCaPem(env.path("ca.pem"));
        addP12("empresa.p12", company("ACME SA"));
        // A failed load is fatal here, and googletest then skips the test body, so no test signs
        // with an empty certificate by accident.
        ASSERT_TRUE(certificado.LoadByCommonName("ACME SA"));
        // The first flag writes X509Certificate into the KeyInfo, the second X509IssuerSerial. The
        // layout test depends on this pair, the certificate alone.
        firmador.AssignX509Certificate(certificado, true, false);
        firmador.SetAddX509Certificate(true);
    }

    // The public key comes from the certificate inside the message, which must chain to caPem. A
    // message that carries only the issuer and serial gives xmlsec1 no key this way and needs its
    // own call.
    VerifyResult verify(const QString& signedText) const {
        return xmlsec1_verify(signedText, {"--trusted-pem", caPem}, env.root());
    }

    QString caPem;
    TX509Certificate certificado;
    TX509Signer firmador;
};

// Finds the first element of that name written without attributes and holding text only. Line
// feeds in the text are kept, and an absent element gives an empty string. The name goes into the
// pattern as it is, so it must hold no regex characters.
QString element_text(const QString& text, const QString& name) {
    const QRegularExpression re("<" + name + ">([^<]*)</" + name + ">");
    return re.match(text).captured(1);
}

TEST_F(Signer, TripMessageSignatureVerifiesAndAnyChangeBreaksIt) {
    const QString signedText = firmador.SignXml(trip_message(2));
    const VerifyResult good = verify(signedText);
    ASSERT_TRUE(good.ok) << good.output.toStdString() << signedText.toStdString();

    // Each entry is one small edit. Canonical XML keeps blanks and line feeds in content, so even
    // a line feed turned into a blank between two elements alters the digest. The last entry
    // alters SignedInfo itself instead of the message.
    const struct {
        const char* what;
        QString from;
        QString to;
    } changes[] = {
        {"a value", "<Ordinal>3</Ordinal>", "<Ordinal>4</Ordinal>"},
        {"a blank inside a value", ">          0.000<", ">         00.000<"},
        {"a line break between elements", "<Objeto>\n<Movimientos>", "<Objeto> <Movimientos>"},
        {"the digest", "<DigestValue>", "<DigestValue>A"},
    };
    for (const auto& change : changes) {
        QString tampered = signedText;
        // If the fragment were missing, indexOf would give -1 and there would be no position to
        // edit, so the loop stops with the name of the change.
        ASSERT_TRUE(tampered.contains(change.from)) << change.what;
        // Only the first occurrence is edited, in a fresh copy each time, so a failed verification
        // is due to that one change.
        tampered.replace(tampered.indexOf(change.from), change.from.size(), change.to);
        EXPECT_FALSE(verify(tampered).ok) << change.what;
    }
}

TEST_F(Signer, SignatureHasTheAgreedFormAndLayout) {
    const QString signedText = firmador.SignXml(trip_message(2));
    // SignatureMethod and SignatureValue begin with the same letters but lie inside the element,
    // so the first match is the opening tag of the signature.
    const int start = signedText.indexOf("<Signature");
    ASSERT_GT(start, 0);
    EXPECT_TRUE(signedText.startsWith("<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">\n<TipoDocumento>"));
    // "<Signature" is 10 characters, so the expected ending continues from start + 10. This pins
    // the signature straight after the line feed that follows Objeto, with nothing added between.
    EXPECT_TRUE(signedText.endsWith("</Actas>\n</Movimiento>\n</Movimientos>\n</Objeto>\n<Signature"
                                    + signedText.mid(start + 10)));

    const QString digest = element_text(signedText, "DigestValue");
    const QString value = element_text(signedText, "SignatureValue");
    const QString certificate = element_text(signedText, "X509Certificate");
    QString skeleton = signedText.mid(start);
    // The three values that depend on key and message become fixed words, so the rest of the
    // signature can be compared character by character.
    skeleton.replace(digest, "DIGEST").replace(value, "VALUE").replace(certificate, "CERT");
    EXPECT_EQ(skeleton,
              "<Signature xmlns=\"" + dsig + "\"><SignedInfo>"
              "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
              "<SignatureMethod Algorithm=\"" + dsig + "rsa-sha1\"></SignatureMethod>"
              "<Reference URI=\"\"><Transforms><Transform Algorithm=\"" + dsig + "enveloped-signature\"></Transform></Transforms>"
              "<DigestMethod Algorithm=\"" + dsig + "sha1\"></DigestMethod><DigestValue>DIGEST</DigestValue></Reference>"
              "</SignedInfo><SignatureValue>VALUE</SignatureValue>"
              "<KeyInfo><X509Data><X509Certificate>CERT</X509Certificate></X509Data></KeyInfo></Signature></DAE>");

    // SHA-1 gives 20 bytes, which base64 writes as 7 groups of 4, 28 characters, on a single line.
    EXPECT_EQ(digest.size(), 28);
    EXPECT_FALSE(digest.contains('\n'));
    // 2048 bits: 344 characters as a line feed and six lines (5 x 64 + 24), each ended by a line feed.
    const QStringList valueLines = value.split('\n');
    // The text starts and ends with a line feed, so the split gives an empty piece at each end
    // around the six lines: 8 pieces.
    ASSERT_EQ(valueLines.size(), 8) << value.toStdString();
    EXPECT_EQ(valueLines.first(), "");
    EXPECT_EQ(valueLines.last(), "");
    for (int i = 1; i <= 5; ++i) EXPECT_EQ(valueLines[i].size(), 64);
    EXPECT_EQ(valueLines[6].size(), 24);
    EXPECT_EQ(QString(value).remove('\n'), QString(value).remove('\n').trimmed());

    const QString der = der_base64(certificado.cert->current->x509.get());
    ASSERT_GT(der.size(), 64);
    QString expectedCert = "\n";
    // Rebuilds the wrapping: a line feed first, then slices of 64, the last one as short as it
    // comes and also ended by a line feed. 130 characters would give lines of 64, 64 and 2.
    for (int at = 0; at < der.size(); at += 64) expectedCert += der.mid(at, 64) + "\n";
    EXPECT_EQ(certificate, expectedCert);
}

TEST_F(Signer, OutputHasNoDeclarationNoOuterBlanksAndKeepsLatinText) {
    const QString message = QString::fromUtf8("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                                              "<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">\r\n"
                                              "<Observacion>Contenedor dañado en la Aduana de Rivera</Observacion>\r\n"
                                              "</DAE>\r\n\r\n");
    const QString signedText = firmador.SignXml(message);
    EXPECT_TRUE(signedText.startsWith("<DAE"));
    EXPECT_TRUE(signedText.endsWith("</DAE>"));
    EXPECT_TRUE(signedText.contains(QString::fromUtf8("dañado")));
    const VerifyResult result = verify(signedText);
    EXPECT_TRUE(result.ok) << result.output.toStdString();
}

TEST_F(Signer, SigningASignedMessageAgainLeavesExactlyOneNewSignature) {
    const QString once = firmador.SignXml(trip_message(2, "Sin novedad"));
    // The old signature has to go before the digest is taken. The enveloped-signature transform
    // leaves out only the signature being checked, so an older one left behind would be digested
    // as content.
    const QString twice = firmador.SignXml(once);
    // The count includes xmlns because "<Signature" alone would also match SignatureMethod and
    // SignatureValue.
    EXPECT_EQ(twice.count("<Signature xmlns"), 1);
    EXPECT_EQ(twice, once);  // RSA PKCS#1 v1.5 signs the same bytes the same way
    EXPECT_TRUE(verify(twice).ok);

    // Signed before with another company's key: the new signature replaces that one.
    addP12("otra.p12", company("OTRA SA"), other_key());
    TX509Certificate otra;
    ASSERT_TRUE(otra.LoadByCommonName("OTRA SA"));
    TX509Signer otroFirmador;
    otroFirmador.AssignX509Certificate(otra, true, false);
    const QString resigned = firmador.SignXml(otroFirmador.SignXml(trip_message(2)));
    EXPECT_EQ(resigned.count("<Signature xmlns"), 1);
    EXPECT_EQ(resigned, firmador.SignXml(trip_message(2)));
}

TEST_F(Signer, OnlyTheLastUnprefixedSignatureChildIsReplaced) {
    // Three lookalikes: one with a prefix, which must stay, and two without, in lower and upper
    // case. The name is matched whatever its case, and of the two only the later one goes.
    const QString message =
        "<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">\n<Dato>1</Dato>\n"
        "<ds:Signature xmlns:ds=\"urn:otra-firma\">ajena</ds:Signature>\n"
        "<signature>primera</signature>\n<SIGNATURE>segunda</SIGNATURE>\n</DAE>";
    const QString signedText = firmador.SignXml(message);
    EXPECT_TRUE(signedText.contains("<ds:Signature xmlns:ds=\"urn:otra-firma\">ajena</ds:Signature>"));
    // The two line feeds are those that stood before and after the removed element; removing it
    // leaves the surrounding text alone.
    EXPECT_TRUE(signedText.contains("<signature>primera</signature>\n\n<Signature xmlns=\"" + dsig + "\">"));
    EXPECT_FALSE(signedText.contains("segunda"));
    EXPECT_TRUE(verify(signedText).ok);
}

TEST_F(Signer, FollowsLaterLoadsIntoTheAssignedCertificate) {
    addP12("otra.p12", company("OTRA SA"), other_key());
    // There is no new AssignX509Certificate after this load: SignXml must use what certificado
    // holds when it is called.
    ASSERT_TRUE(certificado.LoadByCommonName("OTRA SA"));
    const QString signedText = firmador.SignXml(trip_message(1));
    // The message wraps the certificate in lines of 64, so the line feeds come out before the
    // comparison with the unwrapped text.
    EXPECT_EQ(QString(element_text(signedText, "X509Certificate")).remove('\n'), certificado.GetEncodeCert());
    EXPECT_TRUE(verify(signedText).ok);
}

TEST_F(Signer, IssuerSerialCanStandInForTheCertificate) {
    firmador.AssignX509Certificate(certificado, false, true);
    const QString signedText = firmador.SignXml(trip_message(1));
    EXPECT_FALSE(signedText.contains("<X509Certificate>"));
    EXPECT_TRUE(signedText.contains("<X509IssuerSerial><X509IssuerName>"));
    EXPECT_TRUE(signedText.contains("<X509SerialNumber>" + certificado.SerialNumberDec() + "</X509SerialNumber>"));
    // With no certificate in the message, xmlsec1 is handed the public key from this file. That
    // checks the signature itself, not the chain to the authority.
    const QString certPem = env.path("empresa.pem");
    write_pem(certPem, certificado.cert->current->x509.get());
    const VerifyResult result = xmlsec1_verify(signedText, {"--pubkey-cert-pem", certPem}, env.root());
    EXPECT_TRUE(result.ok) << result.output.toStdString();
}

// xmlsec itself leaves X509IssuerSerial empty when the certificate goes too; the
// gate writes both in full, and the pair still verifies.
TEST_F(Signer, CertificateAndIssuerSerialTogetherAreBothWritten) {
    firmador.AssignX509Certificate(certificado, true, true);
    const QString signedText = firmador.SignXml(trip_message(1));
    EXPECT_TRUE(signedText.contains("</X509Certificate><X509IssuerSerial><X509IssuerName>"));
    EXPECT_TRUE(signedText.contains("<X509SerialNumber>" + certificado.SerialNumberDec() + "</X509SerialNumber>"));
    EXPECT_TRUE(verify(signedText).ok);
}

TEST_F(Signer, DocumentIsLeftHoldingTheSignedMessage) {
    QDomDocument xml;
    ASSERT_TRUE(xml.setContent(trip_message(2)));
    // This overload works on the caller's document, which ends up with the signature as the root's
    // last child.
    const QString signedText = firmador.SignXml(xml);
    EXPECT_EQ(xml.documentElement().lastChildElement().tagName(), "Signature");
    // Qt's DOM reports a namespace only for nodes created or parsed with one; an xmlns attribute
    // added by hand would leave this empty.
    EXPECT_EQ(xml.documentElement().lastChildElement().namespaceURI(), dsig);
    EXPECT_TRUE(verify(signedText).ok);
}

// The signer works out the digest and the signature itself; xmlsec's own signature
// context, given the same key, must come to the very same bytes.
TEST_F(Signer, SignedTextIsByteForByteWhatXmlsecSignsWithTheSameKey) {
    // The tag is left open so that each message can add its own attributes before closing it.
    const QString dae = "<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\"";
    // Most entries exercise a rule of canonical XML. For the digest, attributes are sorted, so
    // b="2" a="1" becomes a="1" b="2"; <A/> becomes <A></A>; comments drop out; CR LF is read as a
    // line feed.
    const struct {
        const char* what;
        QString message;
    } messages[] = {
        {"a trip without containers", trip_message(0)},
        {"a trip with three containers and a remark", trip_message(3, QString::fromUtf8("Precinto dañado"))},
        {"a declaration and CR LF", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n" + dae + ">\r\n<A>1</A>\r\n</DAE>\r\n"},
        {"prefixed namespaces and xml:lang on the root",
         dae + " xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" xml:lang=\"es\">\n"
               "<A xsi:nil=\"true\"></A>\n<B b=\"2\" a=\"1\">x &amp; y</B>\n</DAE>"},
        {"a comment and an empty element", dae + ">\n<!-- nota -->\n<A/>\n</DAE>"},
        {"a message signed before", firmador.SignXml(trip_message(1))},
        {"no namespace at all", "<DAE><A>1</A></DAE>"},
        {"a prefixed document element", "<d:DAE xmlns:d=\"urn:dae\" xmlns:z=\"urn:z\"><d:A>1</d:A></d:DAE>"},
        {"processing instructions around it", "<?inicio a?>\n" + dae + ">\n<A>1</A>\n</DAE>\n<?fin b c?>\n<?vacia?><!-- x -->"},
        {"escapes in text and attributes", dae + " xml:space=\"preserve\">\n<A q=\"&lt;&quot;&#x9;\">&gt;&#xD;</A>\n</DAE>"},
    };
    // The pair with both flags set is left out because xmlsec would leave the issuer and serial
    // empty, so there is no reference to match.
    const struct {
        bool certificate;
        bool issuerSerial;
    } keyInfos[] = {{true, false}, {false, true}};
    for (const auto& keyInfo : keyInfos) {
        // The message signed before was built ahead of this loop, with the certificate in its
        // KeyInfo, so the second round also replaces a signature of another form.
        firmador.AssignX509Certificate(certificado, keyInfo.certificate, keyInfo.issuerSerial);
        for (const auto& m : messages) {
            const QString reference = xmlsec_reference_sign(m.message, *certificado.cert->current,
                                                            {keyInfo.certificate, keyInfo.issuerSerial});
            EXPECT_EQ(firmador.SignXml(m.message).toStdString(), reference.toStdString())
                << m.what << " certificate " << keyInfo.certificate << " issuer serial " << keyInfo.issuerSerial;
        }
    }
}

TEST_F(Signer, FailuresReachTheCaller) {
    TX509Signer unassigned;
    EXPECT_THROW(unassigned.SignXml(trip_message(1)), zarpel::SigningError);

    // The malformed and empty texts are tried while certificado still has its private key; after
    // the load of PUBLICO below, signing would fail for that reason instead.
    EXPECT_THROW(firmador.SignXml(QString("<DAE><sin-cerrar></DAE>")), zarpel::SigningError);
    EXPECT_THROW(firmador.SignXml(QString("")), zarpel::SigningError);

    addPem("publico.pem", company("PUBLICO"));
    // The load succeeds with a certificate that has no private key, so the failure only appears
    // when signing.
    ASSERT_TRUE(certificado.LoadByCommonName("PUBLICO"));
    EXPECT_THROW(firmador.SignXml(trip_message(1)), zarpel::SigningError);

    // Assigned but never loaded, unlike the first case, where nothing was assigned.
    TX509Certificate empty;
    TX509Signer withEmpty;
    withEmpty.AssignX509Certificate(empty, true, false);
    EXPECT_THROW(withEmpty.SignXml(trip_message(1)), zarpel::SigningError);
}

}  // namespace

namespace {

TEST_F(Signer, DemoCertificateOfTheScriptsSignsForTheSandbox) {
    QProcess script;
    // Merging the channels puts the script's error output into the message shown when its exit
    // code is not 0.
    script.setProcessChannelMode(QProcess::MergedChannels);
    const QString demoCa = env.path("demo/ca.pem");
    script.start("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", store, demoCa, "Demo Uno SA", "219876543210"});
    ASSERT_TRUE(script.waitForFinished(-1));
    ASSERT_EQ(script.exitCode(), 0) << script.readAll().toStdString();

    TX509Certificate demo;
    ASSERT_TRUE(demo.LoadByCommonName("Demo Uno SA"));
    EXPECT_TRUE(demo.HasPrivateKey());
    EXPECT_EQ(demo.Rut(), "219876543210");
    EXPECT_EQ(demo.Subject().FullName, "Demo Uno SA");
    // The dates count in days, so the difference is the validity left; the margin of one day
    // absorbs the time since the script ran.
    EXPECT_NEAR(demo.ValidTo() - zarpel::now_tdatetime(), 825, 1);
    EXPECT_TRUE(asked.isEmpty());
    firmador.AssignX509Certificate(demo, true, false);
    const VerifyResult result = xmlsec1_verify(firmador.SignXml(trip_message(2)), {"--trusted-pem", demoCa}, env.root());
    EXPECT_TRUE(result.ok) << result.output.toStdString();
    EXPECT_FALSE(verify(firmador.SignXml(trip_message(2))).ok);  // another authority is not trusted
}

}  // namespace
