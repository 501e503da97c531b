/*
 * Cuts RTF bytes into tokens, one for each call of next(), until a token of kind End. Text comes
 * out one undecoded byte at a time, and nesting or meaning is left to the caller. The lexer keeps
 * a reference to the bytes, so they must outlive it.
 */
#include "rtf_lexer.h"

#include <QtGlobal>

namespace zarpel::report {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Parameters beyond this are nonsense in any real file; clamping keeps the arithmetic safe.
constexpr long kParameterLimit = 100'000'000;

}  // namespace

RtfToken RtfLexer::next() {
    while (!atEnd()) {
        const char c = rtf_.at(pos_++);
        switch (c) {
        case '{': return {RtfToken::Kind::GroupStart, {}, {}, 0};
        case '}': return {RtfToken::Kind::GroupEnd, {}, {}, 0};
        case '\\': return readControl();
        case '\r':
        case '\n': continue;  // line breaks in the file carry no meaning
        default: return {RtfToken::Kind::Text, {}, {}, c};
        }
    }
    return {};
}

RtfToken RtfLexer::readControl() {
    if (atEnd()) return {};
    const char c = peek();
    if (isLetter(c)) return readControlWord();
    ++pos_;
    if (c == '\'') {
        const int high = pos_ < rtf_.size() ? hexValue(rtf_.at(pos_)) : -1;
        const int low = pos_ + 1 < rtf_.size() ? hexValue(rtf_.at(pos_ + 1)) : -1;
        // Without two hex digits only the quote is consumed, and what follows is read as ordinary
        // text.
        if (high < 0 || low < 0) return {RtfToken::Kind::ControlSymbol, QByteArray(1, c), {}, 0};
        pos_ += 2;
        return {RtfToken::Kind::HexByte, {}, {}, static_cast<char>(high * 16 + low)};
    }
    // For "\r\n" this takes the first character, and next() skips the other, so one paragraph ends
    // and not two.
    if (c == '\r' || c == '\n') return {RtfToken::Kind::ControlWord, "par", {}, 0};
    return {RtfToken::Kind::ControlSymbol, QByteArray(1, c), {}, 0};
}

RtfToken RtfLexer::readControlWord() {
    RtfToken token{RtfToken::Kind::ControlWord, {}, {}, 0};
    const qsizetype start = pos_;
    while (!atEnd() && isLetter(peek())) ++pos_;
    token.word = rtf_.mid(start, pos_ - start);

    bool negative = false;
    // A minus counts only before a digit; otherwise it stays in place and becomes text.
    if (!atEnd() && peek() == '-' && pos_ + 1 < rtf_.size() && isDigit(rtf_.at(pos_ + 1))) {
        negative = true;
        ++pos_;
    }
    if (!atEnd() && isDigit(peek())) {
        long value = 0;
        while (!atEnd() && isDigit(peek())) {
            // Clamping at each digit keeps the product at 1,000,000,009 at most, which fits a
            // 32-bit long.
            value = qMin(kParameterLimit, value * 10 + (rtf_.at(pos_++) - '0'));
        }
        token.parameter = static_cast<int>(negative ? -value : value);
    }
    if (!atEnd() && peek() == ' ') ++pos_;  // the delimiting blank belongs to the word

    // Raw bytes may look like braces or backslashes, so they are jumped over, after the delimiting
    // blank is gone.
    if (token.word == "bin" && token.parameter) skipBinary(*token.parameter);
    return token;
}

void RtfLexer::skipBinary(int length) {
    if (length > 0) pos_ = qMin(rtf_.size(), pos_ + length);
}

}  // namespace zarpel::report
