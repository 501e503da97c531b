#pragma once
// RTF rows define their cells by right edges, row by row; a QTextTable has one
// grid of columns. The grid takes every edge of every row as a column boundary,
// so cells of uneven rows and merged cells become spans of grid columns.
#include "rtf_content.h"

#include <QList>
#include <QTextTableCellFormat>
#include <QTextTableFormat>

namespace zarpel::report {

class RtfTableGrid {
public:
    struct Placement {
        int row = 0;
        int column = 0;
        int rowSpan = 1;
        int columnSpan = 1;
        const RtfCell* cell = nullptr;
        const RtfRow* rtfRow = nullptr;
    };

    explicit RtfTableGrid(const RtfTable& table);

    int columnCount() const { return static_cast<int>(edges_.size()) - 1; }
    const QList<Placement>& placements() const { return placements_; }
    QTextTableFormat tableFormat() const;
    QTextTableCellFormat cellFormat(const Placement& place) const;

private:
    void collectEdges();
    void placeRow(int rowIndex);
    int columnOf(int edgeTwips) const;

    const RtfTable& table_;
    QList<int> edges_;
    QList<Placement> placements_;
    QList<QList<int>> anchors_;  // per row and grid column: the placement covering it, or -1
};

}  // namespace zarpel::report
