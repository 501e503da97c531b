// From recognised words to numbers and plates: groups joined along a line, look-alike
// characters taken by position, the check digit confirming or leaving a number doubtful.
#include "interpretacion.h"
#include "interpretacion_matricula.h"
#include "opciones_lectura.h"
#include "revision_matricula.h"

#include <gtest/gtest.h>

namespace {

using namespace zarpel::vision;

// Words painted left to right on one line at height `y`, each character 30 pixels
// wide and 50 high, a space between words.
std::vector<Palabra> linea(const QStringList& textos, int y = 100, int x = 40, int confianza = 90) {
    std::vector<Palabra> palabras;
    for (const QString& t : textos) {
        // A word of n characters gets a box 30n wide. "CSQU" at x = 40 covers 120 pixels, so the
        // next word starts at 40 + 120 + 30 = 190.
        palabras.push_back({t, confianza, QRect(x, y, int(t.size()) * 30, 50)});
        x += int(t.size()) * 30 + 30;
    }
    return palabras;
}

// Appends `b` after `a` and leaves the boxes alone, so what is near or far on the picture comes
// from the `y` and `x` given to `linea`, not from the order in the vector.
std::vector<Palabra> junto(std::vector<Palabra> a, const std::vector<Palabra>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The defaults stand for a clean reading, sure and with nothing replaced, so a case spells out
// `dudosa` and `correcciones` only where it expects otherwise.
struct EsperadaTexto {
    QString texto;
    bool dudosa = false;
    int correcciones = 0;
};

// An empty `esperadas` is a demand too: no reading at all may come out of those words.
struct CasoTexto {
    const char* nombre;
    std::vector<Palabra> palabras;
    std::vector<EsperadaTexto> esperadas;
};

// Each case checks the text, the doubt and the number of characters replaced, so a right number
// reached by the wrong number of corrections still fails.
TEST(Interpretacion, NumbersAndPlatesFromTheirWords) {
    // A correction is one character swapped for its look-alike: "00LU" becomes "OOLU" with 2. "A8C
    // 12O4" needs two and is taken as a plate, while "A8C 1SOZ" would need four (B, 5, 0, 2) and
    // gives nothing. For XMCU102855 the weighted sum is 5400 = 11 x 490 + 10; the remainder 10 is
    // written as 0, and that 0 is expected to leave the number doubtful.
    const std::vector<CasoTexto> casos{
        {"grouped number", linea({"CSQU", "305438", "3"}), {{"CSQU3054383"}}},
        {"one group", linea({"MSCU1234566"}), {{"MSCU1234566"}}},
        {"dashes and a boxed digit", linea({"TGHU-861204-|1|"}), {{"TGHU8612041"}}},
        {"size-type code beside it is not part of it", linea({"HLXU", "208815", "8", "22G1"}), {{"HLXU2088158"}}},
        {"size-type code on the next line",
         junto(linea({"HLXU", "208815", "8"}), linea({"45G1"}, 170, 200)),
         {{"HLXU2088158"}}},
        {"letter O in a digit position", linea({"CSQU", "3O5438", "3"}), {{"CSQU3054383", false, 1}}},
        {"digits in letter positions", linea({"C5QU", "305438", "3"}), {{"CSQU3054383", false, 1}}},
        {"zeros for the owner's O", linea({"00LU", "123456", "7"}), {{"OOLU1234567", false, 2}}},
        {"S for 5, I for 1", linea({"MAEU", "SI2839", "4"}), {{"MAEU5128394", false, 2}}},
        {"I for 1, B for 8 in the check digit", linea({"HLXU", "2088I5", "B"}), {{"HLXU2088158", false, 2}}},
        {"Z for 2", linea({"CMAU", "700318", "Z"}), {{"CMAU7003182", false, 1}}},
        {"wrong check digit is doubtful", linea({"GESU", "950217", "4"}), {{"GESU9502174", true}}},
        {"a check digit 0 that stands for a remainder of 10 is doubtful", linea({"XMCU", "102855", "0"}),
         {{"XMCU1028550", true}}},
        {"a correction that does not check stays doubtful", linea({"CSQU", "3O5438", "8"}),
         {{"CSQU3054388", true, 1}}},
        {"category must be U, J or Z", linea({"CSQA", "305438", "3"}), {}},
        {"too short", linea({"CSQU", "30543", "3"}), {}},
        {"plate", linea({"ABC", "1234"}), {{"ABC1234"}}},
        {"plate with a dash", linea({"ABC-1234"}), {{"ABC1234"}}},
        {"regional plate", linea({"KTR4B17"}), {{"KTR4B17"}}},
        {"plate look-alikes", linea({"A8C", "12O4"}), {{"ABC1204", false, 2}}},
        {"plate with too many look-alikes", linea({"A8C", "1SOZ"}), {}},
        {"number and plate in one picture", junto(linea({"CSQU", "305438", "3"}), linea({"ABC", "1234"}, 400)),
         {{"CSQU3054383"}, {"ABC1234"}}},
        {"the same number twice is one", junto(linea({"CSQU3054383"}), linea({"CSQU", "305438", "3"}, 300)),
         {{"CSQU3054383"}}},
        {"groups on different lines are not one number", junto(linea({"CSQU"}), linea({"305438", "3"}, 300)), {}},
        {"groups far apart are not one number", junto(linea({"CSQU"}), linea({"305438", "3"}, 100, 600)), {}},
        {"other painted text", linea({"MAX", "GROSS", "30480", "KG"}), {}},
        {"nothing", {}, {}},
    };
    for (const CasoTexto& c : casos) {
        const std::vector<Lectura> lecturas = interpreto_palabras(c.palabras, OpcionesLectura{});
        // The sizes must match before the loop below indexes both vectors with the same `i`. A
        // mismatch ends the whole test here, so the cases after it do not run.
        ASSERT_EQ(lecturas.size(), c.esperadas.size()) << c.nombre;
        for (size_t i = 0; i < lecturas.size(); ++i) {
            EXPECT_EQ(lecturas[i].texto, c.esperadas[i].texto) << c.nombre;
            EXPECT_EQ(lecturas[i].dudosa, c.esperadas[i].dudosa) << c.nombre;
            EXPECT_EQ(lecturas[i].correcciones, c.esperadas[i].correcciones) << c.nombre;
        }
    }
}

TEST(Interpretacion, ADoubtfulNumberNamesTheDigitItCallsFor) {
    // The letters and digits before the check digit, weighted 1, 2, 4 and so on up to 512, add up
    // to 4823 = 11 x 438 + 5. The number calls for a 5 and carries a 4, so it is kept as read,
    // marked doubtful, with the 5 reported beside it.
    const auto l = como_contenedor("GESU9502174");
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->dudosa);
    EXPECT_EQ(l->digitoEsperado, 5);
}

TEST(Interpretacion, AReadingStandsWhereItsWordsStandWithTheirConfidence) {
    std::vector<Palabra> palabras = linea({"CSQU", "305438", "3"});
    // Only the middle word is lowered, so that a mean by character and a mean by word give
    // different results.
    palabras[1].confianza = 60;
    const std::vector<Lectura> lecturas = interpreto_palabras(palabras, {});
    ASSERT_EQ(lecturas.size(), 1u);
    // The box spans the first word to the last, gaps included: from x = 40 to the end of the "3",
    // which starts at 400 and is 30 wide, so 390 pixels in all.
    EXPECT_EQ(lecturas[0].caja, palabras[0].caja.united(palabras[2].caja));
    // `leido` keeps the words as they were recognised, with a space at each gap, while `texto` is
    // the joined number. The plate check further down depends on those spaces.
    EXPECT_EQ(lecturas[0].leido, "CSQU 305438 3");
    // Each word weighs as many characters as it has: (360 + 360 + 90) / 11 = 73 in whole numbers.
    // A plain mean of the three words would be 80.
    EXPECT_EQ(lecturas[0].confianza, (90 * 4 + 60 * 6 + 90) / 11);
}

TEST(Interpretacion, PlateFormsComeFromTheSetting) {
    // Spaces around a form are dropped and its letters raised to capitals, so " aa999aa " is
    // stored as "AA999AA". The order of the list is kept.
    const OpcionesLeidas propias = formas_matricula(" aa999aa , AAA9999");
    ASSERT_TRUE(propias.error.isEmpty());
    EXPECT_EQ(propias.opciones.formasMatricula, QStringList({"AA999AA", "AAA9999"}));
    const auto l = interpreto_palabras(linea({"AB", "123", "CD"}), propias.opciones);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].texto, "AB123CD");
    // The same words under the default options give nothing, which shows that the plate above was
    // accepted because of the form set and not by a built-in one.
    EXPECT_TRUE(interpreto_palabras(linea({"AB", "123", "CD"}), {}).empty());

    // An empty setting means the default forms, not an empty list that would accept no plate.
    EXPECT_EQ(formas_matricula("").opciones.formasMatricula, kFormasMatriculaPorOmision);
    // One bad form rejects the whole setting: the valid "AAA9999" before it is not kept on its
    // own. The message quotes the form at fault and the options go back to the defaults.
    const OpcionesLeidas mala = formas_matricula("AAA9999,AB-99");
    EXPECT_EQ(mala.error, "La forma de matricula \"AB-99\" no es valida: use A para cada letra y 9 para cada "
                          "digito (por ejemplo AAA9999)");
    EXPECT_EQ(mala.opciones.formasMatricula, kFormasMatriculaPorOmision);
}

TEST(Interpretacion, PassesOverOneImageMergeByPlaceAndText) {
    // The 8 in the check position is wrong, the number calls for 3, so this reading is doubtful
    // from the start. It gets the higher confidence, 95 against 70, to show that confidence alone
    // does not decide.
    Lectura dudosa = *como_contenedor("CSQU3054388");
    dudosa.caja = QRect(100, 100, 300, 50);
    dudosa.confianza = 95;
    Lectura buena = *como_contenedor("CSQU3054383");
    buena.caja = QRect(104, 98, 296, 52);
    buena.confianza = 70;
    // The same text 300 pixels lower does not overlap the first box. It can only be merged by its
    // text, unlike `dudosa`, which shares the place but not the text.
    Lectura misma_en_otro_lugar = buena;
    misma_en_otro_lugar.caja = QRect(100, 400, 300, 50);
    Lectura placa = *como_matricula("ABC1234", kFormasMatriculaPorOmision);
    placa.caja = QRect(100, 600, 200, 50);
    // Each inner vector is one pass over the image. Four readings go in and two come out: the
    // three of the container become one, and the plate stays apart.
    const std::vector<Lectura> unidas = combino_lecturas({{dudosa, placa}, {buena}, {misma_en_otro_lugar}});
    ASSERT_EQ(unidas.size(), 2u);
    // The number whose digit checks wins over a surer but doubtful reading of the same place.
    EXPECT_EQ(unidas[0].texto, "CSQU3054383");
    EXPECT_FALSE(unidas[0].dudosa);
    // The merged reading keeps the winner's own box. It is neither joined with the doubtful
    // reading's box nor stretched down to the repeat at y = 400.
    EXPECT_EQ(unidas[0].caja, buena.caja);
    EXPECT_EQ(unidas[1].texto, "ABC1234");
}

struct CasoDesacuerdo {
    const char* nombre;
    QString sura;     // the reading that checks
    int confianza;    // the recognition's confidence in it
    QString otra;     // another look's reading of the same place
    // Whether the merged number must end up doubtful. Its text has to be `sura` in either case: a
    // disagreement changes the doubt, not the number proposed.
    bool queda_dudosa;
    int looks = 1;    // how many looks read the one that checks
};

// A number that checks and another look's different reading of the same place.
TEST(Interpretacion, LooksThatDisagreeOnAPlaceLeaveTheNumberToTheOperator) {
    // F counts 16 and P counts 27 in the check sum. They differ by 11, so swapping them leaves the
    // remainder as it was and both numbers check with a 9. ECKU2865946 and BOKU2869946 differ in
    // E/B, C/O and 5/9; the second calls for a 2 and carries a 6, so it is doubtful by itself.
    const std::vector<CasoDesacuerdo> casos{
        {"both check: F and P weigh the same", "TFPU1049549", 95, "TPPU1049549", true},
        {"one character apart from a doubtful reading", "CSQU3054383", 70, "CSQU3054388", false},
        {"three characters apart, recognition unsure", "ECKU2865946", 71, "BOKU2869946", true},
        {"three characters apart, recognition sure", "ECKU2865946", 90, "BOKU2869946", false},
        {"three characters apart, unsure, two looks read it alike", "ECKU2865946", 71, "BOKU2869946", false, 2},
    };
    for (const CasoDesacuerdo& c : casos) {
        Lectura sura = *como_contenedor(c.sura);
        // The table holds only if `sura` checks on its own. Without this, a mistyped number would
        // look like a doubt caused by the disagreement.
        ASSERT_FALSE(sura.dudosa) << c.nombre;
        sura.caja = QRect(100, 100, 300, 50);
        sura.confianza = c.confianza;
        Lectura otra = *como_contenedor(c.otra);
        otra.caja = QRect(104, 98, 296, 52);
        // Lower than the confidence of `sura` in each case, the least of which is 70, so the other
        // reading never has the better score.
        otra.confianza = 60;
        // The rival goes in as the first pass, so `sura` cannot win just by having arrived first.
        std::vector<std::vector<Lectura>> pasadas{{otra}};
        // Each look is a pass of its own. With `looks` = 2 the number is said by two separate
        // passes, and that agreement outweighs the rival even at confidence 71.
        for (int k = 0; k < c.looks; ++k) pasadas.push_back({sura});
        const std::vector<Lectura> unidas = combino_lecturas(pasadas);
        ASSERT_EQ(unidas.size(), 1u) << c.nombre;
        EXPECT_EQ(unidas[0].texto, c.sura) << c.nombre;
        EXPECT_EQ(unidas[0].dudosa, c.queda_dudosa) << c.nombre;
    }
}

// A plate has no check digit: its form and the way it was read say when a character is
// not sure. The country's forms by default: old plates "ABC 1234" painted in two groups,
// Mercosur "ABC1D23" solid.
TEST(Interpretacion, APlateIsDoubtfulWhereItsFormDoesNotTellTheCharacter) {
    // The spaces in `leido` are gaps seen between groups of characters, and they are the evidence
    // under test. `texto` is the same plate without them and with its look-alikes replaced.
    struct Caso {
        const char* nombre;
        QString leido;
        QString texto;
        QString seguro;  // empty: sure
    };
    const std::vector<Caso> casos{
        {"an old plate read in its two groups", "SBA 1234", "SBA1234", {}},
        {"a Mercosur plate read solid, its fifth a letter", "ABC1D23", "ABC1D23", {}},
        {"a Mercosur plate with O for 0 in a digit's place", "CFNOW69", "CFN0W69", {}},
        // The fifth read as 0 fits both forms: the O of a Mercosur plate, or an old plate's 0.
        {"read solid, the fifth a digit with a letter's look", "ZVC6049", "ZVC6049", "ZVC6?49"},
        {"read solid, the fifth a digit no letter looks like", "KCZ6975", "KCZ6975", "KCZ6?75"},
        {"a gap inside the letters: a frame's edge, a character lost", "EW F 9063", "EWF9063", "E??9063"},
        {"a frame's edge read as a first character", "1 KYS 361", "IKY5361", "??Y5?61"},
        {"the old plate read with its gap, its fifth a 0", "ABC 1023", "ABC1023", {}},
    };
    for (const Caso& c : casos) {
        Lectura l;
        l.clase = ClaseLectura::Matricula;
        l.leido = c.leido;
        // The spaces come out before the text is matched to a form. `value()` is taken without a
        // check, so a new case must fit one of the default forms once joined.
        l.texto = como_matricula(QString(c.leido).remove(' '), kFormasMatriculaPorOmision).value().texto;
        // Works on the reading in place, from `leido` and `texto` together, so both have to be
        // filled in first. It sets the doubt and `seguro`; the characters of `texto` must stay as
        // they were.
        reviso_forma(l, kFormasMatriculaPorOmision);
        EXPECT_EQ(l.texto, c.texto) << c.nombre;
        EXPECT_EQ(l.dudosa, !c.seguro.isEmpty()) << c.nombre;
        // `seguro` is the plate with a "?" in the position of each character that is not sure, and
        // it stays empty when the plate is sure. That is why the line above can derive the
        // expected doubt from it.
        EXPECT_EQ(l.seguro, c.seguro) << c.nombre;
    }
}

}  // namespace

// A misread of two or three characters checks one time in eleven: a number the
// recognition was unsure of is sure only when another reading of it says it again.
TEST(Interpretacion, AnUnsureNumberIsSureOnlyWhenAnotherReadingSaysItAgain) {
    struct Caso {
        const char* nombre;
        int confianza;
        std::vector<QString> otras;  // other looks' readings of the same place
        bool queda_dudosa;
    };
    // `kConfianzaConfirmada - 1` fixes the edge: one point under the threshold is already unsure.
    // MSCU1234568 does not check, yet it agrees in ten of eleven characters and is enough to
    // confirm. MSCU1284868 differs in three and is not.
    const std::vector<Caso> casos{
        {"sure of it, alone", 90, {}, false},
        {"unsure, alone", 40, {}, true},
        {"unsure, just under the confidence, alone", kConfianzaConfirmada - 1, {}, true},
        {"unsure, a second reading says it again", 40, {"MSCU1234566"}, false},
        {"unsure, a second reading one character off", 40, {"MSCU1234568"}, false},
        {"unsure, a second reading three characters off", 40, {"MSCU1284868"}, true},
    };
    for (const Caso& c : casos) {
        Lectura leida = *como_contenedor("MSCU1234566");
        ASSERT_FALSE(leida.dudosa);
        leida.caja = QRect(100, 100, 300, 50);
        leida.confianza = c.confianza;
        std::vector<std::vector<Lectura>> pasadas{{leida}};
        for (const QString& t : c.otras) {
            Lectura otra = *como_contenedor(t);
            otra.caja = QRect(102, 101, 298, 49);
            // Below each confidence in the table, so the other reading can support or fail to
            // support the number but not replace its text.
            otra.confianza = 30;
            pasadas.push_back({otra});
        }
        const std::vector<Lectura> unidas = combino_lecturas(pasadas);
        ASSERT_EQ(unidas.size(), 1u) << c.nombre;
        EXPECT_EQ(unidas[0].texto, "MSCU1234566") << c.nombre;
        EXPECT_EQ(unidas[0].dudosa, c.queda_dudosa) << c.nombre;
    }
}
