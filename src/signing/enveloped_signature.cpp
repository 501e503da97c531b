/*
 * Signs an XML document by working on one parsed tree: parse, drop the earlier signature, append
 * an empty template, let xmlsec fill it in, then wrap the base64 texts and write the canonical
 * form. The template must sit in the tree before signing, and wrapping may follow only because it
 * stays outside SignedInfo and within the Signature that the digest leaves out. Failures go
 * through fail, which adds the queued xmlsec errors to a SigningError, while smart pointers
 * release the tree, key and context.
 */
#include "enveloped_signature.h"

#include "base64_layout.h"
#include "c_ptr.h"
#include "openssl_ptr.h"
#include "signing_error.h"
#include "xmlsec_runtime.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <xmlsec/crypto.h>
#include <xmlsec/openssl/evp.h>
#include <xmlsec/openssl/x509.h>
#include <xmlsec/templates.h>
#include <xmlsec/xmldsig.h>
#include <xmlsec/xmltree.h>

namespace zarpel {

namespace {

using DocPtr = CPtr<xmlDoc, xmlFreeDoc>;
using ParserPtr = CPtr<xmlParserCtxt, xmlFreeParserCtxt>;
using DSigCtxPtr = CPtr<xmlSecDSigCtx, xmlSecDSigCtxDestroy>;
using KeyPtr = CPtr<xmlSecKey, xmlSecKeyDestroy>;

[[noreturn]] void fail(const std::string& what) {
    const std::string engine = take_xmlsec_errors();
    throw SigningError(engine.empty() ? what : what + " (" + engine + ")");
}

// Keeps every line break and indentation of the message as text nodes; the
// text is already decoded, so a declared encoding must not re-decode it.
DocPtr parse_preserving_whitespace(const QString& xmlText) {
    ParserPtr parser(xmlNewParserCtxt());
    if (!parser) fail("cannot create the XML parser");
    const QByteArray utf8 = xmlText.toUtf8();
    // NOERROR and NOWARNING stop libxml2 from printing; the last error is still recorded and used
    // below.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    DocPtr doc(xmlCtxtReadMemory(parser.get(), utf8.constData(), static_cast<int>(utf8.size()), nullptr,
                                 "UTF-8", options));
    if (!doc) {
        const xmlError* error = xmlCtxtGetLastError(parser.get());
        fail(std::string("the message is not well-formed XML: ") +
             (error && error->message ? error->message : "no details"));
    }
    if (!xmlDocGetRootElement(doc.get())) fail("the message has no document element");
    return doc;
}

QString node_name(const xmlNode* node) {
    QString name = QString::fromUtf8(reinterpret_cast<const char*>(node->name));
    if (node->ns && node->ns->prefix) name = QString::fromUtf8(reinterpret_cast<const char*>(node->ns->prefix)) + ':' + name;
    return name;
}

// A message signed before carries its Signature as a child of the document
// element; a prefixed one (ds:Signature) belongs to someone else and stays.
void remove_earlier_signature(xmlNode* root) {
    xmlNode* last = nullptr;
    for (xmlNode* child = root->children; child; child = child->next) {
        // node_name includes the prefix, so ds:Signature compares as DS:SIGNATURE and does not
        // match; the upper-casing accepts any letter case.
        if (child->type == XML_ELEMENT_NODE && node_name(child).toUpper() == QLatin1String("SIGNATURE")) last = child;
    }
    if (!last) return;
    xmlUnlinkNode(last);
    xmlFreeNode(last);
}

void remove_whitespace_text(xmlNode* node) {
    xmlNode* child = node->children;
    while (child) {
        // Fetched first, because child may be freed below.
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

xmlNode* append_signature_template(xmlDoc* doc, KeyInfoContent keyInfo) {
    xmlNode* signature = xmlSecTmplSignatureCreate(doc, xmlSecTransformInclC14NId, xmlSecTransformRsaSha1Id, nullptr);
    if (!signature) fail("cannot create the signature template");
    xmlAddChild(xmlDocGetRootElement(doc), signature);
    // The empty URI refers to the whole document, and the enveloped transform takes this Signature
    // out of the digest; without it, filling in the values would break the digest just computed.
    xmlNode* reference =
        xmlSecTmplSignatureAddReference(signature, xmlSecTransformSha1Id, nullptr, BAD_CAST "", nullptr);
    if (!reference || !xmlSecTmplReferenceAddTransform(reference, xmlSecTransformEnvelopedId)) {
        fail("cannot create the signature reference");
    }
    xmlNode* x509Data = xmlSecTmplKeyInfoAddX509Data(xmlSecTmplSignatureEnsureKeyInfo(signature, nullptr));
    if (!x509Data) fail("cannot create the signature key info");
    // These add empty elements, which xmlsec fills from the key's certificates when signing.
    if (keyInfo.includeCertificate && !xmlSecTmplX509DataAddCertificate(x509Data)) fail("cannot add X509Certificate");
    if (keyInfo.includeIssuerSerial && !xmlSecTmplX509DataAddIssuerSerial(x509Data)) fail("cannot add X509IssuerSerial");
    // What is signed is SignedInfo exactly as written, so it is written without layout.
    remove_whitespace_text(signature);
    return signature;
}

KeyPtr signing_key(const StoredCertificate& signer) {
    if (!signer.x509 || !signer.key) fail("the certificate has no private key to sign with");
    EVP_PKEY* key = signer.key.get();
    // The adopt call takes over one reference on success. The extra one keeps the signer's key
    // alive when the xmlsec key is destroyed, and is given back by hand when adoption fails.
    EVP_PKEY_up_ref(key);
    xmlSecKeyDataPtr keyValue = xmlSecOpenSSLEvpKeyAdopt(key);
    if (!keyValue) {
        EVP_PKEY_free(key);
        fail("the private key cannot be used for signing");
    }
    KeyPtr result(xmlSecKeyCreate());
    if (!result || xmlSecKeySetValue(result.get(), keyValue) < 0) {
        // Until the value is set, keyValue still belongs to this function.
        xmlSecKeyDataDestroy(keyValue);
        fail("cannot create the signing key");
    }
    xmlSecKeyDataPtr certificates = xmlSecKeyEnsureData(result.get(), xmlSecOpenSSLKeyDataX509Id);
    X509* keyCert = signer.x509.get();
    // Each of the two adoptions takes over a reference of its own, so the certificate is counted
    // up twice.
    X509_up_ref(keyCert);
    if (!certificates || xmlSecOpenSSLKeyDataX509AdoptKeyCert(certificates, keyCert) < 0) {
        X509_free(keyCert);
        fail("cannot attach the certificate to the key");
    }
    // The certificates written into KeyInfo are the data's list, not its key certificate.
    X509* listed = signer.x509.get();
    X509_up_ref(listed);
    if (xmlSecOpenSSLKeyDataX509AdoptCert(certificates, listed) < 0) {
        X509_free(listed);
        fail("cannot attach the certificate to the key info");
    }
    return result;
}

void sign_template(xmlNode* signature, KeyPtr key) {
    DSigCtxPtr context(xmlSecDSigCtxCreate(nullptr));
    if (!context) fail("cannot create the signature context");
    // The context destroys signKey with itself, so the smart pointer has to let go or the key
    // would be freed twice.
    context->signKey = key.release();
    // Restricts signing to references with an empty URI, the kind the template holds.
    context->enabledReferenceUris = xmlSecTransformUriTypeEmpty;
    if (xmlSecDSigCtxSign(context.get(), signature) < 0) fail("the XML signature failed");
}

void lay_out_base64_text(xmlNode* element) {
    xmlChar* content = xmlNodeGetContent(element);
    const QString laid = layout_base64(QString::fromUtf8(reinterpret_cast<const char*>(content)));
    xmlFree(content);
    // Base64 is plain ASCII, so Latin-1 loses nothing; the temporary array lives until the call
    // ends.
    xmlNodeSetContent(element, BAD_CAST laid.toLatin1().constData());
}

// Descends until it meets the named element and does not look inside it.
void lay_out_base64_descendants(xmlNode* node, const xmlChar* name) {
    for (xmlNode* child = node->children; child; child = child->next) {
        if (child->type != XML_ELEMENT_NODE) continue;
        if (xmlSecCheckNodeName(child, name, xmlSecDSigNs)) lay_out_base64_text(child);
        else lay_out_base64_descendants(child, name);
    }
}

// Outside SignedInfo the layout does not touch what was signed.
void lay_out_unsigned_parts(xmlNode* signature) {
    xmlNode* keyInfo = xmlSecFindChild(signature, xmlSecNodeKeyInfo, xmlSecDSigNs);
    if (keyInfo) {
        // Blank text between the elements goes, while the certificate text is not blank and
        // survives to be wrapped.
        remove_whitespace_text(keyInfo);
        lay_out_base64_descendants(keyInfo, xmlSecNodeX509Certificate);
    }
    xmlNode* value = xmlSecFindChild(signature, xmlSecNodeSignatureValue, xmlSecDSigNs);
    if (value) lay_out_base64_text(value);
}

QString canonical_text(xmlDoc* doc) {
    xmlChar* canonical = nullptr;
    // The null node set means the whole document, and the 0 leaves XML comments out.
    const int length = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
    if (length < 0) fail("cannot write the canonical form of the signed message");
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(canonical), length);
    xmlFree(canonical);
    return text;
}

QString without_declaration(const QString& text) {
    const QString trimmed = text.trimmed();
    // The character at index 5 is tested so that an xml-stylesheet instruction is not taken for
    // the declaration; the size check comes first to keep the index in range.
    const bool declared = trimmed.startsWith(QLatin1String("<?xml")) && trimmed.size() > 5 &&
                          (trimmed[5].isSpace() || trimmed[5] == '?');
    const int end = trimmed.indexOf(QLatin1String("?>"));
    if (!declared || end < 0) return trimmed;
    return trimmed.mid(end + 2).trimmed();
}

}  // namespace

QString sign_enveloped(const QString& xmlText, const StoredCertificate& signer, KeyInfoContent keyInfo) {
    ensure_xmlsec_started();
    // Empties the error queue left by earlier work, so that a failure below does not report old
    // causes.
    take_xmlsec_errors();
    DocPtr doc = parse_preserving_whitespace(xmlText);
    // The enveloped transform excludes just the Signature being made, so an old one left in place
    // would be digested as content.
    remove_earlier_signature(xmlDocGetRootElement(doc.get()));
    KeyPtr key = signing_key(signer);
    xmlNode* signature = append_signature_template(doc.get(), keyInfo);
    sign_template(signature, std::move(key));
    lay_out_unsigned_parts(signature);
    return without_declaration(canonical_text(doc.get()));
}

}  // namespace zarpel
