#pragma once
// The poppler and zbar commands that look at a rendered PDF the way a person and a
// gate scanner would.
#include <QString>
#include <QStringList>

namespace rt {

// Runs a command; its standard output, or a failed expectation when it cannot run.
QString run_tool(const QString& program, const QStringList& arguments);

QString pdf_text(const QString& pdfPath);  // pdftotext
QString pdf_info(const QString& pdfPath);  // pdfinfo
int pdf_pages(const QString& pdfPath);
// The Code 39 symbols zbarimg finds on the pages rendered at 300 dpi.
QStringList pdf_code39(const QString& pdfPath);

struct Word {
    QString text;
    double xMin, yMin, xMax, yMax;  // points from the page's top left corner
    int page;
};
QList<Word> pdf_words(const QString& pdfPath);  // pdftotext -bbox

}  // namespace rt
