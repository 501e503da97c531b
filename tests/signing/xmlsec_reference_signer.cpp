/*
 * Signs an XML text with xmlsec's own signature context and returns the whole document in
 * canonical form. The text is parsed, an earlier signature is removed, a template is added as the
 * root's last child, and xmlsec fills in the digest, signature value and key data. Only then are
 * the certificates and the signature value laid out as base64 text. That does not upset the
 * signature, because SignedInfo stays as signed and the enveloped transform keeps the Signature
 * element out of the digest.
 */
#include "xmlsec_reference_signer.h"

#include "base64_layout.h"
#include "openssl_ptr.h"
#include "message_document.h"
#include "xmlsec_runtime.h"

#include <libxml/c14n.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

namespace zt {

namespace {

using namespace zarpel;
using DSigCtxPtr = CPtr<xmlSecDSigCtx, xmlSecDSigCtxDestroy>;
using KeyPtr = CPtr<xmlSecKey, xmlSecKeyDestroy>;

void remove_whitespace_text(xmlNode* node) {
    xmlNode* child = node->children;
    while (child) {
        // Read before the child may be freed, since its next pointer goes with it.
        xmlNode* next = child->next;
        if (child->type == XML_TEXT_NODE && xmlIsBlankNode(child)) {
            xmlUnlinkNode(child);
            xmlFreeNode(child);
        } else if (child->type == XML_ELEMENT_NODE) {
            remove_whitespace_text(child);
        }
        child = next;
    }
}

xmlNode* append_signature_template(xmlDoc* doc, zarpel::KeyInfoContent keyInfo) {
    xmlNode* signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!signature) throw_signing_error("cannot create the signature template");
    xmlAddChild(xmlDocGetRootElement(doc), signature);
    // The empty URI refers to the whole document; the enveloped transform then leaves out the
    // Signature element, which cannot be part of a digest it has to contain.
    xmlNode* reference =
        xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    if (!reference || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId)) {
        throw_signing_error("cannot create the signature reference");
    }
    xmlNode* x509Data = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr));
    if (!x509Data) throw_signing_error("cannot create the signature key info");
    if (keyInfo.includeCertificate && !xmlSecTmplX509DataAddCertificate(x509Data)) throw_signing_error("cannot add X509Certificate");
    if (keyInfo.includeIssuerSerial && !xmlSecTmplX509DataAddIssuerSerial(x509Data)) throw_signing_error("cannot add X509IssuerSerial");
    // What is signed is SignedInfo exactly as written, so it is written without layout.
    remove_whitespace_text(signature);
    return signature;
}

KeyPtr signing_key(const StoredCertificate& signer) {
    EVP_PKEY* key = signer.key.get();
    // The adopt call takes over one reference, so one is added first and the signer keeps its own.
    EVP_PKEY_up_ref(key);
    xmlSecKeyDataPtr keyValue = xmlSecOpenSSLEvpKeyAdopt(key);
    KeyPtr result(xmlSecKeyCreate());
    if (!keyValue || !result || xmlSecKeySetValue(result.get(), keyValue) < 0) throw_signing_error("reference key");
    xmlSecKeyDataPtr certificates = xmlSecKeyEnsureData(result.get(), xmlSecOpenSSLKeyDataX509Id);
    X509* keyCert = signer.x509.get();
    // Two references, one for each adopt call below: the certificate goes in once as the key's own
    // and once in the certificate list.
    X509_up_ref(keyCert);
    X509_up_ref(keyCert);
    if (!certificates || xmlSecOpenSSLKeyDataX509AdoptKeyCert(certificates, keyCert) < 0 ||
        xmlSecOpenSSLKeyDataX509AdoptCert(certificates, keyCert) < 0) {
        throw_signing_error("reference certificate");
    }
    return result;
}

void lay_out_base64_text(xmlNode* element) {
    xmlChar* content = xmlNodeGetContent(element);
    const QString laid = layout_base64(QString::fromUtf8(reinterpret_cast<const char*>(content)));
    xmlFree(content);
    // Base64 is plain ASCII, so Latin-1 loses nothing.
    xmlNodeSetContent(element, BAD_CAST laid.toLatin1().constData());
}

// Goes down until it meets an X509Certificate; other elements, such as an issuer's serial number,
// keep their text.
void lay_out_certificates(xmlNode* node) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (xmlSecCheckNodeName(child, xmlSecNodeX509Certificate, xmlSecDSigNs)) lay_out_base64_text(child);
        else lay_out_certificates(child);
    }
}

}  // namespace

QString xmlsec_reference_sign(const QString& xmlText, const StoredCertificate& signer, KeyInfoContent keyInfo) {
    ensure_xmlsec_started();
    DocPtr doc = parse_preserving_whitespace(xmlText);
    remove_earlier_signature(xmlDocGetRootElement(doc.get()));
    xmlNode* signature = append_signature_template(doc.get(), keyInfo);
    DSigCtxPtr context(xmlSecDSigCtxCreate(nullptr));
    // Released because the context destroys its signKey along with itself.
    context->signKey = signing_key(signer).release();
    // Accepts only references with an empty URI, the one kind the template makes.
    context->enabledReferenceUris = xmlSecTransformUriTypeEmpty;
    if (xmlSecDSigCtxSign(context.get(), signature) < 0) throw_signing_error("reference signature");
    // KeyInfo and SignatureValue get their contents during signing, so the layout has to wait
    // until here.
    xmlNode* keyInfoNode = xmlSecFindChild(signature, xmlSecNodeKeyInfo, xmlSecDSigNs);
    remove_whitespace_text(keyInfoNode);
    lay_out_certificates(keyInfoNode);
    lay_out_base64_text(xmlSecFindChild(signature, xmlSecNodeSignatureValue, xmlSecDSigNs));
    xmlChar* canonical = nullptr;
    // A null node set means the whole document, and the 0 leaves comments out.
    const int length = xmlC14NDocDumpMemory(doc.get(), nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(canonical), length);
    xmlFree(canonical);
    return text;
}

}  // namespace zt
