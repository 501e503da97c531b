// A template as a word processor leaves it after an edit inside a tag: the review names
// what will not be filled and the filling leaves split spans alone (zarpelctl's check of
// the same templates is among the command-line tests).
#include "voucher_plantilla.h"
#include "voucher_revision.h"
#include "voucher_templates.h"

#include <gtest/gtest.h>

namespace {

using zt::split_carrier;
using zt::split_code;

bool names(const QStringList& problems, const QString& what) {
    return std::any_of(problems.begin(), problems.end(), [&](const QString& p) { return p.contains(what); });
}

TEST(TemplateReview, TheDemoTemplateHasEveryTagWholeWithItsLineAndWidth) {
    const RevisionPlantilla r = reviso_plantilla(zt::demo_voucher().split('\n'));
    EXPECT_TRUE(r.problemas.isEmpty()) << r.problemas.join('\n').toStdString();
    ASSERT_FALSE(r.tags.isEmpty());
    EXPECT_EQ(r.tags.constFirst().nombre, "CODIGO");
    EXPECT_EQ(r.tags.constFirst().linea, 21);
    EXPECT_EQ(r.tags.constFirst().ancho, 8);
    QSet<QString> found;
    for (const TagDePlantilla& t : r.tags) found << t.nombre;
    EXPECT_EQ(found, QSet<QString>(nombres_de_tags().begin(), nombres_de_tags().end()));
    EXPECT_EQ(aviso_de_plantilla("voucherzarpel.rtf", r), "");
}

TEST(TemplateReview, ASplitCodeTagIsTheFirstProblemAndNamesItsLines) {
    const RevisionPlantilla r = reviso_plantilla(split_code().split('\n'));
    ASSERT_GE(r.problemas.size(), 2);
    EXPECT_TRUE(r.problemas.first().contains("[CODIGO]")) << r.problemas.first().toStdString();
    // Named by the tag it would have been, with the lines it spreads over; its closing "]"
    // is part of that one problem.
    EXPECT_TRUE(names(r.problemas, "lineas 21 a 23: el tag [CODIGO] esta partido por el procesador de texto (\"[CODI}{\\loch\")"))
        << r.problemas.join('\n').toStdString();
    EXPECT_FALSE(names(r.problemas, "cierra un tag")) << r.problemas.join('\n').toStdString();
}

TEST(TemplateReview, ASplitCarrierTagIsNamedButTheCodeTagIsWhole) {
    const RevisionPlantilla r = reviso_plantilla(split_carrier().split('\n'));
    EXPECT_FALSE(names(r.problemas, "[CODIGO]"));
    EXPECT_TRUE(names(r.problemas, "el tag [CAMION] esta partido")) << r.problemas.join('\n').toStdString();
    const QString warning = aviso_de_plantilla("/deposito/voucherzarpel.rtf", r);
    EXPECT_TRUE(warning.contains("/deposito/voucherzarpel.rtf"));
    EXPECT_TRUE(warning.contains("[CAMION]")) << warning.toStdString();
    EXPECT_TRUE(warning.contains("--check"));
}

TEST(TemplateReview, NamesEachKindOfLeftover) {
    struct Case {
        const char* line;
        const char* named;
    };
    const Case cases[] = {
        {"[CODIGO] [CAMIO", "\"[CAMIO\" abre un tag que no se cierra"},
        {"[CODIGO] [CAM}{\\b ION]", "el tag [CAMION] esta partido por el procesador de texto (\"[CAM}{\\b ION]\")"},
        {"[CODIGO] [}{\\rtlch\\fcs1 \\af0 CHOFER]", "el tag [CHOFER] esta partido"},
        {"[CODIGO] [CHO}{\\rtlch FER]", "el tag [CHOFER] esta partido"},
        {"[CODIGO] [NO}{\\b ES]", "tiene llaves de grupo RTF"},
        {"[CODIGO] [CAMION\\b0 ]", "tiene palabras de control RTF"},
        {"[CODIGO] [CAMIONES]", "\"[CAMIONES]\" no es un tag del voucher"},
        {"  ]} [CODIGO]", "\"]\" cierra un tag que empieza en otra linea"},
        {"[CODIGO ", "no hay un tag [CODIGO] entero"},
        {"[CO}{DIGO]", "no hay un tag [CODIGO] entero"},
    };
    for (const Case& c : cases) {
        const RevisionPlantilla r = reviso_plantilla({c.line});
        EXPECT_TRUE(names(r.problemas, c.named)) << c.line << "\n" << r.problemas.join('\n').toStdString();
    }
}

TEST(TemplateReview, ASpanHoldingGroupBracesIsLeftAsItStands) {
    VoucherDatos d;
    d.idMovimiento = 45;
    d.camion = "SBA 1234";
    EXPECT_EQ(lleno_linea("{[CAM}{\\b ION]} [CAMION  ]", d), "{[CAM}{\\b ION]} SBA 1234");
    // Without braces the span is an unknown name: blanked, and the groups stay balanced.
    EXPECT_EQ(lleno_linea("{[CAMION\\b0 ]}", d), "{" + QByteArray(12, ' ') + "}");
}

}  // namespace
