#include "page_painter.h"

#include "layout_units.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextDocument>

namespace zarpel::report {
namespace {

constexpr qreal kMarginMm = 10;
constexpr qreal kEdgeGap = 0.5;  // layout pixels

// Fonts resolve against the layout's paint device; a fixed 96 dpi device keeps the
// layout the same on every screen and printer, and painting scales it to the device.
class LayoutDevice : public QObject {
    Q_OBJECT

public:
    explicit LayoutDevice(QObject* parent) : QObject(parent), image_(1, 1, QImage::Format_RGB32) {
        const int dotsPerMeter = qRound(kLayoutDpi / 0.0254);
        image_.setDotsPerMeterX(dotsPerMeter);
        image_.setDotsPerMeterY(dotsPerMeter);
    }
    QPaintDevice* device() { return &image_; }

private:
    QImage image_;
};

void useLayoutDevice(QTextDocument* document) {
    auto* holder = document->findChild<LayoutDevice*>(QString(), Qt::FindDirectChildrenOnly);
    if (!holder) holder = new LayoutDevice(document);
    document->documentLayout()->setPaintDevice(holder->device());
}

// Lays the document out on pages of that size (layout pixels); false past the limit.
bool laidOutWithinLimit(QTextDocument* document, const QSizeF& page, const QString& source, QString* error) {
    useLayoutDevice(document);
    document->setPageSize(page);
    const int pages = document->pageCount();
    if (pages <= kMaxVoucherPages) return true;
    if (error)
        *error = QStringLiteral("La plantilla %1 da un voucher de %2 paginas y un voucher tiene a lo sumo %3: "
                                "no se imprime. Corrija la plantilla")
                     .arg(source.isEmpty() ? QStringLiteral("del voucher") : source)
                     .arg(pages)
                     .arg(kMaxVoucherPages);
    return false;
}

}  // namespace

QPageLayout voucher_page_layout() {
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                       QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

void apply_voucher_page(QPagedPaintDevice* device) {
    if (device->setPageLayout(voucher_page_layout())) return;
    // A printer whose minimum margins are wider than ours keeps its own.
    device->setPageSize(QPageSize(QPageSize::A4));
    device->setPageOrientation(QPageLayout::Portrait);
    device->setPageMargins(QMarginsF(kMarginMm, kMarginMm, kMarginMm, kMarginMm), QPageLayout::Millimeter);
}

bool within_page_limit(QTextDocument* document, const QString& source, QString* error) {
    return laidOutWithinLimit(document, voucher_page_layout().paintRectPixels(kLayoutDpi).size(), source, error);
}

bool paint_document(QTextDocument* document, QPagedPaintDevice* device, QString* error, const QString& source) {
    const qreal scaleX = device->logicalDpiX() / qreal(kLayoutDpi);
    const qreal scaleY = device->logicalDpiY() / qreal(kLayoutDpi);
    const QSizeF page(device->width() / scaleX, device->height() / scaleY);
    if (!laidOutWithinLimit(document, page, source, error)) return false;

    QPainter painter;
    if (!painter.begin(device)) {
        if (error) *error = QStringLiteral("No se puede imprimir: la impresora o el archivo de destino no responde");
        return false;
    }
    const int pages = document->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) device->newPage();
        painter.save();
        painter.scale(scaleX, scaleY);
        painter.translate(0, -i * page.height());
        // Lines moved to the next page start exactly at this page's bottom edge; a clip that
        // touched it would paint them here too, outside the visible page but in the PDF's text.
        document->drawContents(&painter, QRectF(0, i * page.height(), page.width(), page.height() - kEdgeGap));
        painter.restore();
    }
    return painter.end();
}

}  // namespace zarpel::report

#include "page_painter.moc"
