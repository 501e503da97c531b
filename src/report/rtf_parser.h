/*
 * Holds the state that parsing RTF needs. Character and paragraph formatting sit together in a
 * GroupState, and the parser keeps a stack of these whose last entry is the one in force. Beside
 * that stack lies what belongs to the document as a whole: the font and colour tables, the row
 * definition, the paragraph and cells being gathered, and the RtfContent result. Lengths stay in
 * RTF's own units here, twips (1/20 point) and half points.
 */
#pragma once
// Reads the RTF that word processors write into paragraphs and tables of formatted
// runs. What it does not understand it skips: unknown control words are ignored,
// and the text of destinations that are not part of the page (headers, pictures,
// style sheets, document information, starred destinations) is left out.
#include "rtf_color_table.h"
#include "rtf_content.h"
#include "rtf_font_table.h"
#include "rtf_lexer.h"
#include "rtf_row_definition.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QTextOption>

namespace zarpel::report {

RtfContent parse_rtf(const QByteArray& rtf);

namespace detail {

// The defaulted comparison covers every field, so a field added here also counts when two states
// are compared. The starting size of 24 half points is 12 points.
struct CharState {
    int font = -1;  // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool caps = false;
    bool hidden = false;
    QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
    int color = 0;
    int background = 0;
    QTextCharFormat::VerticalAlignment verticalAlignment = QTextCharFormat::AlignNormal;
    bool operator==(const CharState&) const = default;
};

// 1440 twips make an inch, so a leftTwips of 720 is an indent of half an inch.
struct ParaState {
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstLineTwips = 0;
    int beforeTwips = 0;
    int afterTwips = 0;
    int lineTwips = 0;
    bool lineMultiple = false;
    QList<QTextOption::Tab> tabs;
    // RTF writes a tab's kind before its position, as in "\tqr\tx2880", so the kind has to be
    // remembered until the position arrives.
    QTextOption::TabType nextTabType = QTextOption::LeftTab;
    bool inTable = false;
    bool pageBreakBefore = false;
};

enum class Destination { Body, FontTable, ColorTable, Skip };

struct GroupState {
    CharState chars;
    ParaState para;
    Destination destination = Destination::Body;
    int unicodeFallbackLength = 1;
};

class RtfParser {
public:
    explicit RtfParser(const QByteArray& rtf) : lexer_(rtf) {}
    RtfContent parse();

private:
    // Needs a non-empty stack, which the constructor alone does not provide. The reference must
    // not be kept across a push or pop on stack_.
    GroupState& state() { return stack_.last(); }
    void groupStart();
    void groupEnd();
    bool swallowUnicodeFallback(const RtfToken& token);
    void controlWord(const QByteArray& word, std::optional<int> parameter);
    void controlSymbol(char symbol);
    void textByte(char byte);
    void headerText(const QString& text);

    bool handleDestination(const QByteArray& word);
    bool handleDocumentWord(const QByteArray& word, int value);
    bool handleSpecialCharacter(const QByteArray& word, std::optional<int> parameter);
    bool handleStructureWord(const QByteArray& word);
    bool handleCharacterWord(const QByteArray& word, std::optional<int> parameter);
    bool handleParagraphWord(const QByteArray& word, int value);
    static void addTabStop(ParaState& para, int twips);

    void appendText(const QString& text);
    bool roomForParagraph();
    void endParagraph();
    RtfParagraph takeParagraph();
    void endCell();
    void appendCell();
    void endRow();
    void appendRow();
    bool fitsTable(const RtfRow& row);
    void closeTable();
    void exceeded(const QString& what);
    void finish();

    int resolvedFont(const CharState& chars) const;
    QTextCharFormat charFormat(const CharState& chars) const;
    QTextBlockFormat blockFormat(const ParaState& para) const;

    RtfLexer lexer_;
    QList<GroupState> stack_;
    int fallbackToSkip_ = 0;
    int defaultFont_ = 0;
    bool pageBreakPending_ = false;

    RtfFontTable fonts_;
    RtfColorTable colors_;
    RtfRowDefinition rowDefinition_;

    RtfContent content_;
    RtfParagraph paragraph_;
    CharState lastRunState_;
    QList<RtfParagraph> cellParagraphs_;
    QList<QList<RtfParagraph>> rowCells_;
    bool tableOpen_ = false;
    QSet<int> tableEdges_;  // the open table's cell edges so far
    qsizetype paragraphs_ = 0;
    qsizetype characters_ = 0;
};

}  // namespace detail
}  // namespace zarpel::report
