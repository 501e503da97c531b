// A camera reading against the gate's expected plates and container numbers: which
// value it is proposed as, and when it names none or several.
#include "expectativa.h"

#include <gtest/gtest.h>

namespace cotejo_tests {

using namespace zarpel::vision;

Lectura contenedor(const QString& texto, bool dudosa, const QString& leido = {}) {
    Lectura l;
    l.clase = ClaseLectura::Contenedor;
    l.texto = texto;
    l.leido = leido.isEmpty() ? texto : leido;
    l.dudosa = dudosa;
    return l;
}

Lectura matricula(const QString& texto, const QString& leido = {}) {
    Lectura l;
    l.clase = ClaseLectura::Matricula;
    l.texto = texto;
    l.leido = leido.isEmpty() ? texto : leido;
    return l;
}

// A doubtful plate: what is sure of it, "?" where it is not.
Lectura matricula_dudosa(const QString& texto, const QString& seguro) {
    Lectura l = matricula(texto);
    l.dudosa = true;
    l.seguro = seguro;
    return l;
}

struct Caso {
    const char* que;
    Lectura lectura;
    QStringList esperados;
    Encaje encaje;
    std::vector<int> indices;
};

// MSCU1234566 and MSCU1234571 check (consecutive serials of one owner); TGHU5551235 too.
const QStringList kDua{"MSCU 123456 6", "MSCU-1234571", "TGHU5551235", "SBA1234", "SCD 5678"};

TEST(Expectativa, TheReadingIsProposedAsTheOneValueItFits) {
    const std::vector<Caso> casos{
        {"a sure number, written otherwise in the plan", contenedor("MSCU1234566", false), kDua, Encaje::Uno, {0}},
        {"a sure number the plan does not hold", contenedor("MSCU1234587", false), kDua, Encaje::Ninguno, {}},
        // A sure number is that number: two look-alikes away from a planned one is another container.
        {"a sure number look-alikes away from a planned one", contenedor("MSCU7234666", false), {"MSCU1234566"},
         Encaje::Ninguno, {}},
        {"a doubtful number, a misread 8 for a 3", contenedor("MSCU1284566", true), kDua, Encaje::Uno, {0}},
        {"a doubtful number whose check digit was misread", contenedor("MSCU1234568", true), kDua, Encaje::Uno, {0}},
        {"a doubtful number that checks (two looks disagreed)", contenedor("TGHU5551235", true), kDua, Encaje::Uno, {2}},
        {"a doubtful number three look-alikes away", contenedor("MSCU7284586", true), kDua, Encaje::Uno, {0}},
        {"a doubtful number four look-alikes away", contenedor("MSCU7284588", true), kDua, Encaje::Ninguno, {}},
        {"a doubtful number two planned numbers explain", contenedor("MSCU1234666", true),
         {"MSCU1234566", "MSCU7234666"}, Encaje::Varios, {0, 1}},
        {"a doubtful number with a misread no look-alike explains", contenedor("MSCU1234546", true), kDua,
         Encaje::Ninguno, {}},
        {"a planned number with a wrong check digit is never proposed", contenedor("MSCU1234567", true),
         {"MSCU1234567"}, Encaje::Ninguno, {}},
        {"a number never fits a plate", contenedor("SBAU1234565", false), {"SBA1234"}, Encaje::Ninguno, {}},
        {"a plate as planned", matricula("SCD5678"), kDua, Encaje::Uno, {4}},
        {"a plate with a letter read as its digit", matricula("ABC1023", "ABC 1O23"), {"ABC1O23", "SBA1234"},
         Encaje::Uno, {0}},
        {"a plate two look-alikes away (N for M, 8 for 0)", matricula("CNR5086"), {"CMR5006"}, Encaje::Uno, {0}},
        {"a plate three look-alikes away", matricula("CNR8086"), {"CMR3006"}, Encaje::Ninguno, {}},
        {"a plate with J read as I, its hook lost", matricula("CZP4I72"), {"CZP4J72", "CZP4J73"}, Encaje::Uno, {0}},
        {"a plate of another length", matricula("SCD567"), kDua, Encaje::Ninguno, {}},
        {"a plate the gate does not expect", matricula("SAR9034"), kDua, Encaje::Ninguno, {}},
        {"one truck planned on two exits", matricula("SBA1234"), {"SBA1234", "SCD5678", "SBA 1234"}, Encaje::Varios,
         {0, 2}},
        {"a plate two expected plates explain", matricula("SCD5676"), {"SCD5678", "SCD5675"}, Encaje::Varios, {0, 1}},
        {"a plate read whole is that one, a look-alike of it expected too", matricula("SCD5678"),
         {"SCD5676", "SCD5678", "SCD5670"}, Encaje::Uno, {1}},
        {"the number fewer look-alikes explain", contenedor("MSCU7234686", true), {"MSCU1234566", "MSCU7234666"},
         Encaje::Uno, {1}},
        {"a plate never fits a number", matricula("MSC1234"), {"MSCU1234566"}, Encaje::Ninguno, {}},
        {"nothing expected", matricula("SBA1234"), {}, Encaje::Ninguno, {}},
        {"a doubtful plate fits by what is sure of it", matricula_dudosa("ZVC6049", "ZVC6?49"),
         {"ZVC6O49", "ZVC6O47", "SBA1234"}, Encaje::Uno, {0}},
        // Its text is only a guess where it is doubtful: a value that fits it there counts no more.
        {"a doubtful plate whose guess is another expected plate", matricula_dudosa("ZVC6049", "ZVC6?49"),
         {"ZVC6O49", "ZVC6049"}, Encaje::Varios, {0, 1}},
        {"a doubtful plate two near plates fit", matricula_dudosa("SCD5678", "SCD567?"), {"SCD5678", "SCD5673"},
         Encaje::Varios, {0, 1}},
        {"a doubtful plate with three characters unsure", matricula_dudosa("VAY2833", "???2833"), {"LVV2833"},
         Encaje::Ninguno, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const Cotejo r = cotejo(c.lectura, c.esperados);
        EXPECT_EQ(r.encaje, c.encaje);
        EXPECT_EQ(r.indices, c.indices);
    }
}

TEST(Expectativa, ADoubtfulNumberShowsOnlyWhatIsSure) {
    // Where a look-alike was put in, a "?"; when nothing says where, the check digit.
    EXPECT_EQ(texto_dudoso(contenedor("MSCU1604325", true, "MSCU 16043Z 5")), "MSCU 16043?5");
    EXPECT_EQ(texto_dudoso(contenedor("MSCU1604325", true, "MSCU 160432 5")), "MSCU 160432?");
    EXPECT_EQ(texto_dudoso(contenedor("MSCU1604325", true, "MSCU1 6O432 5")), "MSCU 16?4325");
}

// What no reading gave whole but the looks' texts carry: the expected value is added as a
// doubtful reading of it when one value only comes near, and never a value that another
// expected one stands as near to.
TEST(Expectativa, AValueReadInPartIsProposedWhenNoOtherComesAsNear) {
    struct Caso {
        const char* que;
        std::vector<Lectura> lecturas;
        QStringList textos;  // each look's
        QStringList esperados;
        QStringList anadidas;  // the values added, in list order
    };
    const QStringList dua{"MSCU1234566", "MSCU1234571", "TGHU5551235", "SBA1234", "SCD5678"};
    const std::vector<Caso> casos{
        {"a number without its check digit", {}, {"MSCU 123456", "GROSS 30480"}, dua,
         {"MSCU1234566"}},
        {"the serial under the owner code, joined in the looks' order", {}, {"TGHU\n555123 5", "TGHU 555I23 5"}, dua,
         {"TGHU5551235"}},
        {"a number without its check digit, a look-alike of the next serial's after it", {},
         {"MSCU 123456 I"}, dua, {}},
        // A plate has no check digit: one look's misread digit would make another plate.
        {"a plate one look alone read", {}, {"SBA 1234", "GROSS 30480"}, dua, {}},
        {"a plate with its last character lost", {}, {"SBA 123", "SBA 12 3"}, dua, {"SBA1234"}},
        {"a plate with a frame's edge read in it", {}, {"I SCD 5678", "SCD 5678 I"}, dua, {"SCD5678"}},
        // Consecutive serials of one owner: the partial number is as near to both.
        {"two values come as near", {}, {"MSCU 12345", "MSCU 12345"}, dua, {}},
        {"a value a reading already fits is the reading's", {contenedor("MSCU1284566", true)},
         {"MSCU 128456 6", "MSCU 128456 6"}, dua, {}},
        {"too far from every value", {}, {"MSCU 12", "MSCU 12"}, dua, {}},
        {"weight lines are no plate", {}, {"MAX GROSS 30480 KG", "TARE 2200 KG"}, dua, {}},
        {"nothing expected", {}, {"SBA 1234", "SBA 1234"}, {}, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.que);
        const std::vector<Lectura> todas = con_lo_esperado(c.lecturas, c.textos, c.esperados);
        ASSERT_GE(todas.size(), c.lecturas.size());
        QStringList anadidas;
        for (size_t i = c.lecturas.size(); i < todas.size(); ++i) {
            const Lectura& l = todas[i];
            anadidas << l.texto;
            EXPECT_TRUE(l.dudosa);
            EXPECT_TRUE(l.caja.isNull());
            // cotejo proposes it as that value.
            const Cotejo k = cotejo(l, c.esperados);
            ASSERT_EQ(k.encaje, Encaje::Uno);
            EXPECT_EQ(normalizo(c.esperados[k.indices.front()]), l.texto);
        }
        EXPECT_EQ(anadidas, c.anadidas);
    }
}

}  // namespace cotejo_tests
