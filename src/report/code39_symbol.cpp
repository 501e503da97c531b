/*
 * Has libzint encode a text as Code 39 and copies the dark bars out in units of one narrow bar, so
 * that a caller can draw them at any size. is_code39_text is a check for callers to make first;
 * encode_code39 does not call it and relies on the library's return codes.
 */
#include "code39_symbol.h"

#include <memory>
#include <zint.h>

namespace zarpel::report {
namespace {

struct SymbolDeleter {
    void operator()(zint_symbol* symbol) const { ZBarcode_Delete(symbol); }
};
using SymbolPtr = std::unique_ptr<zint_symbol, SymbolDeleter>;

QString zintError(const zint_symbol* symbol) {
    return QStringLiteral("No se puede generar el codigo de barras: %1").arg(QString::fromLatin1(symbol->errtxt));
}

}  // namespace

bool is_code39_text(const QString& data) {
    static const QString allowed = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. $/+%");
    if (data.trimmed().isEmpty()) return false;
    for (QChar c : data)
        if (!allowed.contains(c)) return false;
    return true;
}

std::optional<Code39Bars> encode_code39(const QString& data, QString* error) {
    SymbolPtr symbol(ZBarcode_Create());
    // No error text here: without a symbol there is no message to read.
    if (!symbol) return std::nullopt;
    symbol->symbology = BARCODE_CODE39;
    symbol->show_hrt = 0;
    const QByteArray bytes = data.toLatin1();
    const int rc = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char*>(bytes.constData()),
                                   static_cast<int>(bytes.size()));
    // Codes below ZINT_ERROR are warnings and the symbol is still used.
    if (rc >= ZINT_ERROR || ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        if (error) *error = zintError(symbol.get());
        return std::nullopt;
    }
    // Vector output is scaled; the module count of the symbol gives the unit back.
    Code39Bars result;
    result.modules = symbol->width;
    // With a vector 200 wide for 100 modules the unit is 2, and a rectangle at 30 of width 4
    // becomes a bar at 15 of width 2.
    const qreal unit = symbol->vector->width / symbol->width;
    for (const zint_vector_rect* rect = symbol->vector->rectangles; rect; rect = rect->next)
        result.bars.append({rect->x / unit, rect->width / unit});
    return result;
}

}  // namespace zarpel::report
