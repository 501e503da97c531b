/*
 * Prepares a message for signing with libxml2: parses the text, drops an earlier signature, writes
 * the canonical bytes and finds where a new signature goes in. The order matters, because
 * root_end_tag_offset counts back from the end of the bytes that canonical_bytes gave for the
 * same, unchanged tree. Failures are thrown as SigningError.
 */
#include "message_document.h"

#include "signing_error.h"

#include <libxml/c14n.h>
#include <libxml/parser.h>

namespace zarpel {

namespace {

using ParserPtr = CPtr<xmlParserCtxt, xmlFreeParserCtxt>;

// Letter case is ignored and the namespace URI is not compared, so any unprefixed element of that
// name matches.
bool is_signature(const xmlNode* node) {
    if (node->type != XML_ELEMENT_NODE || (node->ns && node->ns->prefix)) return false;
    return QString::fromUtf8(reinterpret_cast<const char*>(node->name)).toUpper() == QLatin1String("SIGNATURE");
}

}  // namespace

// The text is already decoded, so a declared encoding must not re-decode it.
DocPtr parse_preserving_whitespace(const QString& xmlText) {
    ParserPtr parser(xmlNewParserCtxt());
    if (!parser) throw SigningError("cannot create the XML parser");
    const QByteArray utf8 = xmlText.toUtf8();
    // XML_PARSE_NOBLANKS is left out, so white space between elements stays in the tree and counts
    // in the digest.
    const int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_IGNORE_ENC;
    DocPtr doc(xmlCtxtReadMemory(parser.get(), utf8.constData(), static_cast<int>(utf8.size()), nullptr,
                                 "UTF-8", options));
    if (!doc) {
        const xmlError* error = xmlCtxtGetLastError(parser.get());
        throw SigningError(std::string("the message is not well-formed XML: ") +
                           (error && error->message ? error->message : "no details"));
    }
    if (!xmlDocGetRootElement(doc.get())) throw SigningError("the message has no document element");
    return doc;
}

void remove_earlier_signature(xmlNode* root) {
    xmlNode* last = nullptr;
    for (xmlNode* child = root->children; child; child = child->next) {
        if (is_signature(child)) last = child;
    }
    if (!last) return;
    // xmlFreeNode does not detach the node; without unlinking first, the tree would keep a
    // dangling pointer.
    xmlUnlinkNode(last);
    xmlFreeNode(last);
}

QByteArray canonical_bytes(xmlDoc* doc) {
    xmlChar* canonical = nullptr;
    const int length = xmlC14NDocDumpMemory(doc, nullptr, XML_C14N_1_0, nullptr, 0, &canonical);
    if (length < 0) throw SigningError("cannot write the canonical form of the message");
    const QByteArray bytes(reinterpret_cast<const char*>(canonical), length);
    xmlFree(canonical);
    return bytes;
}

int root_end_tag_offset(xmlDoc* doc, const QByteArray& canonical) {
    const xmlNode* root = xmlDocGetRootElement(doc);
    int after = 0;
    for (const xmlNode* node = root->next; node; node = node->next) {
        if (node->type != XML_PI_NODE) continue;
        const int content = node->content ? xmlStrlen(node->content) : 0;
        // For an empty root a followed by an instruction p with content x, the canonical form has
        // 15 octets: after is 3 + 1 + 2 + 2 = 8, the end tag takes 4, so at is 3.
        after += 3 + xmlStrlen(node->name) + (content > 0 ? 1 + content : 0) + 2;  // "\n<?" name " " content "?>"
    }
    QByteArray endTag = "</";
    if (root->ns && root->ns->prefix) endTag += reinterpret_cast<const char*>(root->ns->prefix) + QByteArray(":");
    endTag += reinterpret_cast<const char*>(root->name) + QByteArray(">");
    const int at = static_cast<int>(canonical.size()) - after - static_cast<int>(endTag.size());
    // Turns a miscount into an error instead of an insertion at the wrong place.
    if (at < 0 || canonical.mid(at, endTag.size()) != endTag) throw SigningError("cannot find the end of the message");
    return at;
}

}  // namespace zarpel
