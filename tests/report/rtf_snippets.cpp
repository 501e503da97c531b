/*
 * Wraps RTF fragments in a fixed header, has the reader parse them, and looks up text and formats
 * in the resulting document by searching for a word.
 */
#include "rtf_snippets.h"

#include "rtf_reader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <gtest/gtest.h>

namespace rt {

// The closing brace is added here, so a body should balance its own braces.
std::unique_ptr<QTextDocument> read_body(const QByteArray& body) {
    const QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0"
                           "{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}{\\f2\\fdecor Free 3 of 9;}}"
                           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\n" +
                           body + "}";
    return zarpel::report::read_rtf(rtf);
}

QString blocks_text(const QTextDocument& doc) {
    QStringList texts;
    for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) texts << block.text();
    return texts.join(u'|');
}

// A missing word records a test failure and yields position 0, so callers carry on with a valid
// position.
static int position_of(const QTextDocument& doc, const QString& word) {
    const QTextCursor found = doc.find(word, 0, QTextDocument::FindCaseSensitively);
    EXPECT_FALSE(found.isNull()) << "no " << word.toStdString() << " in " << blocks_text(doc).toStdString();
    return found.isNull() ? 0 : found.selectionStart();
}

QTextCharFormat format_of(const QTextDocument& doc, const QString& word) {
    QTextCursor cursor(const_cast<QTextDocument*>(&doc));
    // charFormat() describes the character before the cursor, so the cursor goes one past the
    // word's first character.
    cursor.setPosition(position_of(doc, word) + 1);
    return cursor.charFormat();
}

QTextBlockFormat block_format_of(const QTextDocument& doc, const QString& word) {
    return doc.findBlock(position_of(doc, word)).blockFormat();
}

}  // namespace rt
