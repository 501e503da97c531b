#pragma once
// Code 39 bars of a text, encoded by libzint.
#include <QList>
#include <QString>
#include <optional>

namespace zarpel::report {

struct Code39Bars {
    qreal modules = 0;  // whole symbol width in narrow-bar units, start and stop characters included
    struct Bar {
        qreal x;
        qreal width;
    };
    QList<Bar> bars;  // dark bars, in narrow-bar units from the symbol's left edge
};

// `data` without the "*" start and stop characters: libzint adds them.
// Answers nothing (and an error text) when the text holds characters Code 39 lacks.
std::optional<Code39Bars> encode_code39(const QString& data, QString* error = nullptr);

// Characters Code 39 can carry, besides the "*" that frames every symbol.
bool is_code39_text(const QString& data);

}  // namespace zarpel::report
