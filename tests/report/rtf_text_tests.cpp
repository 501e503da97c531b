// What text the reader keeps: characters, escapes, paragraphs and the destinations it leaves out.
#include "rtf_snippets.h"

#include "rtf_reader.h"

#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

// The body is held as bytes because some cases contain raw Windows-1252 characters that are not
// valid UTF-8.
struct TextCase {
    const char* name;
    QByteArray body;
    QString expected;
};

// Makes failure messages show the case name in place of the struct's contents.
std::ostream& operator<<(std::ostream& os, const TextCase& c) { return os << c.name; }

class RtfText : public ::testing::TestWithParam<TextCase> {};

TEST_P(RtfText, KeepsTheTextOfThePage) {
    const auto doc = rt::read_body(GetParam().body);
    EXPECT_EQ(rt::blocks_text(*doc), GetParam().expected);
}

const TextCase kTextCases[] = {
    // Characters
    {"ansi_hex_byte", R"(Espa\'f1a)", u"España"_qs},
    {"ansi_hex_byte_windows_1252_only", R"(\'80 5 \'93x\'94)", u"€ 5 “x”"_qs},
    {"raw_windows_1252_byte", "Jos\xe9", u"José"_qs},
    {"unicode_with_one_fallback", R"(\u8364? 10)", u"€ 10"_qs},
    {"unicode_fallback_hex_byte", R"(a\u241\'f1o)", u"año"_qs},
    {"unicode_negative_value", R"(\u-3913?)", QString(QChar(0xF0B7))},
    {"unicode_surrogate_pair", R"(\u-10179?\u-8704?)", QString::fromUcs4(U"\U0001F600")},
    {"uc2_skips_two_fallbacks", R"({\uc2\u8364\'80\'80x})", u"€x"_qs},
    {"uc0_skips_nothing", R"({\uc0\u8364 x})", u"€x"_qs},
    {"fallback_stops_at_group_end", R"({\u8364}?)", u"€?"_qs},
    {"uc_is_scoped_to_its_group", R"({\uc2 a}\u8364?b)", u"a€b"_qs},
    {"escaped_specials", R"(a\\b\{c\}d)", u"a\\b{c}d"_qs},
    {"nonbreaking_space_and_hyphen", R"(a\~b\_c)", u"a\u00A0b\u2011c"_qs},
    {"named_characters", R"(\lquote x\rquote  \ldblquote y\rdblquote  a\emdash b\endash c\bullet)",
     u"‘x’ “y” a—b–c•"_qs},
    {"tab", R"(a\tab b)", u"a\tb"_qs},
    {"line_break_stays_in_paragraph", R"(a\line b)", u"a\u2028b"_qs},
    {"file_line_breaks_are_not_text", "a\r\nb\nc", u"abc"_qs},
    {"escaped_line_break_is_a_paragraph", "a\\\nb", u"a|b"_qs},
    // Paragraphs
    {"paragraphs", R"(one\par two\par)", u"one|two"_qs},
    {"empty_paragraph_kept", R"(one\par\par two)", u"one||two"_qs},
    {"last_paragraph_without_par", R"(one\par two)", u"one|two"_qs},
    // Left out
    {"starred_unknown_destination", R"(a{\*\unknowndest hidden {nested}}b)", u"ab"_qs},
    {"stylesheet", R"({\stylesheet{\s0\f0 Normal;}{\s1 Heading 1;}}a)", u"a"_qs},
    {"info", R"({\info{\title T}{\author A}{\creatim\yr2024}}a)", u"a"_qs},
    {"picture_in_hex", R"({\pict\wmetafile8\picw10\pich10 0123456789abcdef}a)", u"a"_qs},
    {"picture_in_binary_with_braces", "{\\pict\\pngblip\\bin6 }{\\x}{}a", u"a"_qs},
    {"header_and_footer", R"({\header H}{\footerr F}a)", u"a"_qs},
    {"list_tables", R"({\*\listtable{\list{\listlevel{\leveltext\'01\u-3913 ?;}}}}{\listoverridetable}a)", u"a"_qs},
    {"field_result_without_instruction", R"({\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}})", u"link"_qs},
    {"field_instruction_without_star", R"({\field{\fldinst PAGE}{\fldrslt 1}})", u"1"_qs},
    {"hidden_text", R"(a{\v secret}b)", u"ab"_qs},
    {"unknown_words_ignored", R"(\foo12 a\barbaz b)", u"ab"_qs},
    {"bookmarks", R"({\*\bkmkstart m}a{\*\bkmkend m})", u"a"_qs},
};

// The case name becomes part of the test name, so it must be unique and use just letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RtfText, ::testing::ValuesIn(kTextCases),
                         [](const auto& info) { return std::string(info.param.name); });

// \page also ends the paragraph it stands in. The break is recorded on the block that follows,
// while the one before it keeps the automatic policy.
TEST(RtfReader, PageBreakStartsTheNextParagraphOnANewPage) {
    const auto doc = rt::read_body(R"(one\page two\par)");
    EXPECT_EQ(rt::blocks_text(*doc), "one|two");
    EXPECT_EQ(rt::block_format_of(*doc, "two").pageBreakPolicy(), QTextFormat::PageBreak_AlwaysBefore);
    EXPECT_EQ(rt::block_format_of(*doc, "one").pageBreakPolicy(), QTextFormat::PageBreak_Auto);
}

// The only demand is a document rather than a null pointer; what it contains is left open. The
// inputs cover escapes cut short, a \bin length far beyond the data, a number too large for 32
// bits, negative and descending cell edges, cell and row marks without a table, and font and
// colour numbers that have no entry.
TEST(RtfReader, SurvivesBrokenInput) {
    const QByteArray inputs[] = {
        "",           "{",           "}}}}",          "{\\rtf1",           "{\\rtf1 abc\\'",      "{\\rtf1 abc\\'4",
        "{\\rtf1\\u", "{\\rtf1\\u-", "{\\rtf1\\bin999999999 x", "{\\rtf1{\\fonttbl{\\f0 Arial", "{\\rtf1 a}}}b}",
        "{\\rtf1\\cell\\row\\cell}", "{\\rtf1\\trowd\\cellx-5\\cellx-10 a\\cell\\row}", "{\\rtf1\\fs999999999999 a}",
        "{\\rtf1\\f99 a\\cf99 b\\cb-1 c}",
    };
    for (const QByteArray& input : inputs) {
        const auto doc = zarpel::report::read_rtf(input);
        EXPECT_NE(doc, nullptr) << input.constData();
    }
}

// The first "}" closes the outer group and two more follow; the "b" after them must still be read.
TEST(RtfReader, KeepsTextAfterUnbalancedClosingBraces) {
    const auto doc = zarpel::report::read_rtf("{\\rtf1 a}}}b}");
    EXPECT_EQ(rt::blocks_text(*doc), "ab");
}

// Line breaks and spaces before the opening brace are accepted, but other text before it is not,
// even when RTF follows.
TEST(RtfReader, RecognisesRtfFiles) {
    EXPECT_TRUE(zarpel::report::looks_like_rtf("{\\rtf1\\ansi x}"));
    EXPECT_TRUE(zarpel::report::looks_like_rtf("\r\n  {\\rtf1 x}"));
    EXPECT_FALSE(zarpel::report::looks_like_rtf("%PDF-1.4"));
    EXPECT_FALSE(zarpel::report::looks_like_rtf("plain text {\\rtf1}"));
}

}  // namespace
