#pragma once
// The movement code inside a document: an inline object that paints Code 39 bars
// with the code in plain text beneath, so a scanner at the gate and a person both read it.
#include "code39_symbol.h"

#include <QHash>
#include <QObject>
#include <QTextCharFormat>
#include <QTextObjectInterface>

class QTextDocument;

namespace zarpel::report {

inline constexpr int kCode39ObjectType = QTextFormat::UserObject + 39;

// The format of the object character for `data` (without the framing "*"), sized after
// the template's barcode font size; `label` is printed under the bars.
QTextCharFormat code39_object_format(const QTextCharFormat& base, const QString& data, const QString& label);

// Registers the painter of the barcode objects with the document's layout.
void install_code39_objects(QTextDocument* document);

class Code39TextObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    using QObject::QObject;
    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    const Code39Bars& bars(const QString& data);
    QHash<QString, Code39Bars> cache_;
};

}  // namespace zarpel::report
