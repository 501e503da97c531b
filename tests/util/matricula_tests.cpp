// One rule for plates, whoever gives them, and the characters the gate's code page holds.
#include "codepage.h"
#include "matricula.h"

#include <gtest/gtest.h>

namespace {

TEST(Matricula, IsTrimmedUpperCasedAndItsInnerBlanksFolded) {
    const struct {
        const char* dada;
        const char* guardada;
    } casos[] = {
        {"SCD5678", "SCD5678"},   {" SCD5678 ", "SCD5678"}, {"scd5678", "SCD5678"},
        {"sba  1234", "SBA 1234"}, {"\tSBA\t1234\n", "SBA 1234"}, {"   ", ""},
        {"", ""},                  {"stp-2201", "STP-2201"},
    };
    for (const auto& c : casos)
        EXPECT_EQ(zarpel::normalizo_matricula(QString::fromUtf8(c.dada)), QString::fromUtf8(c.guardada)) << c.dada;
    EXPECT_EQ(zarpel::normalizo_matricula(QString(QChar(0x00A0)) + "abc" + QChar(0x00A0) + QChar(0x00A0) + "123"),
              "ABC 123");
}

TEST(CodePage, FindsTheFirstCharacterItCannotHold) {
    EXPECT_EQ(zarpel::fuera_de_ansi("Pérez € ñandú ¿?"), 0);
    EXPECT_EQ(zarpel::fuera_de_ansi("AB" + QString(QChar(0x2260)) + "CD"), 3);
    // A character beyond the basic plane counts as one, as the operator sees it.
    EXPECT_EQ(zarpel::fuera_de_ansi(QString::fromUtf8("\xF0\x9F\x98\x80") + "x" + QChar(0x2260)), 1);
    EXPECT_EQ(zarpel::fuera_de_ansi("x" + QString::fromUtf8("\xF0\x9F\x98\x80")), 2);
}

}  // namespace
