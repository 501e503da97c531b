#include "data_request.h"

#include "codepage.h"

#include <QRegularExpression>

namespace sandbox {
namespace {

// The text between <name> and </name>; the values were escaped as XML text.
std::optional<QString> elementText(const QString& body, const QString& name) {
    const QRegularExpression re(QStringLiteral("<%1>(.*?)</%1>").arg(name),
                                QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = re.match(body);
    if (!m.hasMatch()) return std::nullopt;
    QString v = m.captured(1);
    v.replace(QLatin1String("&lt;"), QLatin1String("<"));
    v.replace(QLatin1String("&gt;"), QLatin1String(">"));
    v.replace(QLatin1String("&quot;"), QLatin1String("\""));
    v.replace(QLatin1String("&apos;"), QLatin1String("'"));
    v.replace(QLatin1String("&amp;"), QLatin1String("&"));
    return v;
}

QString decodeCharacterReferences(const QString& text) {
    static const QRegularExpression ref(QStringLiteral("&#(\\d{1,7});"));
    QString out;
    qsizetype last = 0;
    for (auto it = ref.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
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
    bytes.replace('+', ' ');
    return decodeCharacterReferences(QString::fromUtf8(QByteArray::fromPercentEncoding(bytes)));
}

std::optional<DataRequest> parse_data_request(const QByteArray& body) {
    const QString text = zarpel::from_ansi(body);
    const auto alias = elementText(text, QStringLiteral("Alias"));
    const auto user = elementText(text, QStringLiteral("Username"));
    const auto password = elementText(text, QStringLiteral("Password"));
    const auto action = elementText(text, QStringLiteral("Action"));
    const auto query = elementText(text, QStringLiteral("Query"));
    if (!alias || !user || !password || !action || !query) return std::nullopt;
    return DataRequest{*alias, *user, *password, action->trimmed().toUpper(), decode_statement(*query)};
}

}  // namespace sandbox
