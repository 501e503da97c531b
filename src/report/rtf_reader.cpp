/*
 * Turns RTF bytes or an RTF file into a QTextDocument in two steps: parse_rtf yields an
 * RtfContent, and build_document fills the document from it. The read_rtf overloads hand over
 * whatever was built, even when the content carries a problem. read_rtf_file is stricter and
 * treats a problem as a failure, returning null with a message.
 */
#include "rtf_reader.h"

#include "rtf_document_builder.h"
#include "rtf_parser.h"

#include <QFile>
#include <QTextDocument>

namespace zarpel::report {

// Only the opening is tested, so "{\rtf1" passes whatever follows it.
bool looks_like_rtf(const QByteArray& bytes) { return bytes.trimmed().startsWith("{\\rtf"); }

void read_rtf(const QByteArray& rtf, QTextDocument* document, QString* problem) {
    const RtfContent content = parse_rtf(rtf);
    build_document(content, document);
    // Assigned even when empty, so a message left by an earlier call is cleared.
    if (problem) *problem = content.problem;
}

std::unique_ptr<QTextDocument> read_rtf(const QByteArray& rtf) {
    auto document = std::make_unique<QTextDocument>();
    read_rtf(rtf, document.get());
    return document;
}

std::unique_ptr<QTextDocument> read_rtf_file(const QString& path, QString* error, const QString& templatePath) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("No se puede leer el archivo %1: %2").arg(path, file.errorString());
        return nullptr;
    }
    const QByteArray bytes = file.readAll();
    if (!looks_like_rtf(bytes)) {
        if (error) *error = QStringLiteral("El archivo %1 no es un documento RTF").arg(path);
        return nullptr;
    }
    auto document = std::make_unique<QTextDocument>();
    QString problem;
    read_rtf(bytes, document.get(), &problem);
    if (!problem.isEmpty()) {
        // A part left out could be a tag; printing the rest would look like a whole voucher.
        if (error)
            *error = QStringLiteral("La plantilla %1 %2: no se puede imprimir. Corrijala en el procesador de textos")
                         .arg(templatePath.isEmpty() ? path : templatePath, problem);
        return nullptr;
    }
    return document;
}

}  // namespace zarpel::report
