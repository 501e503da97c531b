#pragma once
// The demo voucher template, and the same with one tag retyped inside as a word
// processor writes it back: the review and zarpelctl's check must name such tags.
#include <QByteArray>
#include <QFile>
#include <gtest/gtest.h>

namespace zt {

inline QByteArray demo_voucher() {
    QFile file(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf");
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// The demo with one tag retyped inside, as LibreOffice writes it back: the tag split over
// three lines and runs ("[CAMIO}{\loch" / "N}{\loch" / "  ]}").
inline QByteArray with_split(const QByteArray& whole, const QByteArray& first, const QByteArray& rest) {
    QByteArray rtf = demo_voucher();
    const qsizetype at = rtf.indexOf(whole);
    EXPECT_GE(at, 0) << whole.constData();
    return rtf.replace(at, whole.size(), first + "}{\\loch\n" + rest + "}{\\loch\n  ]");
}

inline QByteArray split_code() { return with_split("[CODIGO]", "[CODI", "GO"); }
inline QByteArray split_carrier() { return with_split("[CAMION  ]", "[CAMIO", "N"); }

}  // namespace zt
