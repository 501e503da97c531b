/*
 * Gathers a table row's properties from RTF control words and joins them with the row's text.
 * Words arrive one at a time through handle(): "trowd" clears everything, cell words fill
 * pending_, and "cellx" moves pending_ into row_.cells and starts a fresh cell. A cell's words
 * must therefore come before its own "cellx". makeRow() works on a copy of row_, so one definition
 * can serve several rows in turn.
 */
#include "rtf_row_definition.h"

#include "rtf_limits.h"

namespace zarpel::report {
namespace {

// A border given without a width is drawn as a thin line.
constexpr qreal kDefaultBorderTwips = 10;
// Cells without any definition (a row that lost its "\cellx" words) get this width.
constexpr int kFallbackCellTwips = 1440;

// The index runs top, left, bottom, right, the same order as paddingTwips; -1 means the word names
// no cell side.
int sideOf(const QByteArray& word) {
    if (word == "clbrdrt") return 0;
    if (word == "clbrdrl") return 1;
    if (word == "clbrdrb") return 2;
    if (word == "clbrdrr") return 3;
    return -1;
}

bool isParagraphBorder(const QByteArray& word) {
    return word == "brdrt" || word == "brdrb" || word == "brdrl" || word == "brdrr" || word == "brdrbtw" ||
           word == "brdrbar" || word == "box";
}

}  // namespace

bool RtfRowDefinition::handle(const QByteArray& word, std::optional<int> parameter, const RtfColorTable& colors) {
    // For row and cell words a missing number counts as 0, so a bare "clcbpat" asks for colour 0.
    const int value = parameter.value_or(0);
    if (word == "trowd") {
        reset();
        return true;
    }
    if (word == "cellx") {
        closeCell(value);
        return true;
    }
    // The first handler that takes the word ends the search. The border handler gets the optional
    // itself, because "brdrw" without a number must leave the width alone while "brdrw0" sets it
    // to 0.
    return handleRowWord(word, value) || handleCellWord(word, value, colors) || handleBorderWord(word, parameter);
}

void RtfRowDefinition::reset() {
    row_ = RtfRow{};
    pending_ = RtfCell{};
    borderSide_ = -1;
    explicitPadding_ = false;
    tooManyCells_ = false;
}

bool RtfRowDefinition::handleRowWord(const QByteArray& word, int value) {
    if (word == "trleft") {
        row_.leftTwips = limits::length(value);
    } else if (word == "trgaph") {
        // Once "trpaddl" was seen, "trgaph" no longer changes the padding; if "trgaph" came first,
        // "trpaddl" overwrites it. Either order ends with the explicit value.
        if (!explicitPadding_) row_.paddingTwips = limits::extent(value);
    } else if (word == "trpaddl") {
        row_.paddingTwips = limits::extent(value);
        explicitPadding_ = true;
    } else if (word == "trql") {
        row_.alignment = Qt::AlignLeft;
    } else if (word == "trqc") {
        row_.alignment = Qt::AlignHCenter;
    } else if (word == "trqr") {
        row_.alignment = Qt::AlignRight;
    } else if (word.startsWith("trbrdr")) {
        borderSide_ = -1;  // row borders: the cells carry their own
    } else {
        return false;
    }
    return true;
}

bool RtfRowDefinition::handleCellWord(const QByteArray& word, int value, const RtfColorTable& colors) {
    if (word == "clcbpat") {
        pending_.background = colors.color(value);
    } else if (word == "clvertalt") {
        pending_.verticalAlignment = Qt::AlignTop;
    } else if (word == "clvertalc") {
        pending_.verticalAlignment = Qt::AlignVCenter;
    } else if (word == "clvertalb") {
        pending_.verticalAlignment = Qt::AlignBottom;
    } else if (word == "clpadl") {
        pending_.paddingTwips[0] = limits::extent(value);  // Word writes the top padding under the left's name
    } else if (word == "clpadt") {
        pending_.paddingTwips[1] = limits::extent(value);  // ...and the left padding under the top's
    } else if (word == "clpadb") {
        pending_.paddingTwips[2] = limits::extent(value);
    } else if (word == "clpadr") {
        pending_.paddingTwips[3] = limits::extent(value);
    } else if (word == "clmgf") {
        pending_.horizontalMerge = RtfMerge::First;
    } else if (word == "clmrg") {
        pending_.horizontalMerge = RtfMerge::Continued;
    } else if (word == "clvmgf") {
        pending_.verticalMerge = RtfMerge::First;
    } else if (word == "clvmrg") {
        pending_.verticalMerge = RtfMerge::Continued;
    } else {
        return false;
    }
    return true;
}

bool RtfRowDefinition::handleBorderWord(const QByteArray& word, std::optional<int> parameter) {
    const int side = sideOf(word);
    if (side >= 0) {
        borderSide_ = side;
        // Naming a side already gives it a width: "clbrdrt" followed by "brdrs" alone leaves 10
        // twips, and a later "brdrnone" sets 0.
        pending_.borderTwips[side] = kDefaultBorderTwips;
        return true;
    }
    if (isParagraphBorder(word)) {
        borderSide_ = -1;  // the style words that follow describe a paragraph's border
        // Not taken here, so the caller can still treat the word as a paragraph property. The
        // style words after it are refused too, by the check on borderSide_ below.
        return false;
    }
    if (borderSide_ < 0 || !word.startsWith("brdr")) return false;
    if (word == "brdrnone" || word == "brdrnil")
        pending_.borderTwips[borderSide_] = 0;
    else if (word == "brdrw" && parameter)
        pending_.borderTwips[borderSide_] = qBound(0, *parameter, limits::kMaxBorderTwips);
    // Other "brdr" words, such as "brdrs", are taken without effect, since only widths are kept.
    return true;
}

void RtfRowDefinition::closeCell(int rightTwips) {
    // Past the limit the cell is dropped together with its pending properties, which would
    // otherwise pass to the next cell. The flag stays set until the next "trowd".
    if (row_.cells.size() >= limits::kMaxCellsPerRow) {
        tooManyCells_ = true;
        pending_ = RtfCell{};
        return;
    }
    rightTwips = limits::length(rightTwips);
    // Each cell starts where the one before it ended. With "trleft100", and numbers that length()
    // leaves alone, "cellx3000" gives 100 to 3000 and "cellx5000" gives 3000 to 5000; a third
    // "cellx4000" lies left of 5000, so that cell ends at 5000 + 1440 = 6440.
    pending_.leftTwips = row_.cells.isEmpty() ? row_.leftTwips : row_.cells.constLast().rightTwips;
    // A right edge left of the cell's start is a broken file; the cell keeps a usable width.
    pending_.rightTwips = rightTwips > pending_.leftTwips ? rightTwips : pending_.leftTwips + kFallbackCellTwips;
    row_.cells.append(pending_);
    pending_ = RtfCell{};
    borderSide_ = -1;
}

RtfRow RtfRowDefinition::makeRow(const QList<QList<RtfParagraph>>& cellContents) const {
    RtfRow row = row_;
    // Text without a defined cell still gets a place: with cells ending at 4000 and one content
    // too many, the extra cell spans 4000 to 5440. This also keeps the indexing below in range.
    // Defined cells beyond the contents stay in the row and are given no paragraphs.
    while (row.cells.size() < cellContents.size()) {
        RtfCell extra;
        extra.leftTwips = row.cells.isEmpty() ? row.leftTwips : row.cells.constLast().rightTwips;
        extra.rightTwips = extra.leftTwips + kFallbackCellTwips;
        row.cells.append(extra);
    }
    for (qsizetype i = 0; i < cellContents.size(); ++i) row.cells[i].paragraphs = cellContents.at(i);
    return row;
}

}  // namespace zarpel::report
