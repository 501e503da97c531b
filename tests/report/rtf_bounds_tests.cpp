// Templates a slip of a finger made hostile: every number is clamped to what a word
// processor accepts, every shape beyond the bounds is refused, and a template that would
// print more than a few pages never reaches the PDF. Each case once hung the layout or
// printed thousands of pages.
#include "page_painter.h"
#include "pdf_tools.h"
#include "rtf_limits.h"
#include "rtf_reader.h"
#include "rtf_render.h"
#include "rtf_snippets.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

namespace limits = zarpel::report::limits;
using zarpel::report::kMaxVoucherPages;

// Feeds RTF with absurd numbers and oversized shapes to the reader and to the PDF renderer. There
// are three outcomes to tell apart: a number is clamped and the document is built, a shape beyond
// a bound leaves an empty document and a message, and a document of too many pages is refused
// before a PDF exists. Small helpers assemble the RTF, and shapes are mostly sized from the
// constants in `limits`, so the cases move along when a bound changes.
QByteArray repeated(const QByteArray& piece, int times) { return piece.repeated(times); }

// The cell edges lie at 100, 200, 300 twips and so on. Rows made with the same count share their
// edges, so stacking them adds no columns to the table's grid.
QByteArray row_of_cells(int cells) {
    QByteArray row = "\\trowd";
    for (int i = 1; i <= cells; ++i) row += "\\cellx" + QByteArray::number(i * 100);
    return row + "\\pard\\intbl" + repeated("a\\cell", cells) + "\\row\n";
}

// Rows whose cells all have edges of their own: the table's grid gets a column for each.
QByteArray staggered_rows(int rows, int cellsPerRow) {
    QByteArray rtf;
    for (int r = 0; r < rows; ++r) {
        rtf += "\\trowd";
        // Row r moves each edge by r twips. With fewer than 150 rows no two edges meet: 40 rows of
        // 20 cells give 800 different edges, and a grid of about 40 * 800 = 32000 cells out of
        // only 800 real ones.
        for (int c = 1; c <= cellsPerRow; ++c) rtf += "\\cellx" + QByteArray::number(c * 150 + r);
        rtf += "\\pard\\intbl" + repeated("a\\cell", cellsPerRow) + "\\row\n";
    }
    return rtf;
}

struct Hostile {
    const char* name;
    QByteArray rtf;
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const Hostile& h, std::ostream* os) { *os << h.name; }

// The list is built once, on the first call, and handed out by reference, so its large texts are
// not made again.
const QList<Hostile>& hostile_templates() {
    // The first cases put one huge number into an otherwise ordinary document, with both signs
    // where the sign has a meaning. The later ones repeat a shape, often to one more than its
    // bound. "largest table grid" stays on the bound: all its rows share 20 columns, so rows times
    // columns comes to kMaxTableGridCells.
    static const QList<Hostile> cases = {
        {"exact line height of -100000000 twips", "{\\rtf1 \\sl-100000000 A\\par B\\par}"},
        {"cell top padding of 99999999 twips",
         "{\\rtf1\\trowd\\clpadl99999999\\cellx2000\\pard\\intbl a\\cell\\row}"},
        {"side paddings wider than the cell",
         "{\\rtf1\\trowd\\clpadt99999999\\clpadr99999999\\cellx2000\\pard\\intbl abc def\\cell\\row}"},
        {"row gap wider than the cell", "{\\rtf1\\trowd\\trgaph99999999\\cellx500\\pard\\intbl abc def\\cell\\row}"},
        {"space before and after", "{\\rtf1 " + repeated("\\sb99999999\\sa99999999 x\\par ", 50) + "}"},
        {"line height at least", "{\\rtf1 \\sl99999999 " + repeated("x\\par ", 50) + "}"},
        {"line height in lines", "{\\rtf1 \\sl99999999\\slmult1 " + repeated("x\\par ", 50) + "}"},
        {"indents", "{\\rtf1 \\li99999999\\ri99999999\\fi-99999999 " + repeated("word ", 200) + "\\par}"},
        {"negative indents", "{\\rtf1 \\li-99999999\\ri-99999999\\fi99999999 " + repeated("word ", 200) + "\\par}"},
        {"huge font", "{\\rtf1 \\fs99999999 " + repeated("W", 400) + "\\par}"},
        {"tiny font", "{\\rtf1 \\fs1 " + repeated("tiny words ", 5000) + "\\par}"},
        {"tab stops", "{\\rtf1 " + repeated("\\tx99999999", 5000) + repeated("\\tab x", 200) + "\\par}"},
        {"default tab", "{\\rtf1\\deftab99999999 " + repeated("\\tab x", 200) + "\\par}"},
        {"row left edge", "{\\rtf1\\trowd\\trleft-99999999\\cellx99999999\\pard\\intbl a\\cell\\row}"},
        {"cell edges", "{\\rtf1\\trowd\\cellx99999999\\cellx-99999999\\pard\\intbl a\\cell b\\cell\\row}"},
        {"border width", "{\\rtf1\\trowd\\clbrdrt\\brdrs\\brdrw99999999\\cellx2000\\pard\\intbl a\\cell\\row}"},
        {"page breaks", "{\\rtf1 " + repeated("x\\page ", 40) + "}"},
        {"page break before every paragraph", "{\\rtf1 \\pagebb " + repeated("x\\par ", 40) + "}"},
        {"group nesting", "{\\rtf1 " + repeated("{", 100000) + "x" + repeated("}", 100000) + "}"},
        {"cells in a row", "{\\rtf1 " + row_of_cells(limits::kMaxCellsPerRow + 1) + "}"},
        {"cell definitions in a row",
         "{\\rtf1\\trowd" + repeated("\\cellx100", 5000) + "\\pard\\intbl a\\cell\\row}"},
        {"cell marks in a row", "{\\rtf1\\trowd\\cellx100\\pard\\intbl " + repeated("a\\cell", 100000) + "\\row}"},
        {"rows in a table", "{\\rtf1 " + repeated(row_of_cells(1), limits::kMaxRowsPerTable + 1) + "}"},
        {"grid of a table", "{\\rtf1 " + staggered_rows(40, 20) + "}"},
        {"largest table grid", "{\\rtf1 " + repeated(row_of_cells(20), limits::kMaxTableGridCells / 20) + "}"},
        {"paragraphs", "{\\rtf1 " + repeated("\\par ", limits::kMaxParagraphs + 1) + "}"},
        {"characters", "{\\rtf1 " + repeated("x", limits::kMaxCharacters + 1) + "}"},
        {"barcode of too many characters",
         "{\\rtf1{\\fonttbl{\\f2 Free 3 of 9;}}\\f2\\fs200 *" + repeated("A", 5000) + "*\\par}"},
    };
    return cases;
}

class HostileTemplate : public ::testing::TestWithParam<Hostile> {};

// The guard against a hang is the page count: a case either becomes a PDF of at most the
// voucher's pages or is refused with a message that names the template.
TEST_P(HostileTemplate, RendersWithinThePageLimitOrIsRefused) {
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath("voucher9.rtf");
    const QString pdfPath = dir.filePath("voucher9.pdf");
    // No file is written under this path. It is only passed along for messages, so an error that
    // named the working copy instead would be noticed.
    const QString templatePath = dir.filePath("voucherzarpel.rtf");
    QFile file(rtfPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(GetParam().rtf);
    // Closing flushes the text to disk before the renderer opens the same path.
    file.close();

    QString error;
    // Either result is accepted, since the bounds decide which one a case gets. What is checked is
    // that each result is complete: a short PDF, or a message and no file.
    if (zarpel::report::render_rtf_to_pdf(rtfPath, pdfPath, &error, templatePath)) {
        EXPECT_LE(rt::pdf_pages(pdfPath), kMaxVoucherPages);
    } else {
        EXPECT_TRUE(error.contains(templatePath)) << error.toStdString();
        // A refusal must not leave a partly written PDF that could be taken for a voucher.
        EXPECT_FALSE(QFile::exists(pdfPath));
    }
}

INSTANTIATE_TEST_SUITE_P(RtfBounds, HostileTemplate, ::testing::ValuesIn(hostile_templates()),
                         [](const auto& info) {
                             QString name = QString::fromLatin1(info.param.name);
                             // Test names may hold only letters, digits and underscores, so "tab
                             // stops" becomes tab_stops. Names have to stay different from each
                             // other after this replacement.
                             name.replace(QRegularExpression("[^A-Za-z0-9]"), "_");
                             return name.toStdString();
                         });

TEST(RtfBounds, ClampsParagraphLengthsToWhatWordProcessorsAccept) {
    // An inch is 1440 twips or 96 pixels, hence 15 twips to a pixel.
    const qreal maxPx = limits::kMaxLengthTwips / 15.0;  // 96 dpi
    // Indents keep their sign when clamped, while a negative space before becomes 0. The sign of
    // \sl is a switch: negative means an exact height, so paragraph a gets a FixedHeight of the
    // positive maximum. \pard resets the paragraph, so b shows the positive \sl on its own.
    const auto doc = rt::read_body(R"(\li99999999\ri-99999999\fi-99999999\sb-5\sa99999999\sl-99999999 a\par)"
                                   R"(\pard\sl99999999 b\par)");
    const QTextBlockFormat a = rt::block_format_of(*doc, "a");
    EXPECT_DOUBLE_EQ(a.leftMargin(), maxPx);
    EXPECT_DOUBLE_EQ(a.rightMargin(), -maxPx);
    EXPECT_DOUBLE_EQ(a.textIndent(), -maxPx);
    EXPECT_DOUBLE_EQ(a.topMargin(), 0);
    EXPECT_DOUBLE_EQ(a.bottomMargin(), maxPx);
    EXPECT_EQ(a.lineHeightType(), QTextBlockFormat::FixedHeight);
    EXPECT_DOUBLE_EQ(a.lineHeight(), maxPx);
    EXPECT_DOUBLE_EQ(rt::block_format_of(*doc, "b").lineHeight(), maxPx);
}

TEST(RtfBounds, ClampsFontSizesAndTabStops) {
    const auto doc = rt::read_body(R"({\fs99999999 big}{\fs1 small})" + repeated("\\tx99999999", 100) + " t\\par");
    // \fs counts half points, so the big size is clamped far below what was written, and \fs1,
    // half a point, is raised to 1.
    EXPECT_DOUBLE_EQ(rt::format_of(*doc, "big").fontPointSize(), 1638);
    EXPECT_DOUBLE_EQ(rt::format_of(*doc, "small").fontPointSize(), 1);
    const QList<QTextOption::Tab> tabs = rt::block_format_of(*doc, "t").tabPositions();
    // All hundred stops are clamped to the same position, and the list is cut at the maximum.
    ASSERT_EQ(tabs.size(), limits::kMaxTabStops);
    EXPECT_DOUBLE_EQ(tabs.constFirst().position, limits::kMaxLengthTwips / 15.0);
}

TEST(RtfBounds, ClampsCellPaddingsAndBordersAndShrinksSidePaddingsToTheCell) {
    // All three paddings ask for far more than the cell has. The top one needs only the general
    // clamp, because a row can grow in height, but the side ones have to fit into a fixed width of
    // 1500 twips.
    const auto doc = rt::read_body(R"(\trowd\clpadl99999999\clpadt99999999\clpadr99999999)"
                                   R"(\clbrdrt\brdrs\brdrw99999999\cellx1500\pard\intbl a\cell\row)");
    const QTextCursor cursor = doc->find("a");
    // find gives a null cursor when the text is absent, so this is checked before the table is
    // looked up.
    ASSERT_FALSE(cursor.isNull());
    const QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat cell = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(cell.topPadding(), limits::kMaxLengthTwips / 15.0);
    // Only the sum is checked: both sides together take exactly the cell's width, 1500 / 15 = 100
    // pixels, however it is shared between them.
    EXPECT_DOUBLE_EQ(cell.leftPadding() + cell.rightPadding(), 1500 / 15.0);
    EXPECT_DOUBLE_EQ(cell.topBorder(), limits::kMaxBorderTwips / 15.0);
}

TEST(RtfBounds, NamesTheBoundAShapeWentBeyondAndBuildsNothing) {
    struct Case {
        QByteArray rtf;
        const char* named;
    };
    // Each text begins with "kept", which is read before the bound is passed. The document must
    // still end up empty, so what was already read has to be discarded. The last case needs no
    // extra character, as "kept " already puts it over the limit. The word looked for is the part
    // of the message that names the bound.
    const Case cases[] = {
        {"{\\rtf1 kept " + repeated("{", limits::kMaxGroupDepth + 1) + "x" + repeated("}", limits::kMaxGroupDepth + 1) +
             " after}",
         "niveles"},
        {"{\\rtf1 kept\\par " + row_of_cells(limits::kMaxCellsPerRow + 1) + "}", "celdas"},
        {"{\\rtf1 kept\\par " + repeated(row_of_cells(1), limits::kMaxRowsPerTable + 1) + "}", "filas"},
        {"{\\rtf1 kept\\par " + staggered_rows(40, 20) + "}", "celdas"},
        {"{\\rtf1 kept" + repeated("\\par ", limits::kMaxParagraphs + 1) + "}", "parrafos"},
        {"{\\rtf1 kept " + repeated("x", limits::kMaxCharacters) + "}", "caracteres"},
    };
    for (const Case& c : cases) {
        QTextDocument doc;
        QString problem;
        zarpel::report::read_rtf(c.rtf, &doc, &problem);
        EXPECT_TRUE(problem.contains(c.named)) << c.named << ": " << problem.toStdString();
        EXPECT_TRUE(doc.isEmpty()) << c.named;
    }
    // Starts with a text of its own to show that a successful read clears the message. The row has
    // exactly the permitted number of cells, so the bound itself is still accepted.
    QString problem = "unset";
    QTextDocument doc;
    zarpel::report::read_rtf("{\\rtf1 " + row_of_cells(limits::kMaxCellsPerRow) + "}", &doc, &problem);
    EXPECT_EQ(problem, "");
}

TEST(RtfBounds, AVoucherOfMoreThanTheLimitsPagesIsRefusedBeforeAnyPdf) {
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath("voucher9.rtf");
    const QString pdfPath = dir.filePath("voucher9.pdf");
    // One break fewer than pages, as the final x stands on the last page: 3 pages are two times
    // x\page and then x. Opening for writing truncates the file, so both calls can use the same
    // path.
    auto render_pages = [&](int pages) {
        QFile file(rtfPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 " + repeated("x\\page ", pages - 1) + "x\\par}");
        file.close();
        QString error;
        const bool rendered = zarpel::report::render_rtf_to_pdf(rtfPath, pdfPath, &error, "plantilla.rtf");
        return std::make_pair(rendered, error);
    };
    EXPECT_TRUE(render_pages(kMaxVoucherPages).first);
    EXPECT_EQ(rt::pdf_pages(pdfPath), kMaxVoucherPages);
    // Without this the PDF of the accepted voucher would still be there, and the check for no file
    // at the end would fail.
    QFile::remove(pdfPath);

    const auto [rendered, error] = render_pages(kMaxVoucherPages + 1);
    EXPECT_FALSE(rendered);
    EXPECT_TRUE(error.contains("plantilla.rtf")) << error.toStdString();
    // The message gives the number of pages the voucher would have had, one more than the limit,
    // and not the limit.
    EXPECT_TRUE(error.contains(QString::number(kMaxVoucherPages + 1) + " paginas")) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdfPath));
}

TEST(RtfBounds, ThePageLimitIsCheckedOnTheVoucherPageBeforeAnyDevice) {
    QString error;
    // As many breaks as the limit make one page more than allowed. Reading does not refuse it,
    // because the bounds of the reader concern shapes; pages are counted by within_page_limit on
    // the finished document.
    auto doc = zarpel::report::read_rtf("{\\rtf1 " + repeated("x\\page ", kMaxVoucherPages) + "x\\par}");
    EXPECT_FALSE(zarpel::report::within_page_limit(doc.get(), "plantilla.rtf", &error));
    EXPECT_TRUE(error.contains("plantilla.rtf")) << error.toStdString();
    // A short document passes the same check, so the refusal above comes from the page count and
    // not from the call itself.
    doc = zarpel::report::read_rtf("{\\rtf1 one page\\par}");
    EXPECT_TRUE(zarpel::report::within_page_limit(doc.get(), "plantilla.rtf", &error));
}

}  // namespace
