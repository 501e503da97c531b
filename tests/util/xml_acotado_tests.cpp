// Answers from the network are built into a tree only within the size and depth any
// real answer keeps to; beyond them they are refused with the reason, and no tree is built.
#include "xml_acotado.h"

#include <gtest/gtest.h>

namespace {

QString nested(int depth, const QString& inner = "x") {
    return QString("<a>").repeated(depth) + inner + QString("</a>").repeated(depth);
}

TEST(BoundedXml, ReadsWithinTheLimitsAndRefusesBeyondThemNamingTheSource) {
    const LimitesXml limits{1000, 8};
    struct Case {
        const char* label;
        QString text;
        LecturaXml::Estado estado;
        const char* reason;
    };
    const Case cases[] = {
        {"at the depth limit", nested(8), LecturaXml::Leido, ""},
        {"one level deeper", nested(9), LecturaXml::Excede, "anida elementos a mas de 8 niveles"},
        {"deep but not closed", QString("<a>").repeated(50), LecturaXml::Excede, "mas de 8 niveles"},
        {"at the size limit", "<a>" + QString(993, 'x') + "</a>", LecturaXml::Leido, ""},
        {"one character larger", "<a>" + QString(994, 'x') + "</a>", LecturaXml::Excede, "tiene 1001 caracteres"},
        {"not XML", "<a><b></a>", LecturaXml::NoEsXml, ""},
        {"empty", "", LecturaXml::NoEsXml, ""},
    };
    for (const Case& c : cases) {
        QDomDocument doc;
        const LecturaXml r = leo_xml_acotado(doc, c.text, limits, "La respuesta de prueba");
        EXPECT_EQ(r.estado, c.estado) << c.label;
        if (c.estado == LecturaXml::Excede) {
            EXPECT_TRUE(r.motivo.startsWith("La respuesta de prueba")) << r.motivo.toStdString();
            EXPECT_TRUE(r.motivo.contains(c.reason)) << r.motivo.toStdString();
        }
        if (c.estado != LecturaXml::NoEsXml) {
            EXPECT_EQ(doc.isNull(), c.estado == LecturaXml::Excede) << c.label;
        }
    }
}

// Depth counts elements only: comments, processing instructions and text are no level.
TEST(BoundedXml, CountsTheDepthOfElementsAlone) {
    QDomDocument doc;
    const QString text = "<?xml version=\"1.0\"?><!-- c --><a><?pi x?><b><![CDATA[<c><d><e>]]></b></a>";
    EXPECT_EQ(leo_xml_acotado(doc, text, {1000, 2}, "x").estado, LecturaXml::Leido);
    EXPECT_EQ(leo_xml_acotado(doc, nested(kMaxProfundidadRespuesta), {1 << 20, kMaxProfundidadRespuesta}, "x").estado,
              LecturaXml::Leido);
}

}  // namespace
