// The code page, the date-time values and the pick-list helpers, briefly.
#include "codepage.h"
#include "fecha.h"
#include "listas.h"

#include <gtest/gtest.h>

using namespace zarpel;

// Checks three groups of helpers on fixed values: text to and from Windows-1252 bytes, dates held
// as days since 1899-12-30 with the time as the fraction, and selection in a pick-list. The tests
// share no state, so their order does not matter.
TEST(Codepage, RoundTripsTheWholeCodePage) {
    QByteArray all;
    for (int b = 0; b < 256; ++b) all.append(static_cast<char>(b));
    EXPECT_EQ(to_ansi(from_ansi(all)), all);
    EXPECT_EQ(to_ansi(QStringLiteral("Año €")), QByteArray("A\xF1o \x80"));
    // A character the code page lacks becomes one question mark, so this direction can lose text.
    EXPECT_EQ(to_ansi(QStringLiteral("ő→")), QByteArray("??"));
    EXPECT_EQ(from_ansi("\x93x\x94"), QStringLiteral("“x”"));
}

TEST(Fecha, DaysSince1899) {
    EXPECT_EQ(to_tdatetime(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(to_tdatetime(QDate(2023, 6, 13)), 45090.0);
    const QDateTime t(QDate(2023, 6, 13), QTime(14, 5, 9));
    EXPECT_EQ(to_qdatetime(to_tdatetime(t)), t);
    EXPECT_EQ(fecha_yyyymmdd(to_tdatetime(t)), "20230613");
    EXPECT_EQ(hora_hhnnss(to_tdatetime(t)), "14:05:09");
    EXPECT_EQ(fecha_yyyymmdd(0), "18991230");
    // Day counts just under 10 are refused as dates, although 0 still formats as 18991230.
    EXPECT_FALSE(fecha_valida(9.99));
    EXPECT_TRUE(fecha_valida(10));
}

TEST(Fecha, DeAaaammdd) {
    EXPECT_EQ(fecha_de_aaaammdd("20230613"), 45090.0);
    EXPECT_EQ(fecha_de_aaaammdd("20240229"), to_tdatetime(QDate(2024, 2, 29)));
    // Malformed and impossible dates give 0.0, which is also the value of 1899-12-30.
    for (const char* bad : {"", "20230230", "2023061", "abcdefgh", "20231301"})
        EXPECT_EQ(fecha_de_aaaammdd(bad), 0.0) << bad;
}

TEST(Fecha, TimeOfDay) {
    const struct { const char* text; QTime expected; } cases[] = {
        {"14:30", QTime(14, 30)},      {"09:05:07", QTime(9, 5, 7)}, {"9:15", QTime(9, 15)},
        {" 7:05:09 ", QTime(7, 5, 9)}, {"0:00", QTime(0, 0)},
    };
    // Results are fractions of a day: 14:30 is 52200000 ms of 86400000, about 0.6042.
    for (const auto& c : cases)
        EXPECT_EQ(parse_time_of_day(c.text), QTime(0, 0).msecsTo(c.expected) / 86400000.0) << c.text;
    // Failure is -1 because 0.0 is a real result, midnight.
    for (const char* bad : {"", "25:00", "12:60", "abc", "12"}) EXPECT_EQ(parse_time_of_day(bad), -1) << bad;
}

TEST(Listas, SelectionByIdAndText) {
    VectorPickList combo;
    EXPECT_EQ(doy_id_combo(combo), 0);
    combo.addItem("Uno", 11);
    combo.addItem("Dos", 22);
    combo.addItem("dos", 33);
    EXPECT_EQ(doy_id_combo(combo), 0) << "nothing selected";
    selecciono_por_id(22, combo);
    EXPECT_EQ(doy_id_combo(combo), 22);
    selecciono_por_id(99, combo);
    EXPECT_EQ(doy_id_combo(combo), 22) << "an unknown id keeps the selection";
    selecciono_por_texto("DOS", combo);
    EXPECT_EQ(combo.currentIndex(), 1) << "first match, letter case ignored";
    selecciono_por_texto("Tres", combo);
    // Unlike an unknown id, an unknown text clears the selection.
    EXPECT_EQ(combo.currentIndex(), -1);
}
