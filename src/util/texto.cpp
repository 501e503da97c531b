/*
 * Cuts, cleans, escapes and converts text for the rest of the program. The helpers at the top are
 * shared: recorto() does the trimming, and digitsFrom() does the digit reading for both integer
 * readers. The number readers take the longest numeric beginning of a text and ignore what
 * follows, so they answer 0 where nothing can be read instead of failing. No function keeps state
 * between calls, and each works on its own copy or builds a new text.
 */
#include "texto.h"

#include <QStringList>

#include <limits>

namespace {

// Covers tab, CR, LF and the other control characters, but not the no-break space (0x00A0).
bool isBlank(QChar c) { return c.unicode() <= 0x20; }

// Blanks and control characters off both ends.
QString recorto(const QString& s) {
    qsizetype begin = 0;
    qsizetype end = s.size();
    while (begin < end && isBlank(s[begin])) ++begin;
    while (end > begin && isBlank(s[end - 1])) --end;
    return s.mid(begin, end - begin);
}

// A separator outside double quotes becomes a bar; bars split, quotes drop out.
QStringList camposDe(const QString& linea, QChar separador) {
    // With a comma as separator, a,"b,c"|d gives the fields a, then b,c and then d. A bar already
    // in the line splits too, even inside quotes.
    QString marcado = linea;
    bool entreComillas = false;
    for (QChar& c : marcado) {
        if (c == QLatin1Char('"')) entreComillas = !entreComillas;
        else if (c == separador && !entreComillas) c = QLatin1Char('|');
    }
    // Empty fields are kept, so "a,,b" has three and the positions stay fixed.
    QStringList campos = marcado.split(QLatin1Char('|'));
    for (QString& campo : campos) campo.remove(QLatin1Char('"'));
    return campos;
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'a' && u <= 'f') return u - 'a' + 10;
    if (u >= 'A' && u <= 'F') return u - 'A' + 10;
    return -1;
}

// Accumulates digits of `base` from `pos`, stopping at the first one that does not
// belong; a value beyond the range stays at the limit.
qint64 digitsFrom(const QString& s, qsizetype pos, int base, bool negative) {
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 value = 0;
    for (; pos < s.size(); ++pos) {
        const int d = hexDigit(s[pos]);
        if (d < 0 || d >= base) break;
        // Tested before multiplying, because signed overflow is undefined. In base 10, after
        // 922337203685477580 a 7 still fits and gives the exact limit, while an 8 returns the
        // limit at once.
        if (value > (limit - d) / base) return negative ? std::numeric_limits<qint64>::min() : limit;
        value = value * base + d;
    }
    return negative ? -value : value;
}

// False past the end of the text, so callers need no bounds check of their own.
bool isDigit(const QString& s, qsizetype pos) {
    return pos < s.size() && s[pos] >= QLatin1Char('0') && s[pos] <= QLatin1Char('9');
}

qsizetype skipDigits(const QString& s, qsizetype pos) {
    while (isDigit(s, pos)) ++pos;
    return pos;
}

// Takes one byte of UTF-8; the bytes of a character beyond ASCII match nothing here and get
// encoded.
bool isUrlSafe(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
           QByteArrayView("!$'()*-.@_").contains(c);
}

}  // namespace

int bool_a_entero(bool b) { return b ? 1 : 0; }

QString CompletarConCeros(const QString& s) {
    // Every space changes, inner ones too, and the length stays: " 1 2" becomes "0102".
    QString out = s;
    return out.replace(QLatin1Char(' '), QLatin1Char('0'));
}

QString doy_campo(const QString& linea, int n, QChar separador, bool recortar) {
    // Fields count from 1. A field that does not exist and an empty one both come back empty.
    if (linea.isEmpty() || n < 1) return {};
    const QStringList campos = camposDe(linea, separador);
    if (campos.size() < n) return {};
    const QString campo = campos[n - 1];
    return recortar ? recorto(campo) : campo;
}

QString limpio_texto(const QString& texto, int largo) {
    static const QChar atilde(0x00C3);
    QString t = texto;
    // Each ampersand is replaced, even one that already begins an entity: "&amp;" becomes
    // "&amp;amp;".
    t.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    t.remove(QLatin1Char('<'));
    t.remove(QLatin1Char('>'));
    const QString acentuadas = QStringLiteral("ÁÉÍÓÚáéíóúÑñ");
    const QString llanas = QStringLiteral("AEIOUaeiouNn");
    // The two lists pair up by position, so they must keep the same length and order.
    for (qsizetype i = 0; i < acentuadas.size(); ++i) t.replace(acentuadas[i], llanas[i]);
    // UTF-8 read as Windows-1252: ñ, ó, í, Ñ (and Á below) come out as "Ã" plus one character.
    t.replace(QString(atilde) + QChar(0x00B1), QStringLiteral("n"));
    t.replace(QString(atilde) + QChar(0x00B3), QStringLiteral("o"));
    t.replace(QString(atilde) + QChar(0x00AD), QStringLiteral("i"));
    t.replace(QString(atilde) + QChar(0x2018), QStringLiteral("N"));
    t.remove(QLatin1Char('\n'));
    t.remove(QLatin1Char('\r'));
    // Must follow the pairs above, which need the "Ã" to match; otherwise "Ã±" would end as "A±"
    // instead of "n". For Á the second character is 0x0081, removed next.
    t.replace(atilde, QLatin1Char('A'));
    t.remove(QChar(0x0081));
    // The limit counts characters after the replacements, so an ampersand takes five; 0 or less
    // means no limit. Trimming comes last and may shorten the result further.
    if (largo > 0) t.truncate(largo);
    return recorto(t);
}

QString caracteres_a_entidades(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    for (const QChar c : texto) {
        const char16_t u = c.unicode();
        // ñ (0x00F1) becomes "&#241;". Ampersands pass unchanged, so entities already in the text
        // survive; the soft hyphen (0x00AD) and characters above 0x00FF are also left as they are.
        if (u == '$') out += QStringLiteral("&#036;");
        else if (u >= 0x00A0 && u <= 0x00FF && u != 0x00AD) out += QStringLiteral("&#%1;").arg(int(u));
        else out += c;
    }
    return out;
}

namespace zarpel {

QString trim_blanks(const QString& texto) { return recorto(texto); }

QString url_encode(const QString& texto) {
    QString out;
    // Works byte by byte on the UTF-8 form, so ñ becomes "%C3%B1". The cast to unsigned keeps a
    // byte above 0x7F from turning into a negative number.
    for (const char c : texto.toUtf8()) {
        if (c == ' ') out += QLatin1Char('+');
        else if (isUrlSafe(c)) out += QLatin1Char(c);
        else out += QStringLiteral("%%1").arg(static_cast<unsigned char>(c), 2, 16, QLatin1Char('0')).toUpper();
    }
    return out;
}

QString xml_escape(const QString& texto) {
    QString out;
    out.reserve(texto.size());
    // One pass over the input, so the ampersand of an entity just added is not escaped again.
    for (const QChar c : texto) {
        switch (c.unicode()) {
        case '&': out += QStringLiteral("&amp;"); break;
        case '<': out += QStringLiteral("&lt;"); break;
        case '>': out += QStringLiteral("&gt;"); break;
        case '"': out += QStringLiteral("&quot;"); break;
        case '\'': out += QStringLiteral("&apos;"); break;
        default: out += c;
        }
    }
    return out;
}

QString xml_element(const QString& nombre, const QString& valor) {
    // Only the value is escaped; nombre goes in as given and must already be a valid element name.
    return "<" + nombre + ">" + xml_escape(valor) + "</" + nombre + ">";
}

// Skips the leading blanks and an optional sign; true for a minus.
static bool read_sign(const QString& texto, qsizetype& pos) {
    while (pos < texto.size() && isBlank(texto[pos])) ++pos;
    // Steps over one sign only; in "--5" the second minus stops the digits and the result is 0.
    if (pos < texto.size() && (texto[pos] == QLatin1Char('-') || texto[pos] == QLatin1Char('+')))
        return texto[pos++] == QLatin1Char('-');
    return false;
}

qint64 leading_decimal(const QString& texto) {
    qsizetype pos = 0;
    const bool negative = read_sign(texto, pos);
    return digitsFrom(texto, pos, 10, negative);
}

qint64 leading_integer(const QString& texto) {
    qsizetype pos = 0;
    const bool negative = read_sign(texto, pos);
    const QStringView rest = QStringView(texto).mid(pos);
    // "0x1F", "$1F" and "x1F" all give 31, and "-$10" gives -16. Without this test "0x1F" would
    // stop at the x and give 0.
    if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) return digitsFrom(texto, pos + 2, 16, negative);
    if (rest.startsWith(QLatin1Char('$')) || rest.startsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        return digitsFrom(texto, pos + 1, 16, negative);
    return digitsFrom(texto, pos, 10, negative);
}

double leading_real(const QString& texto) {
    qsizetype begin = 0;
    while (begin < texto.size() && isBlank(texto[begin])) ++begin;
    qsizetype pos = begin;
    if (pos < texto.size() && (texto[pos] == QLatin1Char('-') || texto[pos] == QLatin1Char('+'))) ++pos;
    const qsizetype intEnd = skipDigits(texto, pos);
    qsizetype end = intEnd;
    if (end < texto.size() && texto[end] == QLatin1Char('.')) end = skipDigits(texto, end + 1);
    // Leaves the point out of the digit count: "." has none and gives 0, while "5." and ".5" have
    // one each.
    if (end - pos - (end > intEnd ? 1 : 0) <= 0) return 0.0;  // no digit at all
    if (end < texto.size() && (texto[end] == QLatin1Char('e') || texto[end] == QLatin1Char('E'))) {
        qsizetype exp = end + 1;
        if (exp < texto.size() && (texto[exp] == QLatin1Char('-') || texto[exp] == QLatin1Char('+'))) ++exp;
        // The exponent counts only when a digit follows: "1.5e3kg" gives 1500, but "3em" gives 3.
        if (isDigit(texto, exp)) end = skipDigits(texto, exp);
    }
    bool ok = false;
    const double value = QStringView(texto).mid(begin, end - begin).toDouble(&ok);
    return ok ? value : 0.0;
}

}  // namespace zarpel
