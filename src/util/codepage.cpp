/*
 * Converts between Unicode text and Windows-1252 bytes. One table covers the range where the code
 * page departs from Latin-1: encoding searches it for the character, decoding indexes it by the
 * byte. The check for characters that do not fit uses the same encoder as the conversion, so the
 * two agree.
 */
#include "codepage.h"

#include <QList>
#include <array>

namespace zarpel {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80-0x9F; five of those are unassigned.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char32_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    // The position in the table gives the byte: the euro sign, U+20AC, is at 0 and becomes 0x80.
    // The unassigned bytes stand in the table as themselves, so they survive a round trip.
    for (size_t i = 0; i < kHigh.size(); ++i)
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    return '?';
}

}  // namespace

QByteArray to_ansi(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    // UCS-4 joins surrogate pairs, so a character beyond U+FFFF becomes one question mark, not
    // two.
    for (char32_t c : text.toUcs4()) out.append(encodeOne(c));
    return out;
}

qsizetype fuera_de_ansi(const QString& text) {
    qsizetype posicion = 0;
    for (char32_t c : text.toUcs4()) {
        ++posicion;
        // A question mark in the text encodes to itself and does fit; only one that replaced
        // another character counts.
        if (encodeOne(c) == '?' && c != U'?') return posicion;
    }
    return 0;
}

QString from_ansi(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes) {
        // Plain char may be signed, and a negative value would miss the range test and index
        // outside the table.
        const auto u = static_cast<unsigned char>(b);
        out.append(u >= 0x80 && u < 0xA0 ? QChar(kHigh[u - 0x80]) : QChar(u));
    }
    return out;
}

QByteArray ansi_lines(const QStringList& lines) {
    QByteArray body;
    for (const QString& line : lines) body += to_ansi(line) + "\r\n";
    return body;
}

}  // namespace zarpel
