// How the reader formats characters and paragraphs.
#include "layout_units.h"
#include "rtf_reader.h"
#include "rtf_snippets.h"

#include <QTextBlockFormat>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using zarpel::report::twips_to_px;

// The two spaces after \b0 are deliberate: the first ends the control word and the second is text.
// Bold ends once by closing its group and once by \b0, so both ways back to normal weight are
// covered.
TEST(RtfCharacterFormat, BoldRunsStartAndEnd) {
    const auto doc = rt::read_body(R"(plain {\b bold} after \b on\b0  off)");
    EXPECT_EQ(rt::format_of(*doc, "plain").fontWeight(), QFont::Normal);
    EXPECT_EQ(rt::format_of(*doc, "bold").fontWeight(), QFont::Bold);
    EXPECT_EQ(rt::format_of(*doc, "after").fontWeight(), QFont::Normal);
    EXPECT_EQ(rt::format_of(*doc, "on").fontWeight(), QFont::Bold);
    EXPECT_EQ(rt::format_of(*doc, "off").fontWeight(), QFont::Normal);
}

// Each style sits in its own group, so closing the brace must undo it before the next word. The
// lookups take the first match in the text, so a word added here must not also occur inside an
// earlier one.
TEST(RtfCharacterFormat, StylesSizesFontsAndColours) {
    const auto doc = rt::read_body(
        R"({\i ital} {\ul under\ulnone  none} {\strike gone} {\fs32 big} {\f1 mono} {\cf1 red} {\super up} norm)");
    EXPECT_TRUE(rt::format_of(*doc, "ital").fontItalic());
    EXPECT_EQ(rt::format_of(*doc, "under").underlineStyle(), QTextCharFormat::SingleUnderline);
    EXPECT_EQ(rt::format_of(*doc, "none").underlineStyle(), QTextCharFormat::NoUnderline);
    EXPECT_TRUE(rt::format_of(*doc, "gone").fontStrikeOut());
    // \fs counts half-points, so \fs32 gives 32 / 2 = 16 points.
    EXPECT_DOUBLE_EQ(rt::format_of(*doc, "big").fontPointSize(), 16.0);
    EXPECT_EQ(rt::format_of(*doc, "mono").fontFamilies().toStringList(), QStringList{"Courier New"});
    // The colour table opens with an empty entry at index 0, which makes \cf1 the red one.
    EXPECT_EQ(rt::format_of(*doc, "red").foreground().color(), QColor(255, 0, 0));
    EXPECT_EQ(rt::format_of(*doc, "up").verticalAlignment(), QTextCharFormat::AlignSuperScript);

    // After all the groups have closed nothing may linger. The foreground must be unset, not
    // merely black, hence the check on the property itself.
    const QTextCharFormat norm = rt::format_of(*doc, "norm");
    EXPECT_FALSE(norm.fontItalic());
    EXPECT_DOUBLE_EQ(norm.fontPointSize(), 12.0);  // RTF's default size
    EXPECT_EQ(norm.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_FALSE(norm.hasProperty(QTextFormat::ForegroundBrush));
}

// \plain has to undo three changes at once: \f1 goes back to the \deff0 font, bold goes off, and
// the 20 points of \fs40 return to 12.
TEST(RtfCharacterFormat, PlainResetsToTheDefaultFont) {
    const auto doc = rt::read_body(R"(\f1\b\fs40 styled \plain reset)");
    const QTextCharFormat reset = rt::format_of(*doc, "reset");
    EXPECT_EQ(reset.fontFamilies().toStringList(), QStringList{"Arial"});
    EXPECT_EQ(reset.fontWeight(), QFont::Normal);
    EXPECT_DOUBLE_EQ(reset.fontPointSize(), 12.0);
}

// Calls read_rtf directly because read_body brings a fixed font table. The name runs up to the
// semicolon with \'e9 decoded to é, and the nested \falt group must not add "Other" to it. The
// second entry has no family word and must still be read.
TEST(RtfCharacterFormat, FontNamesInTheTableMayUseEscapes) {
    const auto doc = zarpel::report::read_rtf(
        R"({\rtf1{\fonttbl{\f0\fnil Caf\'e9 Sans{\*\falt Other};}{\f1 Second}}\f0 a\f1  b})");
    EXPECT_EQ(rt::format_of(*doc, "a").fontFamilies().toStringList(), QStringList{u"Café Sans"_qs});
    EXPECT_EQ(rt::format_of(*doc, "b").fontFamilies().toStringList(), QStringList{"Second"});
}

struct AlignmentCase {
    const char* word;
    Qt::Alignment alignment;
};

// Alignment carries over from one \par to the next until another word replaces it; the last
// paragraph is left aligned only because \pard resets it. The mask drops the vertical bits before
// comparing.
TEST(RtfParagraphFormat, AlignmentsAndPardReset) {
    const auto doc = rt::read_body(R"(\qc centred\par \qr right\par \qj justified\par \pard left\par)");
    const AlignmentCase cases[] = {{"centred", Qt::AlignHCenter},
                                   {"right", Qt::AlignRight},
                                   {"justified", Qt::AlignJustify},
                                   {"left", Qt::AlignLeft}};
    for (const AlignmentCase& c : cases)
        EXPECT_EQ(rt::block_format_of(*doc, c.word).alignment() & Qt::AlignHorizontal_Mask, c.alignment) << c.word;
}

TEST(RtfParagraphFormat, PropertiesAtTheParagraphMarkApply) {
    // Word processors may set alignment after the text; the paragraph mark decides.
    const auto doc = rt::read_body(R"(\pard late\qc\par)");
    EXPECT_EQ(rt::block_format_of(*doc, "late").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// With \slmult1 the value of \sl is in 240ths of a line, so 360 / 240 gives 150 percent. \tqr
// applies just to the next \tx: the stop at 1440 stays a left tab and the one at 4320 becomes a
// right tab.
TEST(RtfParagraphFormat, IndentsSpacingTabsAndLineHeight) {
    const auto doc = rt::read_body(R"(\li720\ri360\fi-360\sb240\sa120\sl360\slmult1\tx1440\tqr\tx4320 text\par)");
    const QTextBlockFormat format = rt::block_format_of(*doc, "text");
    EXPECT_DOUBLE_EQ(format.leftMargin(), twips_to_px(720));
    EXPECT_DOUBLE_EQ(format.rightMargin(), twips_to_px(360));
    EXPECT_DOUBLE_EQ(format.textIndent(), twips_to_px(-360));
    EXPECT_DOUBLE_EQ(format.topMargin(), twips_to_px(240));
    EXPECT_DOUBLE_EQ(format.bottomMargin(), twips_to_px(120));
    EXPECT_EQ(format.lineHeightType(), QTextBlockFormat::ProportionalHeight);
    EXPECT_DOUBLE_EQ(format.lineHeight(), 150.0);
    const QList<QTextOption::Tab> tabs = format.tabPositions();
    ASSERT_EQ(tabs.size(), 2);
    EXPECT_DOUBLE_EQ(tabs[0].position, twips_to_px(1440));
    EXPECT_EQ(tabs[0].type, QTextOption::LeftTab);
    EXPECT_DOUBLE_EQ(tabs[1].position, twips_to_px(4320));
    EXPECT_EQ(tabs[1].type, QTextOption::RightTab);
}

// The \par is inside the group, so "inner" ends while \qc still holds; the closing brace then
// restores the earlier alignment for "outer".
TEST(RtfParagraphFormat, ParagraphPropertiesAreScopedToGroups) {
    const auto doc = rt::read_body(R"({\qc inner\par}outer\par)");
    EXPECT_EQ(rt::block_format_of(*doc, "inner").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    EXPECT_EQ(rt::block_format_of(*doc, "outer").alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
}

TEST(RtfParagraphFormat, DefaultTabWidthComesFromTheDocument) {
    const auto doc = rt::read_body(R"(\deftab709 a\tab b)");
    EXPECT_DOUBLE_EQ(doc->defaultTextOption().tabStopDistance(), twips_to_px(709));
}

}  // namespace
