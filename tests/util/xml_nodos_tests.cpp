// Reading values out of XML answers: the lookup order of the child, what
// counts as text, and the conversions after clean-up.
#include "xml_nodos.h"

#include <QDate>
#include <QDomDocument>
#include <gtest/gtest.h>

using namespace zarpel;

namespace {

// The answers are read both with and without namespace processing.
QDomElement rootOf(QDomDocument& doc, const QString& xml, bool namespaces = true) {
    // An EXPECT, because ASSERT cannot be used in a function that returns a value. When parsing
    // fails the test goes on with a null element.
    EXPECT_TRUE(doc.setContent(xml, namespaces)) << qPrintable(xml);
    return doc.documentElement();
}

// Builds the expected value with the library's own conversion, so that whole days can be compared
// exactly.
TDateTime dia(int y, int m, int d) { return to_tdatetime(QDate(y, m, d)); }

}  // namespace

TEST(XmlNodos, NombreLocal) {
    EXPECT_EQ(nombre_local("ns:NroViaje"), "NroViaje");
    EXPECT_EQ(nombre_local("NroViaje"), "NroViaje");
    // With more than one colon the result is the part between the first and the second, not all
    // that follows the first.
    EXPECT_EQ(nombre_local("a:b:c"), "b");
    EXPECT_EQ(nombre_local(":x"), "x");
}

TEST(XmlNodos, BuscoNodoTakesTheLastMatchIgnoringPrefixAndCase) {
    // Without namespace processing Qt gives the element no local name and its tag name keeps the
    // prefix, so the prefix has to be cut off the text. Both ways must find the same child.
    for (bool namespaces : {true, false}) {
        QDomDocument doc;
        const QDomElement r = rootOf(doc,
                                     "<r xmlns:ns='urn:a'><ns:nroviaje>1</ns:nroviaje><x/>"
                                     "<NROVIAJE>2</NROVIAJE><y/></r>",
                                     namespaces);
        // The search does not stop at the prefixed 1. The <y/> at the end shows that the last
        // match is meant and not the last child.
        EXPECT_EQ(busco_nodo(r, "NroViaje").toElement().text(), "2") << namespaces;
        EXPECT_TRUE(busco_nodo(r, "falta").isNull());
        // A null node is accepted and gives a null node back, so calls can be chained without a
        // check between them.
        EXPECT_TRUE(busco_nodo(QDomNode(), "x").isNull());
    }
}

TEST(XmlNodos, TextoPrefersTheExactChild) {
    QDomDocument doc;
    // Each child holds a different number, so the result tells which step of the lookup found it.
    const QDomElement r = rootOf(doc, "<r><nroviaje>1</nroviaje><NroViaje> 7 </NroViaje><NroViaje>8</NroViaje></r>");
    EXPECT_EQ(doy_texto_nodo(r, "NroViaje"), "7") << "first exact match, trimmed";
    EXPECT_EQ(doy_texto_nodo(r, "NROVIAJE"), "8") << "else the last one by case-blind local name";
}

TEST(XmlNodos, TextoFallsBackToPrefixedChildren) {
    for (bool namespaces : {true, false}) {
        QDomDocument doc;
        const QDomElement r = rootOf(doc,
                                     "<r xmlns:ns='urn:a'><ns:nroviaje>11</ns:nroviaje>"
                                     "<ns:nroviaje>12</ns:nroviaje></r>",
                                     namespaces);
        // No child is called exactly NroViaje, so the case-blind search decides, and it takes the
        // last: 12, not 11.
        EXPECT_EQ(doy_texto_nodo(r, "NroViaje"), "12") << namespaces;
    }
}

TEST(XmlNodos, TextoMatchesTheLocalNameInTheParentsNamespace) {
    QDomDocument doc;
    const QDomElement r = rootOf(doc,
                                 "<d:r xmlns:d='urn:dae' xmlns:o='urn:otro'>"
                                 "<o:Codigo>1</o:Codigo><d:Codigo>2</d:Codigo><d:Codigo>3</d:Codigo></d:r>");
    // The exact step looks in the parent's namespace, urn:dae. It passes over the 1 in urn:otro
    // and takes the first match, 2; the case-blind search further down takes the last, 3.
    EXPECT_EQ(doy_texto_nodo(r, "Codigo"), "2");
    EXPECT_EQ(doy_texto_nodo(r, "o:Codigo"), "") << "in another namespace: step 2 compares local names only";
    EXPECT_EQ(doy_texto_nodo(r, "CODIGO"), "3");
}

TEST(XmlNodos, OnlyPlainTextCounts) {
    QDomDocument doc;
    const QDomElement r = rootOf(doc,
                                 "<r><Hijos><a>1</a></Hijos><Vacio/><Cdata><![CDATA[x]]></Cdata>"
                                 "<Mezcla>a<b/>c</Mezcla><Comentado>1<!--c--></Comentado>"
                                 "<Exacto><a>1</a></Exacto><exacto>9</exacto></r>");
    // The text must be the child's only content. An element or a comment beside it makes the
    // result empty, as with 1<!--c-->, and a CDATA section does not count as text.
    for (const char* name : {"Hijos", "Vacio", "Cdata", "Mezcla", "Comentado", "Falta"})
        EXPECT_EQ(doy_texto_nodo(r, name), "") << name;
    // The exact child settles the lookup even when it yields nothing, so the 9 in <exacto> is not
    // reached.
    EXPECT_EQ(doy_texto_nodo(r, "Exacto"), "") << "an exact child without text does not lead to the search";
    EXPECT_EQ(doy_texto_nodo(QDomNode(), "x"), "");
}

TEST(XmlNodos, Numbers) {
    QDomDocument doc;
    // D is "<3>,5" once parsed. Clean-up takes the angle brackets out, and the "3,5" that is left
    // reads as 3 both as an integer and as a real, because the comma ends the number.
    const QDomElement r = rootOf(doc,
                                 "<r><A> 12ab</A><B>-0x1F</B><C>1.5e2</C><D>&lt;3&gt;,5</D>"
                                 "<E>99999999999</E><F>Bultos</F><ns:g xmlns:ns='urn:x'>4.25</ns:g></r>");
    EXPECT_EQ(doy_entero_nodo(r, "A"), 12);
    EXPECT_EQ(doy_entero_nodo(r, "B"), -31);
    EXPECT_EQ(doy_entero_nodo(r, "D"), 3);
    // 99999999999 fits in 64 bits but not in an int, so it is held at the largest int instead of
    // losing its upper bits.
    EXPECT_EQ(doy_entero_nodo(r, "E"), std::numeric_limits<int>::max());
    EXPECT_EQ(doy_entero_nodo(r, "F"), 0);
    // A missing child gives the same 0 as a child that holds no number; the caller cannot tell
    // them apart by the result.
    EXPECT_EQ(doy_entero_nodo(r, "Falta"), 0);
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "C"), 150.0);
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "A"), 12.0);
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "D"), 3.0);
    // The only candidate is ns:g, so the number readers use the case-blind search as well.
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "G"), 4.25);
    EXPECT_DOUBLE_EQ(doy_real_nodo(r, "Falta"), 0.0);
}

TEST(XmlNodos, Fechas) {
    QDomDocument doc;
    const QDomElement r = rootOf(doc,
                                 "<r><Iso>2023-06-13T10:00:00</Iso><Barras>2023/06/13</Barras>"
                                 "<Compacta>20230613</Compacta><Mala>2023-02-30</Mala><Vacia/></r>");
    const TDateTime junio13 = dia(2023, 6, 13);
    // The time after the day is ignored: the result equals the plain date.
    EXPECT_EQ(doy_fecha_nodo(r, "Iso", "yyyy-MM-dd"), junio13);
    EXPECT_EQ(doy_fecha_nodo(r, "Barras", "yyyy/MM/dd"), junio13);
    EXPECT_EQ(doy_fecha_nodo(r, "Compacta", "yyyyMMdd"), junio13);
    EXPECT_EQ(doy_fecha_nodo(r, "Compacta", "dd/MM/yyyy"), junio13) << "other forms read yyyymmdd";
    EXPECT_EQ(doy_fecha_nodo(r, "Iso", "yyyymmdd"), 0.0) << "separators stay unless the form names them";
    EXPECT_EQ(doy_fecha_nodo(r, "iso", "yyyy-MM-dd"), 0.0) << "no case-blind search for dates";
    // 30 February has the right form but is no date. It gives 0.0, as a missing or empty value
    // does, and does not roll over into March.
    EXPECT_EQ(doy_fecha_nodo(r, "Mala", "yyyy-MM-dd"), 0.0);
    EXPECT_EQ(doy_fecha_nodo(r, "Vacia", "yyyy-MM-dd"), 0.0);
    EXPECT_EQ(doy_fecha_nodo(QDomNode(), "Iso", "yyyy-MM-dd"), 0.0);
}
