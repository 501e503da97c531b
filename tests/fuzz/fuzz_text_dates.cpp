// The text and date helpers that read what operators type and services send.
#include "codepage.h"
#include "fecha.h"
#include "fuzz_input.h"
#include "text_decoding.h"
#include "texto.h"

// No result is compared with an expected value, so an input fails only by crashing, hanging or
// tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray raw = fuzz::bytes(data, size);
    // Decoded once and shared by the text helpers below; from_ansi alone takes the undecoded
    // bytes.
    const QString text = zarpel::decode_text_file(raw);
    (void)zarpel::split_lines(text);
    (void)zarpel::from_ansi(raw);
    (void)zarpel::to_ansi(text);
    (void)zarpel::leading_integer(text);
    (void)zarpel::leading_decimal(text);
    (void)zarpel::leading_real(text);
    (void)CompletarConCeros(text);
    (void)limpio_texto(text, 20);
    (void)caracteres_a_entidades(text);
    (void)zarpel::trim_blanks(text);
    (void)zarpel::url_encode(text);
    (void)zarpel::xml_element(QStringLiteral("X"), text);
    (void)doy_campo(text, 2, u';', true);
    // Kept, unlike the results above, because fecha_yyyymmdd below must format whatever this
    // parser returns, even for text that is no date.
    const TDateTime d = zarpel::parse_short_date(text);
    (void)zarpel::parse_time_of_day(text);
    const TDateTime e = fecha_de_aaaammdd(text);
    (void)zarpel::fecha_yyyymmdd(d);
    (void)zarpel::hora_hhnnss(e);
    return 0;
}
