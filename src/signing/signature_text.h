#pragma once
// The Signature element of the customs messages written out directly in canonical
// form. Its shape never changes (Canonical XML 1.0, RSA-SHA1, one reference to the whole
// document with the enveloped-signature transform and a SHA-1 digest), so only the
// digest, the signature value, the key info and the namespaces SignedInfo inherits from
// the message vary; writing it as text spares a tree and two canonicalisations.
#include "enveloped_signature.h"

#include <libxml/tree.h>

#include <QByteArray>

namespace zarpel {

// SignedInfo's children for the digest (base64).
QByteArray signed_info_children(const QByteArray& digestBase64);

// SignedInfo as it is signed: the canonical form of the subtree alone, which carries
// the namespaces and xml: attributes it inherits from the message's document element.
QByteArray signed_info_to_sign(xmlNode* root, const QByteArray& children);

// The whole Signature as it stands inside the canonical message, below `root`.
QByteArray signature_element(xmlNode* root, const QByteArray& children, const QByteArray& signatureValue,
                             const SigningKit& signer, KeyInfoContent keyInfo);

}  // namespace zarpel
