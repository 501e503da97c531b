/*
 * Turns the body of a data request into its five fields. The body is first converted from the ANSI
 * code page, then each element is picked out, and the statement alone goes through two further
 * decodings.
 */
#include "data_request.h"

#include "codepage.h"
#include "element_text.h"

#include <QRegularExpression>

namespace sandbox {
namespace {

QString decodeCharacterReferences(const QString& text) {
    static const QRegularExpression ref(QStringLiteral("&#(\\d{1,7});"));
    QString out;
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        // Seven digits at most, so the value fits in a uint. Code 0 and codes above 0x10FFFF are
        // no characters, and their reference stays in the text as written.
        const uint code = m.captured(1).toUInt();
        out += code > 0 && code <= 0x10FFFF ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                                            : m.captured(0);
        last = m.capturedEnd();
    }
    out += QStringView(text).mid(last);
    return out;
}

}  // namespace

QString decode_statement(const QString& encoded) {
    QByteArray bytes = encoded.toLatin1();
    // Must come before the percent decoding, or a real plus sign sent as "%2B" would turn into a
    // blank too.
    bytes.replace('+', ' ');
    // References are decoded last because they may be percent-encoded themselves: "%26%23241%3B"
    // becomes "&#241;" and then "ñ".
    return decodeCharacterReferences(QString::fromUtf8(QByteArray::fromPercentEncoding(bytes)));
}

std::optional<DataRequest> parse_data_request(const QByteArray& body) {
    const QString text = zarpel::from_ansi(body);
    const auto alias = element_text(text, QStringLiteral("Alias"));
    const auto user = element_text(text, QStringLiteral("Username"));
    const auto password = element_text(text, QStringLiteral("Password"));
    const auto action = element_text(text, QStringLiteral("Action"));
    const auto query = element_text(text, QStringLiteral("Query"));
    // An element that is present but empty passes; only a missing one rejects the request.
    if (!alias || !user || !password || !action || !query) return std::nullopt;
    return DataRequest{*alias, *user, *password, action->trimmed().toUpper(), decode_statement(*query)};
}

}  // namespace sandbox
