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

}  // namespace cotejo_tests
