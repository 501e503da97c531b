/*
 * Judges a font by its name alone, with two case-insensitive searches that may match anywhere in
 * the name.
 */
#include "barcode_font.h"

#include <QRegularExpression>

namespace zarpel::report {

bool is_code39_font_name(const QString& fontName) {
    static const QRegularExpression threeOfNine(QStringLiteral("3\\s*of\\s*9"),
                                                QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression code39Family(QStringLiteral("code|bar|c39|idautomation"),
                                                 QRegularExpression::CaseInsensitiveOption);
    if (threeOfNine.match(fontName).hasMatch()) return true;
    // The number alone is not enough: "C39HrP24DhTt" passes through "c39", while "Sans 39" does
    // not.
    return fontName.contains(QLatin1String("39")) && code39Family.match(fontName).hasMatch();
}

}  // namespace zarpel::report
