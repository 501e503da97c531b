/*
 * Makes a barcode behave as one character of a QTextDocument. code39_object_format stores the
 * data, the label and two sizes in millimetres in the character's format; the layout hands that
 * format back to intrinsicSize to reserve room and to drawObject to paint. Both read the same
 * properties, so a change to the measurements of one has to be made in the other. Without
 * install_code39_objects the layout has no handler for these characters.
 */
#include "code39_text_object.h"

#include "layout_units.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QPainter>
#include <QTextDocument>

namespace zarpel::report {
namespace {

enum Property {
    kData = QTextFormat::UserProperty + 390,
    kLabel,
    kModuleMm,
    kBarHeightMm,
};

// Scanners need clear space on both sides of the bars.
constexpr qreal kQuietZoneModules = 10;
constexpr int kLabelPixelSize = 12;  // 9 points at the layout resolution
constexpr qreal kLabelGapPx = 2;

QFont labelFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(kLabelPixelSize);
    return font;
}

qreal labelHeight() { return QFontMetricsF(labelFont()).height() + kLabelGapPx; }

}  // namespace

QTextCharFormat code39_object_format(const QTextCharFormat& base, const QString& data, const QString& label) {
    // A barcode font of 36 points prints bars of about a third of a millimetre; bigger
    // fonts print bigger symbols, within what gate scanners read well.
    const qreal points = base.fontPointSize() > 0 ? base.fontPointSize() : 36;
    QTextCharFormat format = base;
    format.setObjectType(kCode39ObjectType);
    format.setProperty(kData, data);
    format.setProperty(kLabel, label);
    // 36 points give bars of 0.342 mm; 20 points would give 0.19 and are raised to 0.25, 72 would
    // give 0.684 and are cut to 0.6.
    format.setProperty(kModuleMm, qBound(0.25, points * 0.0095, 0.6));
    format.setProperty(kBarHeightMm, qMax(10.0, points * 25.4 / 72.0));
    return format;
}

void install_code39_objects(QTextDocument* document) {
    if (document->findChild<Code39TextObject*>(QString(), Qt::FindDirectChildrenOnly)) return;
    document->documentLayout()->registerHandler(kCode39ObjectType, new Code39TextObject(document));
}

// A text that cannot be encoded is cached as an empty symbol, so just its label is painted. The
// reference points into the hash: use it before the next call, which may insert and move the
// entries.
const Code39Bars& Code39TextObject::bars(const QString& data) {
    auto it = cache_.find(data);
    if (it == cache_.end()) it = cache_.insert(data, encode_code39(data).value_or(Code39Bars{}));
    return *it;
}

QSizeF Code39TextObject::intrinsicSize(QTextDocument*, int, const QTextFormat& format) {
    const qreal module = mm_to_px(format.doubleProperty(kModuleMm));
    const qreal barsWidth = (bars(format.stringProperty(kData)).modules + 2 * kQuietZoneModules) * module;
    const qreal labelWidth = QFontMetricsF(labelFont()).horizontalAdvance(format.stringProperty(kLabel));
    return {qMax(barsWidth, labelWidth), mm_to_px(format.doubleProperty(kBarHeightMm)) + labelHeight()};
}

void Code39TextObject::drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                                  const QTextFormat& format) {
    const Code39Bars& symbol = bars(format.stringProperty(kData));
    const qreal module = mm_to_px(format.doubleProperty(kModuleMm));
    const qreal barHeight = mm_to_px(format.doubleProperty(kBarHeightMm));
    // Centring leaves the quiet zone blank: 100 modules of 1 px in a rectangle of 120 start 10 px
    // in.
    const qreal left = rect.left() + (rect.width() - symbol.modules * module) / 2;

    painter->save();
    for (const Code39Bars::Bar& bar : symbol.bars)
        painter->fillRect(QRectF(left + bar.x * module, rect.top(), bar.width * module, barHeight), Qt::black);
    painter->setPen(Qt::black);
    painter->setFont(labelFont());
    const QRectF labelRect(rect.left(), rect.top() + barHeight + kLabelGapPx, rect.width(), labelHeight());
    painter->drawText(labelRect, Qt::AlignHCenter | Qt::AlignTop, format.stringProperty(kLabel));
    painter->restore();
}

}  // namespace zarpel::report
