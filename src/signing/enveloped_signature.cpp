#include "enveloped_signature.h"

#include "base64_layout.h"
#include "message_document.h"
#include "openssl_ptr.h"
#include "signature_text.h"
#include "signing_error.h"

namespace zarpel {

namespace {

QByteArray sha1(const QByteArray& bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), bytes.size(), digest, &length, EVP_sha1(), nullptr) != 1) {
        throw SigningError("cannot digest the message");
    }
    return QByteArray(reinterpret_cast<const char*>(digest), static_cast<int>(length));
}

}  // namespace

QString sign_enveloped(const QString& xmlText, const SigningKit& signer, KeyInfoContent keyInfo) {
    DocPtr doc = parse_preserving_whitespace(xmlText);
    xmlNode* root = xmlDocGetRootElement(doc.get());
    remove_earlier_signature(root);
    // The enveloped transform takes the Signature out again, so the reference's digest
    // is that of the canonical message without it, and the signed message is that
    // same text with the Signature as the document element's last child.
    QByteArray canonical = canonical_bytes(doc.get());
    const QByteArray children = signed_info_children(sha1(canonical).toBase64());
    const QByteArray value = signer.sign(signed_info_to_sign(root, children)).toBase64();
    const QByteArray laidValue = layout_base64(QString::fromLatin1(value)).toLatin1();
    const int at = root_end_tag_offset(doc.get(), canonical);
    canonical.insert(at, signature_element(root, children, laidValue, signer, keyInfo));
    return QString::fromUtf8(canonical);
}

}  // namespace zarpel
