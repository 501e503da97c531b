// Filling the voucher template's tags.
#include "voucher_plantilla.h"

#include <gtest/gtest.h>

namespace {

VoucherDatos sample() {
    VoucherDatos d;
    d.idMovimiento = 45;
    d.ahora = QDateTime(QDate(2026, 12, 14), QTime(9, 5, 7));
    d.llegada = QDateTime(QDate(2026, 12, 13), QTime(22, 1, 0));
    d.documento = "DUA";
    d.idDocumento = 312;
    d.numero = "000123";
    d.ano = 2026;
    d.contenedores = {{"MSCU1234567", QString("PR-881"), 40}};
    d.camion = "SBA 1234";
    d.nombreDespachante = "Despachos Ñandú";
    return d;
}

}  // namespace

TEST(VoucherTags, FillsEachTagByItsRule) {
    const VoucherDatos d = sample();
    struct Case { const char* line; const char* expected; };
    const Case cases[] = {
        {"[CODIGO]", "*000045*"},
        {"[CODIGO  ]", "*00000045*"},
        {"{\\f1 [ codigo ]}", "{\\f1 *00000045*}"},
        {"[Fecha    ] [HORA    ]", "14/12/2026 09:05:07"},
        {"[FECHA]", "14/12/2"},                          // cut to the tag's width
        {"x[NUMERO]y", "x000123y"},                      // the line becomes two characters shorter
        {"[IDDOCUM ]|[ANO ]", "    312|2026"},            // right-aligned in 7 and in 4
        {"[CONTENEDOR1]", "MSCU1234567"},
        {"[CONTENEDOR2]", "             "},               // second container missing: 13 blanks
        {"[CONT1]", "       "},                           // unknown tag: blanks
        {"[TIPOCNT1      ]", "40 pies"},
        {"[XYZ]", "     "},
        {"[NUMERO] y [NUMERO]", "000123 y 000123"},       // the same tag twice
        {"[CAMION][CHOFER]", "SBA 1234        "},
        {"[FLLEGADA  ][HLLEGADA]", "13/12/2026" "22:01:00"},
    };
    for (const Case& c : cases) EXPECT_EQ(lleno_linea(c.line, d), QByteArray(c.expected)) << c.line;
}

TEST(VoucherTags, ValuesAreCutToTheTagAndWrittenInTheTemplateCodePage) {
    VoucherDatos d = sample();
    d.contenedores = {{"ABCDEFGHIJKLMNOPQRSTU", std::nullopt, 20}};
    EXPECT_EQ(lleno_linea("[CONTENEDOR1]", d), "ABCDEFGHIJKLM");
    EXPECT_EQ(lleno_linea("[PRECINTOCNT1]", d), QByteArray(14, ' '));
    EXPECT_EQ(lleno_linea("[NOMBREDESP               ]", d), "Despachos \xd1" "and\xfa");
    // Bytes outside the tags stay exactly as they were, \'xx escapes and high bytes included.
    EXPECT_EQ(lleno_linea("\\'f1\xe9 [ANO]", d), "\\'f1\xe9 2026");
    // RTF syntax inside a value prints as text; the width counts the value, not its escapes.
    d.camion = "A{b}\\c de mas";
    EXPECT_EQ(lleno_linea("{[CAMION]}", d), "{A\\{b\\}\\\\c d}");
}

TEST(VoucherTags, BrokenBracketsAndBracketValuesEnd) {
    VoucherDatos d = sample();
    d.numero = "[ANO]";
    struct Case { const char* line; const char* expected; };
    const Case cases[] = {
        {"abc [sin cierre", "abc [sin cierre"},
        {"a ] b [ANO]", "a ] b 2026"},
        {"[NUMERO]", "[ANO]"},             // an inserted value is not searched again
        {"[ANO] [", "2026 ["},
        {"[a[b]", "     "},                // the first "]" closes the tag
    };
    for (const Case& c : cases) EXPECT_EQ(lleno_linea(c.line, d), QByteArray(c.expected)) << c.line;
}

TEST(VoucherTags, ListsTheTagsOfATemplate) {
    const QSet<QString> tags = tags_de_plantilla({"x [ chofer ] [Camion]", "[EMPRESATRANSP] [", "]"});
    EXPECT_EQ(tags, (QSet<QString>{"CHOFER", "CAMION", "EMPRESATRANSP"}));
}
