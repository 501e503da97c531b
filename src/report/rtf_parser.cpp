/*
 * Reads RTF tokens into paragraphs and tables. A stack holds the formatting and destination of
 * each open group; words change its top entry, and a closing brace brings the former one back.
 * Text gathers in runs of the current paragraph, which goes either straight to the blocks or
 * through cell and row into the open table. Fonts and colours are looked up when a run begins, so
 * their tables must come earlier in the file. Passing a bound records a problem, which stops the
 * reading and empties the result.
 */
#include "rtf_parser.h"

#include "codepage.h"
#include "layout_units.h"
#include "rtf_limits.h"

#include <QSet>

namespace zarpel::report {
namespace detail {
namespace {

qreal px(int twips) { return twips_to_px(twips); }

// Destinations whose text is not part of the page body.
const QSet<QByteArray>& skippedDestinations() {
    // The match holds inside the font table too, where "panose" and "falt" would otherwise add to
    // the font's name. "fldinst" drops a field's instruction, while the field's result is not
    // listed and stays in the text.
    static const QSet<QByteArray> names = {
        "stylesheet", "info",      "pict",        "object",     "header",     "headerl",       "headerr",
        "headerf",    "footer",    "footerl",     "footerr",    "footerf",    "footnote",      "annotation",
        "atnid",      "atnauthor", "atntime",     "atnref",     "fldinst",    "xe",            "tc",
        "tcn",        "template",  "filetbl",     "listtable",  "listoverridetable", "revtbl", "rsidtbl",
        "generator",  "xmlnstbl",  "themedata",   "colorschememapping", "latentstyles", "datastore",
        "pgdsctbl",   "userprops", "docvar",      "nonshppict", "shp",        "shpinst",       "shprslt",
        "do",         "comment",   "ftnsep",      "ftnsepc",    "ftncn",      "aftnsep",       "aftnsepc",
        "aftncn",     "protusertbl", "pgptbl",    "listpicture", "background", "fchars",       "lchars",
        "wgrffmtfilter", "defchp", "defpap",      "mmathPr",    "panose",     "falt",          "bkmkstart",
        "bkmkend",    "pn",        "pntxta",      "pntxtb",     "title",      "author",        "operator",
        "keywords",   "subject",   "doccomm",     "company",    "xmlopen",    "xmlclose",      "nesttableprops",
        "blipuid",    "passwordhash"};
    return names;
}

// A switch without a number is on: "\b" and "\b1" turn bold on, "\b0" turns it off.
bool switchedOn(std::optional<int> parameter) { return !parameter || *parameter != 0; }

QTextCharFormat::UnderlineStyle underlineStyle(const QByteArray& word, std::optional<int> parameter) {
    if (word == "ulnone" || !switchedOn(parameter)) return QTextCharFormat::NoUnderline;
    if (word == "uld") return QTextCharFormat::DotLine;
    if (word == "uldash" || word == "ulldash" || word == "ulthdash") return QTextCharFormat::DashUnderline;
    if (word == "uldashd" || word == "ulthdashd") return QTextCharFormat::DashDotLine;
    if (word == "uldashdd" || word == "ulthdashdd") return QTextCharFormat::DashDotDotLine;
    if (word == "ulwave" || word == "ulhwave" || word == "ululdbwave") return QTextCharFormat::WaveUnderline;
    // Underlines without a Qt style of their own, such as "uldb" or "ulth", are still drawn, as a
    // single line.
    return QTextCharFormat::SingleUnderline;
}

bool isUnderlineWord(const QByteArray& word) {
    return word == "ul" || word == "ulnone" || word == "uld" || word == "uldb" || word == "ulw" || word == "ulth" ||
           word.startsWith("uldash") || word.startsWith("ulthdash") || word == "ulldash" || word == "ulwave" ||
           word == "ulhwave" || word == "ululdbwave" || word == "ulthd";
}

// ASCII bytes become characters directly; bytes from 0x80 up go through from_ansi one at a time.
QString decodeByte(char byte) {
    const auto u = static_cast<unsigned char>(byte);
    return u < 0x80 ? QString(QChar(u)) : zarpel::from_ansi(QByteArray(1, byte));
}

}  // namespace

RtfContent RtfParser::parse() {
    // One state is there from the start and groupEnd keeps it, so state() has an entry even for a
    // file with stray braces.
    stack_ = {GroupState{}};
    // Past a bound of the shape the file is not read on: it is refused whole.
    for (RtfToken token = lexer_.next(); token.kind != RtfToken::Kind::End && content_.problem.isEmpty();
         token = lexer_.next()) {
        // Comes before the dispatch so that a fallback is dropped in whatever form it is written,
        // as a plain byte or as "\'80".
        if (swallowUnicodeFallback(token)) continue;
        switch (token.kind) {
        case RtfToken::Kind::GroupStart: groupStart(); break;
        case RtfToken::Kind::GroupEnd: groupEnd(); break;
        case RtfToken::Kind::ControlWord: controlWord(token.word, token.parameter); break;
        case RtfToken::Kind::ControlSymbol: controlSymbol(token.word.at(0)); break;
        case RtfToken::Kind::HexByte:
        case RtfToken::Kind::Text: textByte(token.byte); break;
        case RtfToken::Kind::End: break;
        }
    }
    if (content_.problem.isEmpty()) finish();
    // finish() can pass a bound as well, so the blocks are cleared after it and not inside the
    // loop.
    if (!content_.problem.isEmpty()) content_.blocks.clear();
    return std::move(content_);
}

void RtfParser::groupStart() {
    fallbackToSkip_ = 0;
    // The outermost state counts in the size, so 200 nested groups are accepted and the next one
    // is refused.
    if (stack_.size() > limits::kMaxGroupDepth) {
        exceeded(QStringLiteral("tiene grupos anidados a mas de %1 niveles").arg(limits::kMaxGroupDepth));
        return;
    }
    // The copy includes the destination: a group inside a skipped one is skipped too.
    stack_.append(stack_.last());
}

void RtfParser::groupEnd() {
    fallbackToSkip_ = 0;
    // Files a name that had no ";" before its brace. It must run before the state is removed, and
    // a skipped group inside an entry does not come here, so it leaves the name open.
    if (state().destination == Destination::FontTable) fonts_.endEntry();
    // An unbalanced "}" must not empty the stack: the outermost state stays.
    if (stack_.size() > 1) stack_.removeLast();
}

// After "\uN" the next characters are the fallback for readers without Unicode.
bool RtfParser::swallowUnicodeFallback(const RtfToken& token) {
    if (fallbackToSkip_ <= 0) return false;
    if (token.kind == RtfToken::Kind::GroupStart || token.kind == RtfToken::Kind::GroupEnd) return false;
    --fallbackToSkip_;
    return true;
}

void RtfParser::controlWord(const QByteArray& word, std::optional<int> parameter) {
    // Handlers that must tell "\b" from "\b0" get the optional parameter; the others take a
    // missing number as 0.
    const int value = parameter.value_or(0);
    switch (state().destination) {
    case Destination::Skip: return;
    case Destination::FontTable:
        if (word == "f") fonts_.startEntry(value);
        // Groups within the table can still switch to a destination that is skipped, which keeps
        // their text out of the font names.
        if (handleDestination(word)) return;
        if (word == "u") {
            headerText(QString(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value))));
            fallbackToSkip_ = state().unicodeFallbackLength;
        }
        return;
    case Destination::ColorTable: colors_.handleComponent(word, value); return;
    case Destination::Body: break;
    }
    // The first handler that knows the word ends the chain, so a name added to an earlier handler
    // hides it from the later ones. Words that none of them knows are offered to the row
    // definition.
    if (handleDestination(word) || handleDocumentWord(word, value) || handleSpecialCharacter(word, parameter) ||
        handleStructureWord(word) || handleCharacterWord(word, parameter) || handleParagraphWord(word, value))
        return;
    rowDefinition_.handle(word, parameter, colors_);
}

void RtfParser::controlSymbol(char symbol) {
    if (symbol == '*') {
        // The word after "\*" then finds the group skipped and is ignored, so the whole group is
        // dropped, whatever its name, until its brace closes.
        state().destination = Destination::Skip;  // a destination this reader may not know
        return;
    }
    if (state().destination == Destination::Skip) return;
    switch (symbol) {
    // Escaped characters take the path of ordinary text, so they also work within a font name.
    case '\\':
    case '{':
    case '}': textByte(symbol); break;
    // The three symbols are a no-break space, a non-breaking hyphen and a soft hyphen.
    case '~': appendText(QString(QChar(0x00A0))); break;
    case '_': appendText(QString(QChar(0x2011))); break;
    case '-': appendText(QString(QChar(0x00AD))); break;
    default: break;
    }
}

void RtfParser::textByte(char byte) {
    switch (state().destination) {
    case Destination::Skip: return;
    case Destination::FontTable:
    case Destination::ColorTable: headerText(decodeByte(byte)); return;
    case Destination::Body: break;
    }
    // A raw tab is kept; other control bytes below 0x20 are dropped.
    if (byte == '\t')
        appendText(QStringLiteral("\t"));
    else if (static_cast<unsigned char>(byte) >= 0x20)
        appendText(decodeByte(byte));
}

void RtfParser::headerText(const QString& text) {
    // In the colour table the text matters only for its ";", which closes an entry.
    if (state().destination == Destination::FontTable)
        fonts_.addNameText(text);
    else if (state().destination == Destination::ColorTable && text.contains(u';'))
        colors_.endEntry();
}

// Changes the current group alone, so its closing brace returns to the destination around it.
bool RtfParser::handleDestination(const QByteArray& word) {
    if (word == "fonttbl")
        state().destination = Destination::FontTable;
    else if (word == "colortbl")
        state().destination = Destination::ColorTable;
    else if (skippedDestinations().contains(word))
        state().destination = Destination::Skip;
    else
        return false;
    return true;
}

bool RtfParser::handleDocumentWord(const QByteArray& word, int value) {
    if (word == "deff")
        defaultFont_ = value;
    else if (word == "deftab")
        content_.defaultTabTwips = value > 0 ? qMin(value, limits::kMaxLengthTwips) : content_.defaultTabTwips;
    else if (word == "uc")
        state().unicodeFallbackLength = qMax(0, value);
    else
        return false;
    return true;
}

bool RtfParser::handleSpecialCharacter(const QByteArray& word, std::optional<int> parameter) {
    // 0x2028 breaks the line without ending the paragraph. Nested tables are flattened with the
    // same means: their cells are parted by tabs and their rows by line breaks, all inside the
    // outer cell.
    static const QHash<QByteArray, char16_t> characters = {
        {"tab", u'\t'},         {"line", 0x2028},      {"emdash", 0x2014},  {"endash", 0x2013},
        {"bullet", 0x2022},     {"lquote", 0x2018},    {"rquote", 0x2019},  {"ldblquote", 0x201C},
        {"rdblquote", 0x201D},  {"emspace", 0x2003},   {"enspace", 0x2002}, {"qmspace", 0x2005},
        {"nestcell", u'\t'},    {"nestrow", 0x2028},   {"zwbo", 0x200B},    {"zwnbo", 0xFEFF}};
    if (word == "u") {
        const int value = parameter.value_or(0);
        appendText(QString(QChar(static_cast<char16_t>(value < 0 ? value + 65536 : value))));
        fallbackToSkip_ = state().unicodeFallbackLength;
        return true;
    }
    const auto it = characters.constFind(word);
    if (it == characters.constEnd()) return false;
    appendText(QString(QChar(*it)));
    return true;
}

bool RtfParser::handleStructureWord(const QByteArray& word) {
    if (word == "par") {
        endParagraph();
    } else if (word == "sect") {
        // With no text waiting, a section end adds no empty paragraph.
        if (!paragraph_.runs.isEmpty()) endParagraph();
    } else if (word == "page") {
        if (!paragraph_.runs.isEmpty()) endParagraph();
        // Set after the text before it has been ended, because the next paragraph taken carries
        // the break; set earlier, it would move that text to the new page.
        pageBreakPending_ = true;
    } else if (word == "cell") {
        endCell();
    } else if (word == "row") {
        endRow();
    } else {
        return false;
    }
    return true;
}

// Sizes are in half points: "\fs20" is 10 points, "\fs1" is raised to 1 point, and a missing, zero
// or negative size gives 24, which is 12 points.
bool RtfParser::handleCharacterWord(const QByteArray& word, std::optional<int> parameter) {
    CharState& chars = state().chars;
    const int value = parameter.value_or(0);
    if (word == "plain")
        chars = CharState{};
    else if (word == "f")
        chars.font = value;
    else if (word == "fs")
        chars.halfPoints = value > 0 ? qBound(limits::kMinHalfPoints, value, limits::kMaxHalfPoints) : 24;
    else if (word == "b")
        chars.bold = switchedOn(parameter);
    else if (word == "i")
        chars.italic = switchedOn(parameter);
    else if (word == "strike" || word == "striked")
        chars.strike = switchedOn(parameter);
    else if (word == "caps")
        chars.caps = switchedOn(parameter);
    else if (word == "v")
        chars.hidden = switchedOn(parameter);
    else if (isUnderlineWord(word))
        chars.underline = underlineStyle(word, parameter);
    else if (word == "cf")
        chars.color = value;
    else if (word == "cb" || word == "highlight" || word == "chcbpat")
        chars.background = value;
    else if (word == "super")
        chars.verticalAlignment = QTextCharFormat::AlignSuperScript;
    else if (word == "sub")
        chars.verticalAlignment = QTextCharFormat::AlignSubScript;
    else if (word == "nosupersub")
        chars.verticalAlignment = QTextCharFormat::AlignNormal;
    else
        return false;
    return true;
}

// "\intbl" is only switched on here; "\pard" undoes it by replacing the whole paragraph state. The
// sign of "\sl" is kept, as blockFormat tells an exact height from a minimum by it.
bool RtfParser::handleParagraphWord(const QByteArray& word, int value) {
    ParaState& para = state().para;
    if (word == "tx") {
        addTabStop(para, value);
        return true;
    }
    if (word == "pard")
        para = ParaState{};
    else if (word == "ql")
        para.alignment = Qt::AlignLeft;
    else if (word == "qc")
        para.alignment = Qt::AlignHCenter;
    else if (word == "qr")
        para.alignment = Qt::AlignRight;
    else if (word == "qj" || word == "qd")
        para.alignment = Qt::AlignJustify;
    else if (word == "li" || word == "lin")
        para.leftTwips = limits::length(value);
    else if (word == "ri" || word == "rin")
        para.rightTwips = limits::length(value);
    else if (word == "fi")
        para.firstLineTwips = limits::length(value);
    else if (word == "sb")
        para.beforeTwips = limits::extent(value);
    else if (word == "sa")
        para.afterTwips = limits::extent(value);
    else if (word == "sl")
        para.lineTwips = limits::length(value);  // negative: exactly that height
    else if (word == "slmult")
        para.lineMultiple = value != 0;
    else if (word == "tqr")
        para.nextTabType = QTextOption::RightTab;
    else if (word == "tqc")
        para.nextTabType = QTextOption::CenterTab;
    else if (word == "tqdec")
        para.nextTabType = QTextOption::DelimiterTab;
    else if (word == "tb")
        para.nextTabType = QTextOption::LeftTab;  // bar tabs draw a line; not kept
    else if (word == "intbl")
        para.inTable = true;
    else if (word == "pagebb")
        para.pageBreakBefore = true;
    else
        return false;
    return true;
}

void RtfParser::addTabStop(ParaState& para, int twips) {
    if (para.tabs.size() >= limits::kMaxTabStops) return;  // word processors keep no more
    // "\tqr\tx4320" makes a right tab at 288 px. The type word comes before the position and holds
    // for one stop, hence the return to a left tab below.
    QTextOption::Tab tab(px(limits::extent(twips)), para.nextTabType);
    if (tab.type == QTextOption::DelimiterTab) tab.delimiter = u'.';
    para.tabs.append(tab);
    para.nextTabType = QTextOption::LeftTab;
}

void RtfParser::appendText(const QString& text) {
    const CharState& chars = state().chars;
    if (chars.hidden) return;
    // Hidden text has returned by now and does not count towards the limit, which is in UTF-16
    // units.
    characters_ += text.size();
    if (characters_ > limits::kMaxCharacters) {
        exceeded(QStringLiteral("tiene mas de %1 caracteres").arg(limits::kMaxCharacters));
        return;
    }
    // Text arrives mostly byte by byte, so equal formatting extends the last run; otherwise each
    // letter would be a run of its own. lastRunState_ describes a run of this paragraph only if
    // there is one, hence the test for empty runs.
    if (!paragraph_.runs.isEmpty() && lastRunState_ == chars) {
        paragraph_.runs.last().text += text;
        return;
    }
    // The format and the barcode flag are fixed here, from the font and colour tables as read so
    // far.
    paragraph_.runs.append(RtfRun{text, charFormat(chars), fonts_.isCode39(resolvedFont(chars))});
    lastRunState_ = chars;
}

RtfParagraph RtfParser::takeParagraph() {
    RtfParagraph paragraph = std::move(paragraph_);
    paragraph_ = RtfParagraph{};
    // The state at the paragraph's end formats all of it: a "\qc" just before "\par" centres the
    // whole paragraph.
    paragraph.format = blockFormat(state().para);
    paragraph.markFormat = charFormat(state().chars);
    if (pageBreakPending_) {
        paragraph.format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        pageBreakPending_ = false;
    }
    return paragraph;
}

// Counts one more paragraph; false past the bound.
bool RtfParser::roomForParagraph() {
    // Both body and cell paragraphs are counted here, empty ones included.
    if (++paragraphs_ <= limits::kMaxParagraphs) return true;
    exceeded(QStringLiteral("tiene mas de %1 parrafos").arg(limits::kMaxParagraphs));
    return false;
}

void RtfParser::endParagraph() {
    if (!roomForParagraph()) return;
    if (state().para.inTable) {
        cellParagraphs_.append(takeParagraph());
        return;
    }
    // The table is closed first so that a row still pending goes into the blocks ahead of this
    // paragraph.
    closeTable();
    content_.blocks.append(takeParagraph());
}

void RtfParser::endCell() {
    // The end of a cell ends a paragraph even without text, so an empty cell still holds one,
    // whose mark format can give it a height.
    if (roomForParagraph()) cellParagraphs_.append(takeParagraph());
    appendCell();
}

void RtfParser::appendCell() {
    // 63 cells are accepted and the 64th is refused.
    if (rowCells_.size() >= limits::kMaxCellsPerRow)
        exceeded(QStringLiteral("tiene filas de mas de %1 celdas").arg(limits::kMaxCellsPerRow));
    else
        rowCells_.append(std::move(cellParagraphs_));
    cellParagraphs_.clear();
}

void RtfParser::endRow() {
    if (!paragraph_.runs.isEmpty()) endCell();  // text after the last "\cell" still belongs to the row
    appendRow();
}

void RtfParser::appendRow() {
    // With no cells waiting there is no row to make, so closeTable can call this before every body
    // paragraph.
    if (rowCells_.isEmpty()) return;
    if (rowDefinition_.tooManyCells())
        exceeded(QStringLiteral("tiene filas de mas de %1 celdas").arg(limits::kMaxCellsPerRow));
    RtfRow row = rowDefinition_.makeRow(rowCells_);
    rowCells_.clear();
    // A table begins with its first row, and its set of edges begins anew with it. While
    // tableOpen_ is set, the last block is that table; the std::get calls here and in fitsTable
    // depend on this.
    if (!tableOpen_) {
        content_.blocks.append(RtfTable{});
        tableEdges_.clear();
        tableOpen_ = true;
    }
    if (fitsTable(row)) std::get<RtfTable>(content_.blocks.last()).rows.append(std::move(row));
}

// Every cell edge of every row is a column of the table's grid (rtf_table_grid.h), so rows
// with edges of their own multiply the grid's cells.
bool RtfParser::fitsTable(const RtfRow& row) {
    const qsizetype rows = std::get<RtfTable>(content_.blocks.last()).rows.size() + 1;
    if (rows > limits::kMaxRowsPerTable) {
        exceeded(QStringLiteral("tiene tablas de mas de %1 filas").arg(limits::kMaxRowsPerTable));
        return false;
    }
    // Worked on as a copy, so a refused row leaves the table's edges as they were.
    QSet<int> edges = tableEdges_;
    for (const RtfCell& cell : row.cells) edges << cell.leftTwips << cell.rightTwips;
    // Rows with edges 0, 1000, 2000 and 0, 1500, 2000 share four distinct edges, so three columns:
    // 2 rows make 6 grid cells. qMax covers a row without cells, where the count would be -1.
    if (rows * qMax<qsizetype>(0, edges.size() - 1) > limits::kMaxTableGridCells) {
        exceeded(QStringLiteral("tiene tablas de mas de %1 celdas").arg(limits::kMaxTableGridCells));
        return false;
    }
    tableEdges_ = std::move(edges);
    return true;
}

// A paragraph outside the table ends it; a row left without "\row" is kept all the same.
void RtfParser::closeTable() {
    // The cell has to come before the row, since appendRow drops out when it finds no cells.
    if (!cellParagraphs_.isEmpty()) appendCell();
    appendRow();
    tableOpen_ = false;
}

void RtfParser::exceeded(const QString& what) {
    // The first problem is the one reported. Recording it does not interrupt the current token;
    // parse() stops before the next.
    if (content_.problem.isEmpty()) content_.problem = what;
}

// Groups left open are dropped first, so a last paragraph without "\par" takes the outermost
// formatting. It is ended before closeTable because it may itself belong to a cell of the pending
// row.
void RtfParser::finish() {
    while (stack_.size() > 1) stack_.removeLast();
    if (!paragraph_.runs.isEmpty()) endParagraph();
    closeTable();
}

// A negative number means that the text has chosen no font, and "\deff" decides.
int RtfParser::resolvedFont(const CharState& chars) const { return chars.font >= 0 ? chars.font : defaultFont_; }

QTextCharFormat RtfParser::charFormat(const CharState& chars) const {
    QTextCharFormat format;
    const QString family = fonts_.family(resolvedFont(chars));
    // For a number the font table lacks, no family is set and the document's default font applies.
    if (!family.isEmpty()) format.setFontFamilies({family});
    format.setFontPointSize(chars.halfPoints / 2.0);
    format.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    format.setFontItalic(chars.italic);
    format.setFontStrikeOut(chars.strike);
    format.setUnderlineStyle(chars.underline);
    if (chars.caps) format.setFontCapitalization(QFont::AllUppercase);
    format.setVerticalAlignment(chars.verticalAlignment);
    // Automatic and unknown indexes give an invalid colour, and the property is then left unset
    // instead of being set to black.
    if (const QColor color = colors_.color(chars.color); color.isValid()) format.setForeground(color);
    if (const QColor color = colors_.color(chars.background); color.isValid()) format.setBackground(color);
    return format;
}

QTextBlockFormat RtfParser::blockFormat(const ParaState& para) const {
    QTextBlockFormat format;
    format.setAlignment(para.alignment);
    format.setLeftMargin(px(para.leftTwips));
    format.setRightMargin(px(para.rightTwips));
    format.setTextIndent(px(para.firstLineTwips));
    format.setTopMargin(px(para.beforeTwips));
    format.setBottomMargin(px(para.afterTwips));
    if (!para.tabs.isEmpty()) format.setTabPositions(para.tabs);
    if (para.pageBreakBefore) format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
    // In a multiple, 240 twips are one line, so 360 gives 150 percent. Otherwise 240 means at
    // least 16 px and -240 exactly 16 px; 0 leaves the font's own height.
    if (para.lineTwips > 0 && para.lineMultiple)
        format.setLineHeight(para.lineTwips * 100.0 / 240.0, QTextBlockFormat::ProportionalHeight);
    else if (para.lineTwips > 0)
        format.setLineHeight(px(para.lineTwips), QTextBlockFormat::MinimumHeight);
    else if (para.lineTwips < 0)
        format.setLineHeight(px(-para.lineTwips), QTextBlockFormat::FixedHeight);
    return format;
}

}  // namespace detail

// Each call needs a new parser, as parse() moves the content out of it.
RtfContent parse_rtf(const QByteArray& rtf) { return detail::RtfParser(rtf).parse(); }

}  // namespace zarpel::report
