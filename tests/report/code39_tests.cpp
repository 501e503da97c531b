// The movement code set in a Code 39 font becomes a barcode object.
#include "barcode_font.h"
#include "code39_symbol.h"
#include "code39_text_object.h"
#include "rtf_snippets.h"

#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

namespace {

using namespace zarpel::report;

// Follows a movement code from its font to the printed bars: font names are told apart, texts are
// encoded into bars, and RTF bodies are read into documents where a code framed by asterisks has
// become an object. Such an object is a single replacement character whose format carries
// kCode39ObjectType. The document tests therefore check two things, the number of characters with
// that format and the text left around them.
TEST(Code39Font, RecognisesBarcodeFontNames) {
    // Spaces, hyphens and case vary among the accepted names. Code 128 and Futura Book 39 show
    // that neither "Code" nor a final 39 is enough.
    const std::pair<const char*, bool> cases[] = {
        {"Free 3 of 9", true},         {"Free 3 of 9 Extended", true}, {"IDAutomationHC39M", true},
        {"C39HrP24DhTt", true},        {"Code 39", true},              {"Code39Azalea", true},
        {"Bar-Code 39", true},         {"3OF9", true},                 {"Arial", false},
        {"Times New Roman", false},    {"Liberation Sans", false},     {"Code 128", false},
        {"Futura Book 39", false},
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(is_code39_font_name(name), expected) << name;
}

TEST(Code39Symbol, EncodesFiveBarsPerCharacterWithStartAndStop) {
    QString error;
    const auto bars = encode_code39("000123", &error);
    ASSERT_TRUE(bars) << error.toStdString();
    // A Code 39 character has five bars with spaces between them, and only the bars are listed.
    // Six digits plus the start and stop characters make 8 * 5 = 40.
    EXPECT_EQ(bars->bars.size(), (6 + 2) * 5);
    for (const Code39Bars::Bar& bar : bars->bars) {
        EXPECT_GE(bar.x, 0);
        // Positions and widths are in modules, and no bar may reach past the symbol's total width.
        EXPECT_LE(bar.x + bar.width, bars->modules);
    }
    // Eight digits must take more modules than six.
    EXPECT_GT(encode_code39("00000045")->modules, bars->modules);
}

TEST(Code39Symbol, RefusesCharactersOutsideTheCode) {
    QString error;
    EXPECT_FALSE(encode_code39(u"Ñ_1"_qs, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(is_code39_text("000123"));
    EXPECT_TRUE(is_code39_text("AB-12 .$/+%"));
    // Lower case is not part of the set. The blank is, as the line above shows, but a text of
    // nothing but blanks is still no code.
    EXPECT_FALSE(is_code39_text("abc"));
    EXPECT_FALSE(is_code39_text("   "));
}

struct ObjectCount {
    int objects = 0;
    QStringList data;
};

ObjectCount barcode_objects(const QTextDocument& doc) {
    ObjectCount count;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.objectType() != kCode39ObjectType) continue;
            // Neighbouring characters with equal formats share one fragment, so its length is
            // added and not 1.
            count.objects += it.fragment().length();
            count.data << it.fragment().text();
        }
    }
    return count;
}

struct BarcodeCase {
    const char* name;
    QByteArray body;
    int objects;
    QString text;  // the blocks' text, U+FFFC for each barcode
};

// Lets the test framework print a failing case by its name.
std::ostream& operator<<(std::ostream& os, const BarcodeCase& c) { return os << c.name; }

class BarcodeInDocument : public ::testing::TestWithParam<BarcodeCase> {};

TEST_P(BarcodeInDocument, ReplacesFramedCodesInBarcodeFonts) {
    const auto doc = rt::read_body(GetParam().body);
    EXPECT_EQ(barcode_objects(*doc).objects, GetParam().objects);
    EXPECT_EQ(rt::blocks_text(*doc), GetParam().text);
}

// Has to stay above the case table: objects of one file are initialised in the order they are
// written, and the table copies this one.
const QString kObject(QChar::ObjectReplacementCharacter);

// The single blank after a control word such as \f2 belongs to that word, so three blanks before
// *000045* leave two in the text. A code split over two runs, the second in bold, still becomes
// one object. Without the asterisks, in a text font or with characters outside the code, the text
// stays as it was.
const BarcodeCase kBarcodeCases[] = {
    {"framed_code", R"(\qc{\f2\fs72 *000123*}\par)", 1, kObject},
    {"text_around_the_code", R"(Code: {\f2 *000123*} end)", 1, "Code: " + kObject + " end"},
    {"blanks_in_the_barcode_font_stay", R"({\f2   *000045*  })", 1, "  " + kObject + "  "},
    {"code_split_over_runs", R"({\f2 *000}{\f2\b 123*})", 1, kObject},
    {"two_codes", R"({\f2 *1* *2*})", 2, kObject + " " + kObject},
    {"same_code_in_a_text_font", R"(*000123*)", 0, "*000123*"},
    {"unfilled_tag", R"({\f2 [CODIGO]})", 0, "[CODIGO]"},
    {"blank_tag", R"({\f2         })", 0, "        "},
    {"not_code39_characters", R"({\f2 *abc*})", 0, "*abc*"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BarcodeInDocument, ::testing::ValuesIn(kBarcodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BarcodeInDocument, ObjectCarriesTheCodeAndTakesRoomOnTheLine) {
    const auto doc = rt::read_body(R"(\qc{\f2\fs72 *000123*}\par)");
    // The bounding rectangle checked below exists only after layout, which needs a page size to
    // work with.
    doc->setPageSize(QSizeF(700, 1000));
    ASSERT_EQ(doc->pageCount(), 1);  // lays the document out
    const QTextBlock block = doc->begin();
    const QTextCharFormat format = block.begin().fragment().charFormat();
    ASSERT_EQ(format.objectType(), kCode39ObjectType);
    // A 36 point barcode font: bars of at least 10 mm under the code in text.
    EXPECT_GT(block.layout()->boundingRect().height(), 10 * 96 / 25.4);
    // A replacement character that was given no size of its own would leave the line without the
    // room the bars need.
    EXPECT_GT(block.layout()->boundingRect().width(), 0);
}

}  // namespace
