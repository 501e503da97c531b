#pragma once
// Splits RTF bytes into groups, control words, control symbols and text.
#include <QByteArray>
#include <optional>

namespace zarpel::report {

struct RtfToken {
    enum class Kind { GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text, End };
    Kind kind = Kind::End;
    QByteArray word;     // control word name, or the symbol character
    std::optional<int> parameter;
    char byte = 0;       // HexByte and Text: one byte of text
};

class RtfLexer {
public:
    explicit RtfLexer(const QByteArray& rtf) : rtf_(rtf) {}
    RtfToken next();

private:
    RtfToken readControl();
    RtfToken readControlWord();
    void skipBinary(int length);
    bool atEnd() const { return pos_ >= rtf_.size(); }
    char peek() const { return rtf_.at(pos_); }

    const QByteArray& rtf_;
    qsizetype pos_ = 0;
};

}  // namespace zarpel::report
