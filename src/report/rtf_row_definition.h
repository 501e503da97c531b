#pragma once
// The row and cell properties an RTF table row carries ("\trowd ... \cellxN ..."),
// which stay in force until the next "\trowd".
#include "rtf_color_table.h"
#include "rtf_content.h"

#include <QByteArray>
#include <optional>

namespace zarpel::report {

class RtfRowDefinition {
public:
    // Answers whether the word is a row or cell property (and then takes it).
    bool handle(const QByteArray& word, std::optional<int> parameter, const RtfColorTable& colors);
    // A row with the defined cells holding the given paragraphs, one list per cell.
    RtfRow makeRow(const QList<QList<RtfParagraph>>& cellContents) const;
    // Whether the row defined more cells than a row may have (the others were left out).
    bool tooManyCells() const { return tooManyCells_; }

private:
    void reset();
    bool handleRowWord(const QByteArray& word, int value);
    bool handleCellWord(const QByteArray& word, int value, const RtfColorTable& colors);
    bool handleBorderWord(const QByteArray& word, std::optional<int> parameter);
    void closeCell(int rightTwips);

    RtfRow row_;
    RtfCell pending_;
    int borderSide_ = -1;  // the cell side that "\brdr..." words describe now; -1: not a cell border
    bool explicitPadding_ = false;
    bool tooManyCells_ = false;
};

}  // namespace zarpel::report
