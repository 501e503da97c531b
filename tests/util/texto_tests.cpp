// The text helpers, as tables of the cases that tell a right implementation
// from a nearly right one.
#include "codepage.h"
#include "texto.h"

#include <gtest/gtest.h>
#include <limits>

using namespace zarpel;

TEST(Texto, SmallConversions) {
    EXPECT_EQ(bool_a_entero(true), 1);
    EXPECT_EQ(bool_a_entero(false), 0);
    EXPECT_EQ(CompletarConCeros("    12"), "000012");
    // Blanks inside and at the end are replaced too, and the length stays the same: five
    // characters in, five out.
    EXPECT_EQ(CompletarConCeros(" 1 2 "), "01020");
    EXPECT_EQ(CompletarConCeros("\t1"), "\t1") << "only blanks become zeros";
}

TEST(Texto, DoyCampo) {
    struct Case { QString linea; int n; QChar sep; bool recortar; QString expected; };
    // Fields count from 1; number 0 and numbers past the end give an empty text. Quotes are
    // dropped and switch the separator off and on: in a,"b"c",d the third quote opens again, so
    // field 2 runs to the end as "bc,d". The bar separates whatever the separator asked for, even
    // between quotes. Trimming takes tabs as well as blanks.
    const Case cases[] = {
        {"", 1, ',', false, ""},
        {"a,b,c", 2, ',', false, "b"},
        {"a,b,c", 3, ',', false, "c"},
        {"a,b,c", 4, ',', false, ""},
        {"a,b,c", 0, ',', false, ""},
        {"a,,c", 2, ',', false, ""},
        {"x;y", 2, ';', false, "y"},
        {"\"x,y\",z", 1, ',', false, "x,y"},
        {"\"x,y\",z", 2, ',', false, "z"},
        {"a,\"b\"c\",d", 2, ',', false, "bc,d"},
        {"a|b,c", 2, ',', false, "b"},
        {"\"a|b\",c", 2, ',', false, "b"},
        {" a , b ", 2, ',', false, " b "},
        {" a , b ", 2, ',', true, "b"},
        {"k=\t v \t", 2, '=', true, "v"},
    };
    // The number goes into the message because several cases share the same line of text.
    for (const Case& c : cases)
        EXPECT_EQ(doy_campo(c.linea, c.n, c.sep, c.recortar), c.expected) << qPrintable(c.linea) << " #" << c.n;
}

TEST(Texto, LimpioTexto) {
    struct Case { QString texto; int largo; QString expected; };
    // The steps have an order. The ampersand is escaped before the cut, so "Á&" becomes "A&amp;"
    // and then "A&" at length 2; the cut comes before the trimming, so " abc" gives " a" and then
    // "a". A length of 0 means no limit, and a short text is not padded. Some literals are split
    // in two because a letter such as "a" right after a \x escape would be read as one more
    // hexadecimal digit.
    const Case cases[] = {
        {"A&B", 0, "A&amp;B"},
        {"&amp;", 0, "&amp;amp;"},
        {"<b>x</b>", 0, "bx/b"},
        {"ÁÉÍÓÚ áéíóú Ññ", 0, "AEIOU aeiou Nn"},
        {"ÑANDÚ", 0, "NANDU"},
        {from_ansi("Ca\xC3\xB1\xC3\xB3n"), 0, "Canon"},            // cañón read as Windows-1252
        {from_ansi("Mar\xC3\xAD" "a"), 0, "Maria"},                    // í
        {from_ansi("\xC3\x91" "and\xC3\xBA"), 0, "Nand" + from_ansi("A\xBA")},  // Ñ, and ú (not repaired)
        {from_ansi("\xC3\x81rbol"), 0, "Arbol"},                    // Á: Ã then U+0081
        {QString(QChar(0x00C3)), 0, "A"},
        {"a\r\nb\nc\rd", 0, "abcd"},
        {"  12ab \t", 0, "12ab"},
        {"abcdef", 3, "abc"},
        {" abc", 2, "a"},
        {"ab", 5, "ab"},
        {"Á&", 2, "A&"},
        {"", 0, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(limpio_texto(c.texto, c.largo), c.expected) << qPrintable(c.texto);
}

TEST(Texto, CaracteresAEntidades) {
    struct Case { QString texto; QString expected; };
    // The range turned into entities is U+00A0 to U+00FF without U+00AD, plus the dollar sign,
    // which is padded to three digits. U+009F lies just below it, and € and ő lie above it. Markup
    // characters pass unchanged, so this does not replace xml_escape.
    const Case cases[] = {
        {"Año $5", "A&#241;o &#036;5"},
        {"a&b<c>\"'", "a&b<c>\"'"},
        {QString(QChar(0x00A0)), "&#160;"},
        {QString(QChar(0x00A1)), "&#161;"},
        {QString(QChar(0x00FF)), "&#255;"},
        {QString(QChar(0x00AD)), QString(QChar(0x00AD))},
        {QString(QChar(0x009F)), QString(QChar(0x009F))},
        {"€ ő", "€ ő"},
        {"$$", "&#036;&#036;"},
    };
    for (const Case& c : cases) EXPECT_EQ(caracteres_a_entidades(c.texto), c.expected) << qPrintable(c.texto);
}

TEST(Texto, UrlEncode) {
    struct Case { QString texto; QString expected; };
    // A blank becomes a plus sign, so a real plus must become %2B. Other characters are encoded
    // byte by byte from their UTF-8 form, with capital digits: € is three bytes and gives
    // %E2%82%AC.
    const Case cases[] = {
        {"AZaz09!$'()*-.@_", "AZaz09!$'()*-.@_"},
        {"select * from t", "select+*+from+t"},
        {"a+b=c&d", "a%2Bb%3Dc%26d"},
        {"~/\n%", "%7E%2F%0A%25"},
        {"ñ", "%C3%B1"},
        {"€", "%E2%82%AC"},
        {"<x a=\"1\"/>", "%3Cx+a%3D%221%22%2F%3E"},
    };
    for (const Case& c : cases) EXPECT_EQ(url_encode(c.texto), c.expected) << qPrintable(c.texto);
}

TEST(Texto, XmlEscape) {
    EXPECT_EQ(xml_escape("<a href=\"x\">Tom & 'Jerry'</a>"),
              "&lt;a href=&quot;x&quot;&gt;Tom &amp; &apos;Jerry&apos;&lt;/a&gt;");
    // Accents and line breaks are left as they are; only the five characters XML reserves are
    // replaced.
    EXPECT_EQ(xml_escape("Año\nsin cambio"), "Año\nsin cambio");
}

TEST(Texto, LeadingInteger) {
    struct Case { QString texto; qint64 expected; };
    // Reading stops at the first character that does not fit, and no digits at all gives 0. The
    // prefixes $, x and 0x switch to hexadecimal, after a sign too: "-$10" is -16. In "0x1g" the g
    // ends the number at 1. Values too large for 64 bits stop at the limit and do not wrap round.
    const Case cases[] = {
        {"", 0},          {"  42", 42},     {"12ab", 12},    {"-7", -7},     {"+7", 7},
        {"0012", 12},     {"1 2", 1},       {"1.9", 1},      {"abc", 0},     {"- 5", 0},
        {"$1F", 31},      {"x1f", 31},      {"X10", 16},     {"0x1A", 26},   {"0X1a", 26},
        {"-$10", -16},    {"0x", 0},        {"$G", 0},       {"0x1g", 1},    {"09x", 9},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
        {"-99999999999999999999", std::numeric_limits<qint64>::min()},
    };
    for (const Case& c : cases) EXPECT_EQ(leading_integer(c.texto), c.expected) << qPrintable(c.texto);
}

// What an operator types is decimal: the hexadecimal forms of the XML readers are not numbers here.
TEST(Texto, LeadingDecimal) {
    struct Case { QString texto; qint64 expected; };
    // The same texts that are hexadecimal above give 0 here: "0x1A" is read as the 0 before the x,
    // and "$1F" has no leading digit.
    const Case cases[] = {
        {"", 0},      {"  123", 123}, {"12a", 12}, {"-5", -5}, {"+8", 8},   {"abc", 0},
        {"x5", 0},    {"$1F", 0},     {"0x1A", 0}, {"0", 0},   {"- 5", 0},  {" 000123 ", 123},
    };
    for (const Case& c : cases) EXPECT_EQ(leading_decimal(c.texto), c.expected) << qPrintable(c.texto);
}

TEST(Texto, LeadingReal) {
    struct Case { QString texto; double expected; };
    // An exponent without digits is left out, so "1e+" is 1. The decimal sign is the point, so
    // "1,5" stops at 1. Words such as "inf" are not numbers, and "1e400", too large for a double,
    // gives 0 and not infinity.
    const Case cases[] = {
        {"", 0},        {"3.25", 3.25},  {"-1.5e3", -1500}, {"2E-2", 0.02}, {"12ab", 12},
        {".5", 0.5},    {"5.", 5},       {"1e", 1},         {"1e+", 1},     {"abc", 0},
        {".", 0},       {"-", 0},        {"1,5", 1},        {"  7.25kg", 7.25},
        {"inf", 0},     {"nan", 0},      {"0x10", 0},       {"+.25", 0.25}, {"1e400", 0},
    };
    // Compares within a few units of the last place, since values such as 0.02 have no exact
    // binary form.
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leading_real(c.texto), c.expected) << qPrintable(c.texto);
}
