#pragma once
// What the RTF parser reads out of a file, before it becomes a QTextDocument:
// paragraphs of formatted runs and tables of such paragraphs. Lengths stay in twips.
#include <QColor>
#include <QList>
#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <variant>

namespace zarpel::report {

struct RtfRun {
    QString text;
    QTextCharFormat format;
    bool barcodeFont = false;  // the run is set in a Code 39 font
};

struct RtfParagraph {
    QTextBlockFormat format;
    QTextCharFormat markFormat;  // the paragraph mark's format: gives an empty line its height
    QList<RtfRun> runs;
};

enum class RtfMerge { None, First, Continued };

struct RtfCell {
    int leftTwips = 0;
    int rightTwips = 0;
    qreal borderTwips[4] = {0, 0, 0, 0};  // top, left, bottom, right; 0 = none
    int paddingTwips[4] = {-1, -1, -1, -1};  // top, left, bottom, right; -1 = the row's
    QColor background;                     // invalid = none
    Qt::Alignment verticalAlignment = Qt::AlignTop;
    RtfMerge horizontalMerge = RtfMerge::None;
    RtfMerge verticalMerge = RtfMerge::None;
    QList<RtfParagraph> paragraphs;
};

struct RtfRow {
    QList<RtfCell> cells;
    int leftTwips = 0;
    int paddingTwips = 0;
    Qt::Alignment alignment = Qt::AlignLeft;
};

struct RtfTable {
    QList<RtfRow> rows;
};

using RtfBlock = std::variant<RtfParagraph, RtfTable>;

struct RtfContent {
    QList<RtfBlock> blocks;
    int defaultTabTwips = 720;
    // The first bound of rtf_limits.h the file went beyond, and then no blocks at all;
    // empty when it kept within them all.
    QString problem;
};

}  // namespace zarpel::report
