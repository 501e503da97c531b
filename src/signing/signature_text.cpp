/*
 * Writes the Signature directly as canonical bytes. The same children are used twice, by
 * signed_info_to_sign for the bytes to sign and by signature_element for the message, and must be
 * identical in both. Only the SignedInfo start tag differs: signed alone, it spells out the
 * inherited namespaces and xml: attributes, while inside the message its ancestors already carry
 * them.
 */
#include "signature_text.h"

#include <QList>

#include <algorithm>

namespace zarpel {

namespace {

// Also the stem of the algorithm names, which are appended directly, so the final # must stay.
const QByteArray dsig = QByteArrayLiteral("http://www.w3.org/2000/09/xmldsig#");

QByteArray bytes(const xmlChar* text) { return QByteArray(reinterpret_cast<const char*>(text)); }

// Canonical XML's escapes for text and for attribute values.
QByteArray escaped_text(const QByteArray& text) {
    // Works byte by byte on UTF-8: the bytes of a non-ASCII character never equal an ASCII one, so
    // they pass unchanged.
    QByteArray out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '\r') out += "&#xD;";
        else out += c;
    }
    return out;
}

// Tabs and line breaks are escaped because a parser would turn them into spaces in an attribute
// value; the greater-than sign stays as it is.
QByteArray escaped_attribute(const QByteArray& value) {
    QByteArray out;
    out.reserve(value.size());
    for (char c : value) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '"') out += "&quot;";
        else if (c == '\t') out += "&#x9;";
        else if (c == '\n') out += "&#xA;";
        else if (c == '\r') out += "&#xD;";
        else out += c;
    }
    return out;
}

// The prefixed namespaces in scope at the document element, sorted by prefix as
// canonical XML orders them; the default one is SignedInfo's own (dsig).
QByteArray inherited_namespaces(xmlNode* root) {
    QList<QPair<QByteArray, QByteArray>> prefixed;
    // Null when no namespace is in scope. Only the array is freed below: its entries belong to the
    // document.
    xmlNs** list = xmlGetNsList(root->doc, root);
    for (xmlNs** ns = list; ns && *ns; ++ns) {
        if ((*ns)->prefix) prefixed.append({bytes((*ns)->prefix), bytes((*ns)->href)});
    }
    xmlFree(list);
    std::sort(prefixed.begin(), prefixed.end());
    QByteArray out;
    for (const auto& [prefix, href] : prefixed) out += " xmlns:" + prefix + "=\"" + escaped_attribute(href) + '"';
    return out;
}

// The xml: attributes (xml:lang, xml:space...) SignedInfo inherits, sorted by name.
QByteArray inherited_xml_attributes(xmlNode* root) {
    QList<QPair<QByteArray, QByteArray>> inherited;
    for (xmlAttr* attr = root->properties; attr; attr = attr->next) {
        if (!attr->ns || !xmlStrEqual(attr->ns->href, XML_XML_NAMESPACE)) continue;
        xmlChar* value = xmlNodeListGetString(root->doc, attr->children, 1);
        inherited.append({bytes(attr->name), value ? bytes(value) : QByteArray()});
        xmlFree(value);
    }
    // With xml:space and xml:lang on the root, xml:lang comes out first.
    std::sort(inherited.begin(), inherited.end());
    QByteArray out;
    for (const auto& [name, value] : inherited) out += " xml:" + name + "=\"" + escaped_attribute(value) + '"';
    return out;
}

// The document element's default namespace; the Signature declares dsig unless it is that.
bool root_default_is_dsig(xmlNode* root) {
    // A null prefix asks for the default namespace. When that is dsig already, canonical form does
    // not repeat the declaration.
    const xmlNs* ns = xmlSearchNs(root->doc, root, nullptr);
    return ns && ns->href && dsig == bytes(ns->href);
}

QByteArray key_info(const SigningKit& signer, KeyInfoContent keyInfo) {
    QByteArray out = "<KeyInfo><X509Data>";
    if (keyInfo.includeCertificate) out += "<X509Certificate>" + signer.certificateBase64() + "</X509Certificate>";
    if (keyInfo.includeIssuerSerial) {
        // Only the issuer name is escaped; the certificate and serial number go in as they come,
        // so they must hold no markup characters.
        out += "<X509IssuerSerial><X509IssuerName>" + escaped_text(signer.issuerName()) +
               "</X509IssuerName><X509SerialNumber>" + signer.serialNumber() + "</X509SerialNumber></X509IssuerSerial>";
    }
    return out + "</X509Data></KeyInfo>";
}

}  // namespace

QByteArray signed_info_children(const QByteArray& digestBase64) {
    // Canonical form writes empty elements as a start and an end tag. The digest needs no
    // escaping, as base64 has no such character.
    return "<CanonicalizationMethod Algorithm=\"http://www.w3.org/TR/2001/REC-xml-c14n-20010315\"></CanonicalizationMethod>"
           "<SignatureMethod Algorithm=\"" + dsig + "rsa-sha1\"></SignatureMethod>"
           "<Reference URI=\"\"><Transforms><Transform Algorithm=\"" + dsig + "enveloped-signature\"></Transform></Transforms>"
           "<DigestMethod Algorithm=\"" + dsig + "sha1\"></DigestMethod><DigestValue>" + digestBase64 +
           "</DigestValue></Reference>";
}

QByteArray signed_info_to_sign(xmlNode* root, const QByteArray& children) {
    // Canonical order within the tag: default namespace, prefixed ones, then attributes.
    return "<SignedInfo xmlns=\"" + dsig + '"' + inherited_namespaces(root) + inherited_xml_attributes(root) + '>' +
           children + "</SignedInfo>";
}

QByteArray signature_element(xmlNode* root, const QByteArray& children, const QByteArray& signatureValue,
                             const SigningKit& signer, KeyInfoContent keyInfo) {
    // Line feeds in signatureValue stay as they are, since canonical text does not escape them.
    const QByteArray start = root_default_is_dsig(root) ? "<Signature>" : "<Signature xmlns=\"" + dsig + "\">";
    return start + "<SignedInfo>" + children + "</SignedInfo><SignatureValue>" + signatureValue + "</SignatureValue>" +
           key_info(signer, keyInfo) + "</Signature>";
}

}  // namespace zarpel
