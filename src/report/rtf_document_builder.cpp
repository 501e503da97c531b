#include "rtf_document_builder.h"

#include "code39_symbol.h"
#include "code39_text_object.h"
#include "layout_units.h"
#include "rtf_table_grid.h"

#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

namespace zarpel::report {
namespace {

// Documents without their own font print in the face and size of the voucher's text element.
constexpr int kDefaultPointSize = 12;

class DocumentWriter {
public:
    explicit DocumentWriter(QTextDocument* document) : cursor_(document) {}

    void writeBlocks(const QList<RtfBlock>& blocks) {
        for (const RtfBlock& block : blocks) {
            if (const auto* paragraph = std::get_if<RtfParagraph>(&block))
                writeParagraph(*paragraph);
            else
                writeTable(std::get<RtfTable>(block));
        }
    }

private:
    void writeParagraph(const RtfParagraph& paragraph) {
        keepSpaceAfterTable(paragraph.format.topMargin());
        if (reuseBlock_) {
            cursor_.setBlockFormat(paragraph.format);
            // Merged: in a table cell this format also carries the cell's own properties.
            cursor_.mergeBlockCharFormat(paragraph.markFormat);
            reuseBlock_ = false;
        } else {
            cursor_.insertBlock(paragraph.format, paragraph.markFormat);
        }
        writeRuns(paragraph.runs);
    }

    void writeRuns(const QList<RtfRun>& runs) {
        for (qsizetype i = 0; i < runs.size(); ++i) {
            if (!runs.at(i).barcodeFont) {
                cursor_.insertText(runs.at(i).text, runs.at(i).format);
                continue;
            }
            // Writers may split one code over several runs of the same font.
            QString text;
            const QTextCharFormat format = runs.at(i).format;
            for (; i < runs.size() && runs.at(i).barcodeFont; ++i) text += runs.at(i).text;
            --i;
            writeBarcodeText(text, format);
        }
    }

    void writeBarcodeText(const QString& text, const QTextCharFormat& format) {
        static const QRegularExpression framedCode(QStringLiteral("\\*([^*]+)\\*"));
        qsizetype done = 0;
        for (auto it = framedCode.globalMatch(text); it.hasNext();) {
            const QRegularExpressionMatch match = it.next();
            if (!is_code39_text(match.captured(1))) continue;
            cursor_.insertText(text.mid(done, match.capturedStart() - done), format);
            cursor_.insertText(QString(QChar::ObjectReplacementCharacter),
                               code39_object_format(format, match.captured(1), match.captured(0)));
            done = match.capturedEnd();
        }
        cursor_.insertText(text.mid(done), format);
    }

    void writeTable(const RtfTable& rtfTable) {
        tableBefore_ = nullptr;
        if (reuseBlock_) collapseBlockBeforeTable();
        const RtfTableGrid grid(rtfTable);
        if (grid.columnCount() <= 0) return;
        QTextTable* table = cursor_.insertTable(rtfTable.rows.size(), grid.columnCount(), grid.tableFormat());
        for (const RtfTableGrid::Placement& place : grid.placements()) {
            if (place.rowSpan > 1 || place.columnSpan > 1) mergeCells(table, place);
            QTextTableCell cell = table->cellAt(place.row, place.column);
            cursor_ = cell.firstCursorPosition();
            reuseBlock_ = true;
            for (const RtfParagraph& paragraph : place.cell->paragraphs) writeParagraph(paragraph);
            // The cell's format lives in its first block's character format: set it last.
            QTextCharFormat format = cell.format();
            format.merge(grid.cellFormat(place));
            cell.setFormat(format);
        }
        cursor_.movePosition(QTextCursor::End);
        reuseBlock_ = true;  // the document already holds an empty block after a table
        tableBefore_ = table;
    }

    // A table cannot open a document or follow another table directly: the layout keeps an
    // empty block before it. That block should take no room.
    void collapseBlockBeforeTable() {
        QTextBlockFormat format;
        format.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor_.setBlockFormat(format);
        reuseBlock_ = false;
    }

    // The layout drops the space before a paragraph that follows a table; the table keeps it instead.
    void keepSpaceAfterTable(qreal space) {
        if (!tableBefore_) return;
        QTextTableFormat format = tableBefore_->format();
        format.setBottomMargin(qMax(format.bottomMargin(), space));
        tableBefore_->setFormat(format);
        tableBefore_ = nullptr;
    }

    // Merging keeps the empty blocks of the covered cells; they would add blank lines.
    static void mergeCells(QTextTable* table, const RtfTableGrid::Placement& place) {
        table->mergeCells(place.row, place.column, place.rowSpan, place.columnSpan);
        const QTextTableCell cell = table->cellAt(place.row, place.column);
        QTextCursor cursor = cell.firstCursorPosition();
        cursor.setPosition(cell.lastCursorPosition().position(), QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    }

    QTextCursor cursor_;
    bool reuseBlock_ = true;
    QTextTable* tableBefore_ = nullptr;
};

}  // namespace

void build_document(const RtfContent& content, QTextDocument* document) {
    document->clear();
    document->setUseDesignMetrics(true);
    document->setDocumentMargin(0);
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(kDefaultPointSize);
    document->setDefaultFont(font);
    QTextOption option = document->defaultTextOption();
    option.setTabStopDistance(twips_to_px(content.defaultTabTwips));
    document->setDefaultTextOption(option);
    DocumentWriter(document).writeBlocks(content.blocks);
    // Registering creates the layout; created earlier, it would lay the page out again on every insertion.
    install_code39_objects(document);
}

}  // namespace zarpel::report
