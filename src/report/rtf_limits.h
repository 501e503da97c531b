#pragma once
// The ranges a word processor keeps an RTF file's numbers in, and the largest shape a
// template may have. Numbers outside the ranges are clamped, as Word and LibreOffice
// clamp them when they open such a file; a shape beyond the bounds makes the template
// unusable (see RtfContent::problem), because a voucher is a page or two and a file
// that large can only be a mistake, and laying it out would stall the gate.
#include <QtGlobal>

namespace zarpel::report::limits {

// No length beyond 22 inches, Word's largest page side: indents, spacing, line
// heights, cell edges and paddings, tab stops.
inline constexpr int kMaxLengthTwips = 31680;
// Font sizes from 1 to 1638 points, in the half points of "\fs".
inline constexpr int kMinHalfPoints = 2;
inline constexpr int kMaxHalfPoints = 3276;
// "\brdrw" is at most 75 twips.
inline constexpr int kMaxBorderTwips = 75;
inline constexpr int kMaxTabStops = 64;
inline constexpr int kMaxCellsPerRow = 63;

// Shape: far beyond any real template (the demo template has 11 table rows of at most 4
// cells), well within what lays out at once: a table of the largest grid takes a
// fraction of a second.
inline constexpr int kMaxGroupDepth = 200;
inline constexpr int kMaxRowsPerTable = 500;
inline constexpr int kMaxTableGridCells = 2000;  // rows times the columns of the table's grid
inline constexpr int kMaxParagraphs = 10000;
inline constexpr int kMaxCharacters = 200000;

// A length that may be negative (indents, the row's left edge, an exact line height).
inline int length(int twips) { return qBound(-kMaxLengthTwips, twips, kMaxLengthTwips); }
// A length that cannot be negative (spacing, padding, a tab stop).
inline int extent(int twips) { return qBound(0, twips, kMaxLengthTwips); }

}  // namespace zarpel::report::limits
