// The check digit of container numbers (ISO 6346).
#include "digito_contenedor.h"

#include <gtest/gtest.h>

namespace {

using zarpel::digito_control_contenedor;
using zarpel::digito_escrito_contenedor;

TEST(DigitoContenedor, KnownNumbersGiveTheirCheckDigit) {
    struct Caso {
        const char* numero;
        int digito;
    } casos[] = {
        {"CSQU3054383", 3},      // the standard's own example
        {"CSQU-305438-3", 3},    // as the dialog's mask writes it
        {"MSCU1234566", 6},
        {"TGHU5551235", 5},
        {"ABCD-123456-7", 0},    // a remainder of 10 is written 0
        {"abcd123456", 0},       // lower case and without the digit
        {"ZZZZ9999999", 6},      // Z weighs 38: three multiples of 11 skipped
    };
    for (const Caso& caso : casos) EXPECT_EQ(digito_control_contenedor(caso.numero), caso.digito) << caso.numero;
}

TEST(DigitoContenedor, ANumberThatIsNotFourLettersAndSixDigitsHasNone) {
    for (const char* numero : {"", "ABC-123456-7", "ABCD-12345", "AB1D-123456-7", "ÁBCD-123456-7", "ABCD-12345X-7"})
        EXPECT_EQ(digito_control_contenedor(QString::fromUtf8(numero)), -1) << numero;
}

TEST(DigitoContenedor, TheWrittenDigitIsTheEleventhCharacter) {
    EXPECT_EQ(digito_escrito_contenedor("CSQU-305438-3"), 3);
    EXPECT_EQ(digito_escrito_contenedor("CSQU-305438-"), -1);
    EXPECT_EQ(digito_escrito_contenedor("CSQU305438"), -1);
    EXPECT_EQ(digito_escrito_contenedor("C-305438-3"), -1);
}

}  // namespace
