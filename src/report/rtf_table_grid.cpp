/*
 * Maps RTF rows with uneven cell edges onto one column grid for a Qt text table. The constructor
 * works in a fixed order: edges are collected, sorted and made unique first, because placeRow
 * turns an edge into a column number by its position in that list. Rows are then placed top to
 * bottom, since a vertically merged cell is resolved through the row above. Placements point into
 * the table passed in, which must outlive the grid; the format methods read placements and edges.
 */
#include "rtf_table_grid.h"

#include "layout_units.h"

#include <algorithm>

namespace zarpel::report {

RtfTableGrid::RtfTableGrid(const RtfTable& table) : table_(table) {
    collectEdges();
    // Without a usable cell there are no edges and columnCount() is -1.
    if (columnCount() <= 0) return;
    for (int row = 0; row < table_.rows.size(); ++row) placeRow(row);
}

void RtfTableGrid::collectEdges() {
    for (const RtfRow& row : table_.rows) {
        for (const RtfCell& cell : row.cells) {
            if (cell.rightTwips <= cell.leftTwips) continue;
            edges_.append(cell.leftTwips);
            edges_.append(cell.rightTwips);
        }
    }
    std::sort(edges_.begin(), edges_.end());
    edges_.erase(std::unique(edges_.begin(), edges_.end()), edges_.end());
}

int RtfTableGrid::columnOf(int edgeTwips) const {
    // The search hits exactly, as the edges asked for were all collected: with 0, 1000, 2000 and
    // 3000, a cell from 0 to 2000 gets first column 0 and last column 2 - 1 = 1.
    return static_cast<int>(std::lower_bound(edges_.begin(), edges_.end(), edgeTwips) - edges_.begin());
}

void RtfTableGrid::placeRow(int rowIndex) {
    const RtfRow& row = table_.rows.at(rowIndex);
    anchors_.append(QList<int>(columnCount(), -1));
    int previous = -1;
    for (const RtfCell& cell : row.cells) {
        if (cell.rightTwips <= cell.leftTwips) continue;
        const int first = columnOf(cell.leftTwips);
        const int last = columnOf(cell.rightTwips) - 1;
        int index = -1;
        // This merge adds no placement: the one to its left in the row is stretched to end at this
        // cell's last column.
        if (cell.horizontalMerge == RtfMerge::Continued && previous >= 0) {
            index = previous;
            Placement& place = placements_[index];
            place.columnSpan = last - place.column + 1;
        } else if (cell.verticalMerge == RtfMerge::Continued && rowIndex > 0 &&
                   anchors_.at(rowIndex - 1).at(first) >= 0 &&
                   placements_.at(anchors_.at(rowIndex - 1).at(first)).column == first) {
            // The row above already carries the merge's index, so a cell started in row 2 is still
            // found at row 4 and spans 4 - 2 + 1 = 3 rows.
            index = anchors_.at(rowIndex - 1).at(first);
            Placement& place = placements_[index];
            place.rowSpan = rowIndex - place.row + 1;
        } else {
            // Also taken by a continued cell that has nothing to continue.
            placements_.append({rowIndex, first, 1, last - first + 1, &cell, &row});
            index = static_cast<int>(placements_.size()) - 1;
        }
        for (int column = first; column <= last; ++column) anchors_[rowIndex][column] = index;
        previous = index;
    }
}

QTextTableFormat RtfTableGrid::tableFormat() const {
    QTextTableFormat format;
    QList<QTextLength> widths;
    for (int i = 0; i < columnCount(); ++i)
        widths.append(QTextLength(QTextLength::FixedLength, twips_to_px(edges_.at(i + 1) - edges_.at(i))));
    format.setColumnWidthConstraints(widths);
    format.setBorder(0);
    format.setBorderCollapse(true);
    format.setCellSpacing(0);
    format.setCellPadding(0);
    const RtfRow& first = table_.rows.constFirst();
    format.setAlignment(first.alignment);
    if (first.alignment == Qt::AlignLeft) format.setLeftMargin(qMax(0.0, twips_to_px(edges_.constFirst())));
    return format;
}

QTextTableCellFormat RtfTableGrid::cellFormat(const Placement& place) const {
    QTextTableCellFormat format;
    const RtfCell& cell = *place.cell;
    const int rowPadding[4] = {0, place.rtfRow->paddingTwips, 0, place.rtfRow->paddingTwips};
    // Sides run top, left, bottom, right; a negative cell padding falls back to the row's, which
    // is nonzero for left and right at most.
    auto padding = [&](int side) {
        return twips_to_px(cell.paddingTwips[side] >= 0 ? cell.paddingTwips[side] : rowPadding[side]);
    };
    // Side paddings wider than the cell would leave the text no width at all; word
    // processors shrink them to the cell.
    const qreal width = twips_to_px(edges_.at(place.column + place.columnSpan) - edges_.at(place.column));
    const qreal sides = padding(1) + padding(3);
    // Paddings of 80 and 120 in a width of 100 are scaled by 0.5 to 40 and 60.
    const qreal shrink = sides > width ? width / sides : 1;
    format.setTopPadding(padding(0));
    format.setLeftPadding(padding(1) * shrink);
    format.setBottomPadding(padding(2));
    format.setRightPadding(padding(3) * shrink);
    const qreal* border = cell.borderTwips;
    format.setTopBorder(twips_to_px(border[0]));
    format.setLeftBorder(twips_to_px(border[1]));
    format.setBottomBorder(twips_to_px(border[2]));
    format.setRightBorder(twips_to_px(border[3]));
    format.setBorderBrush(Qt::black);
    format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
    if (cell.background.isValid()) format.setBackground(cell.background);
    if (cell.verticalAlignment & Qt::AlignVCenter)
        format.setVerticalAlignment(QTextCharFormat::AlignMiddle);
    else if (cell.verticalAlignment & Qt::AlignBottom)
        format.setVerticalAlignment(QTextCharFormat::AlignBottom);
    return format;
}

}  // namespace zarpel::report
