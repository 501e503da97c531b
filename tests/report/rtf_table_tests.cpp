// Tables: "\trowd ... \cellxN" rows become QTextTables with one grid of columns.
#include "layout_units.h"
#include "rtf_snippets.h"

#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>
#include <QTextTable>
#include <gtest/gtest.h>

namespace {

using zarpel::report::twips_to_px;

// Looks at direct children of the root frame, so a table nested in a cell is not listed.
QList<QTextTable*> tables_of(const QTextDocument& doc) {
    QList<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame)) tables << table;
    return tables;
}

// Selects from the first to the last position of the cell. toPlainText() turns paragraph breaks
// into "\n", which is why a cell with two paragraphs reads "b2\nsecond line".
QString cell_text(QTextTable* table, int row, int column) {
    const QTextTableCell cell = table->cellAt(row, column);
    QTextCursor cursor = cell.firstCursorPosition();
    cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
    return cursor.selection().toPlainText();
}

TEST(RtfTable, RowsAndCellsWithTheTextAroundThem) {
    const auto doc = rt::read_body(R"(before\par
\trowd\cellx2000\cellx5000\pard\intbl a1\cell b1\cell\row
\trowd\cellx2000\cellx5000\pard\intbl a2\cell b2\par second line\cell\row
\pard after\par)");
    const auto tables = tables_of(*doc);
    ASSERT_EQ(tables.size(), 1);
    QTextTable* table = tables.first();
    ASSERT_EQ(table->rows(), 2);
    ASSERT_EQ(table->columns(), 2);
    EXPECT_EQ(cell_text(table, 0, 0), "a1");
    EXPECT_EQ(cell_text(table, 0, 1), "b1");
    EXPECT_EQ(cell_text(table, 1, 0), "a2");
    EXPECT_EQ(cell_text(table, 1, 1), "b2\nsecond line");

    // \cellx gives the right edge of a cell, not its width: edges 2000 and 5000 make columns of
    // 2000 and 5000 - 2000 = 3000 twips.
    const auto widths = table->format().columnWidthConstraints();
    ASSERT_EQ(widths.size(), 2);
    EXPECT_DOUBLE_EQ(widths[0].rawValue(), twips_to_px(2000));
    EXPECT_DOUBLE_EQ(widths[1].rawValue(), twips_to_px(3000));

    EXPECT_EQ(rt::blocks_text(*doc), "before|a1|b1|a2|b2|second line|after");
    EXPECT_EQ(doc->find("before").currentTable(), nullptr);
    EXPECT_EQ(doc->find("after").currentTable(), nullptr);
}

// The grid takes its columns from the edges of both rows: 2000, 4000 and 6000. The second cell of
// the second row runs from 2000 to 6000, so it covers two of them.
TEST(RtfTable, WideCellOfAnUnevenRowSpansColumns) {
    const auto doc = rt::read_body(R"(\trowd\cellx2000\cellx4000\cellx6000\pard\intbl a\cell b\cell c\cell\row
\trowd\cellx2000\cellx6000\pard\intbl label\cell wide\cell\row\pard)");
    // value(0) yields a null pointer when the list is empty, so a missing table fails the
    // assertion below instead of reading out of range.
    QTextTable* table = tables_of(*doc).value(0);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(1, 1).columnSpan(), 2);
    EXPECT_EQ(cell_text(table, 1, 1), "wide");
    // The empty entries at both ends are the blocks that QTextDocument keeps before and after a
    // table.
    EXPECT_EQ(rt::blocks_text(*doc), "|a|b|c|label|wide|");
}

// \clmgf and \clvmgf open a horizontal and a vertical merge, \clmrg and \clvmrg continue them. A
// continued cell still has its own \cell mark, hence the \cell with no text in each row; skipping
// that mark wrongly would shift "down" or "y" into another column. Asking for (1, 2) returns the
// spanning cell that starts at (0, 2).
TEST(RtfTable, MergedCellsBecomeSpans) {
    const auto doc = rt::read_body(
        R"(\trowd\clmgf\cellx2000\clmrg\cellx4000\clvmgf\cellx6000\pard\intbl across\cell\cell down\cell\row
\trowd\cellx2000\cellx4000\clvmrg\cellx6000\pard\intbl x\cell y\cell\cell\row\pard)");
    QTextTable* table = tables_of(*doc).value(0);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->columns(), 3);
    EXPECT_EQ(table->cellAt(0, 0).columnSpan(), 2);
    EXPECT_EQ(cell_text(table, 0, 0), "across");
    EXPECT_EQ(table->cellAt(0, 2).rowSpan(), 2);
    EXPECT_EQ(cell_text(table, 1, 2), "down");
    EXPECT_EQ(cell_text(table, 1, 1), "y");
}

TEST(RtfTable, CellBordersBackgroundAndPadding) {
    const auto doc = rt::read_body(
        R"(\trowd\trgaph108\clbrdrt\brdrs\brdrw20\clbrdrb\brdrs\clcbpat2\cellx2000\clbrdrl\brdrnone\clpadt57\clpadft3\cellx4000
\pard\intbl boxed\cell open\cell\row\pard)");
    QTextTable* table = tables_of(*doc).value(0);
    ASSERT_NE(table, nullptr);
    const QTextTableCellFormat boxed = table->cellAt(0, 0).format().toTableCellFormat();
    EXPECT_DOUBLE_EQ(boxed.topBorder(), twips_to_px(20));
    // The bottom border names a style but no width, so the test asks just for a visible line and
    // leaves its thickness open.
    EXPECT_GT(boxed.bottomBorder(), 0);
    EXPECT_DOUBLE_EQ(boxed.leftBorder(), 0);
    EXPECT_EQ(boxed.background().color(), QColor(0, 0, 255));
    // The cell sets no padding of its own, so half the gap between cells, \trgaph108, applies.
    EXPECT_DOUBLE_EQ(boxed.leftPadding(), twips_to_px(108));

    const QTextTableCellFormat open = table->cellAt(0, 1).format().toTableCellFormat();
    // Borders and shading belong to the definition closed by their \cellx, so the first cell's
    // must not reach the second.
    EXPECT_DOUBLE_EQ(open.topBorder(), 0);
    EXPECT_EQ(open.background().style(), Qt::NoBrush);
    // Word writes the left padding as "\clpadt" (and the top one as "\clpadl").
    EXPECT_DOUBLE_EQ(open.leftPadding(), twips_to_px(57));
    EXPECT_EQ(open.fontWeight(), QFont::Normal);
}

// The body stops after the last \cell, so the pending row has to be written when the input ends.
TEST(RtfTable, RowWithoutRowMarkIsKept) {
    const auto doc = rt::read_body(R"(\trowd\cellx2000\cellx4000\pard\intbl a\cell b\cell)");
    QTextTable* table = tables_of(*doc).value(0);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(cell_text(table, 0, 1), "b");
}

// Both rows have the same column edges; the paragraph without \intbl is what keeps them from
// joining into one table.
TEST(RtfTable, ParagraphOutsideTheTableEndsIt) {
    const auto doc = rt::read_body(R"(\trowd\cellx2000\pard\intbl one\cell\row\pard between\par
\trowd\cellx2000\pard\intbl two\cell\row\pard)");
    EXPECT_EQ(tables_of(*doc).size(), 2);
    EXPECT_EQ(doc->find("between").currentTable(), nullptr);
}

// The 400 twips of \sb are expected as the bottom margin of the table, not looked up on the
// paragraph that carries them.
TEST(RtfTable, SpaceBeforeTheParagraphAfterATableIsKept) {
    const auto doc = rt::read_body(R"(\trowd\cellx2000\pard\intbl one\cell\row\pard\sb400 next\par)");
    QTextTable* table = tables_of(*doc).value(0);
    ASSERT_NE(table, nullptr);
    EXPECT_DOUBLE_EQ(table->format().bottomMargin(), twips_to_px(400));
}

}  // namespace
