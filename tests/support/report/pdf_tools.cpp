/*
 * Runs command-line tools on a PDF and turns their standard output into text, counts and lists.
 * Everything goes through run_tool(), which records a test failure and returns empty text when a
 * command cannot finish; the parsers then give zero or an empty list, so the test carries on.
 */
#include "pdf_tools.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>

namespace rt {

QString run_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    // The limit is two minutes. A non-zero exit code is not a failure here: zbarimg, for one,
    // exits that way when it finds no symbol.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << program.toStdString() << " did not run (poppler-utils and zbar-tools are needed): "
                      << process.errorString().toStdString();
        return {};
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString pdf_text(const QString& pdfPath) { return run_tool("pdftotext", {"-layout", pdfPath, "-"}); }

QString pdf_info(const QString& pdfPath) { return run_tool("pdfinfo", {pdfPath}); }

int pdf_pages(const QString& pdfPath) {
    // The multiline option lets ^ match at each line of the output. "Pages:  3" gives 3; without a
    // match the capture is empty and toInt() gives 0.
    static const QRegularExpression pages(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    return pages.match(pdf_info(pdfPath)).captured(1).toInt();
}

QStringList pdf_code39(const QString& pdfPath) {
    QTemporaryDir dir;
    run_tool("pdftoppm", {"-r", "300", "-png", pdfPath, dir.filePath("page")});
    QStringList images;
    // pdftoppm pads page numbers with zeros, so name order is page order.
    for (const QString& name : QDir(dir.path()).entryList({"page*.png"}, QDir::Files, QDir::Name))
        images << dir.filePath(name);
    if (images.isEmpty()) return {};
    QStringList codes;
    // A line such as "CODE-39:ABC123" yields "ABC123", the prefix being 8 characters long.
    const QStringList lines = run_tool("zbarimg", QStringList{"-q", "--nodbus"} + images).split('\n', Qt::SkipEmptyParts);
    for (const QString& line : lines)
        if (line.startsWith("CODE-39:")) codes << line.mid(8);
    return codes;
}

QList<Word> pdf_words(const QString& pdfPath) {
    QXmlStreamReader xml(run_tool("pdftotext", {"-bbox", pdfPath, "-"}));
    QList<Word> words;
    int page = 0;
    // atEnd() is also true after a parse error, so empty or broken output ends the loop with the
    // words read so far.
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        if (xml.name() == u"page") ++page;
        if (xml.name() != u"word") continue;
        const auto attributes = xml.attributes();
        Word word{{},
                  attributes.value("xMin").toDouble(),
                  attributes.value("yMin").toDouble(),
                  attributes.value("xMax").toDouble(),
                  attributes.value("yMax").toDouble(),
                  page};
        // Read after the attributes, because readElementText() moves the reader on to the closing
        // tag.
        word.text = xml.readElementText();
        words << word;
    }
    return words;
}

}  // namespace rt
