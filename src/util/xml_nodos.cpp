#include "xml_nodos.h"

#include "texto.h"

#include <algorithm>
#include <limits>

namespace {

// A document parsed without namespace processing has no local names; the
// prefixed name then tells the local part.
QString localNameOf(const QDomNode& n) {
    const QString local = n.localName();
    return local.isEmpty() ? nombre_local(n.nodeName()) : local;
}

// The first child element in the parent's namespace named exactly `nombre`,
// by its qualified or its local name.
QDomNode hijoExacto(const QDomNode& nodo, const QString& nombre) {
    const QString ns = nodo.namespaceURI();
    for (QDomNode c = nodo.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (!c.isElement()) continue;
        if (!ns.isEmpty() && c.namespaceURI() != ns) continue;
        if (c.nodeName() == nombre || localNameOf(c) == nombre) return c;
    }
    return {};
}

// The text of an element whose only child is a text node (CDATA does not count).
QString textoSolo(const QDomNode& n) {
    if (!n.isElement() || n.childNodes().size() != 1) return {};
    const QDomNode only = n.firstChild();
    return only.nodeType() == QDomNode::TextNode ? only.nodeValue() : QString();
}

// The child's text before trimming: the exact child when there is one, else the last by local name.
QString textoSinRecortar(const QDomNode& nodo, const QString& nombre) {
    if (nodo.isNull()) return {};
    const QDomNode exacto = hijoExacto(nodo, nombre);
    return textoSolo(exacto.isNull() ? busco_nodo(nodo, nombre) : exacto);
}

}  // namespace

QString nombre_local(const QString& nombre) {
    return nombre.contains(QLatin1Char(':')) ? nombre.section(QLatin1Char(':'), 1, 1) : nombre;
}

QDomNode busco_nodo(const QDomNode& nodo, const QString& nombre) {
    QDomNode found;
    if (nodo.isNull()) return found;
    const QString wanted = nombre.toUpper();
    for (QDomNode c = nodo.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (nombre_local(c.nodeName()).toUpper() == wanted) found = c;
    }
    return found;
}

QString doy_texto_nodo(const QDomNode& nodo, const QString& nombre) {
    return zarpel::trim_blanks(textoSinRecortar(nodo, nombre));
}

int doy_entero_nodo(const QDomNode& nodo, const QString& nombre) {
    const qint64 v = zarpel::leading_integer(limpio_texto(textoSinRecortar(nodo, nombre), 0));
    return static_cast<int>(std::clamp<qint64>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

double doy_real_nodo(const QDomNode& nodo, const QString& nombre) {
    return zarpel::leading_real(limpio_texto(textoSinRecortar(nodo, nombre), 0));
}

TDateTime doy_fecha_nodo(const QDomNode& nodo, const QString& nombre, const QString& formato) {
    QString t = nodo.isNull() ? QString() : zarpel::trim_blanks(textoSolo(hijoExacto(nodo, nombre))).left(10);
    if (formato == QLatin1String("yyyy-MM-dd") || formato == QLatin1String("yyyy/MM/dd"))
        t = t.mid(0, 4) + t.mid(5, 2) + t.mid(8, 2);
    return fecha_de_aaaammdd(t);
}
