// The reader on painted gate pictures: container doors and plates in several fonts,
// sizes and colours, turned, blurred, grainy and through a poor JPEG, partly hidden by
// what stands in front of a door.
#include "escena_sintetica.h"
#include "lector_imagen.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <memory>

namespace {

using namespace zarpel::vision;
using zt::Escena;
using zt::Fondo;
using zt::Oclusion;
using zt::Tapa;

// Only the text and the doubt are compared here; how many characters were corrected is left to the
// tests that start from words.
struct EsperadaImagen {
    QString texto;
    bool dudosa = false;
};

// `esperadas` is read in two ways: as the exact list of readings in the first test, and as the one
// number that may come out sure in the test of hidden characters.
struct CasoImagen {
    const char* nombre;
    Escena escena;
    std::vector<EsperadaImagen> esperadas;
};

// Sets the lines and nothing else, so font, colours, height and background stay at the defaults of
// `Escena` unless a case changes them through `con`.
Escena puerta(QStringList lineas) {
    Escena e;
    e.lineas = std::move(lineas);
    return e;
}

// A plate differs from a door by its background as well as its text: `Fondo::Camion` gives it the
// surroundings the reader looks for, with black ink on near white.
Escena placa(QStringList lineas) {
    Escena e;
    e.fondo = Fondo::Camion;
    e.lineas = std::move(lineas);
    e.tinta = Qt::black;
    e.color = QColor(245, 245, 240);
    e.alto = 40;
    return e;
}

// `caracter` is the index in the painted line with spaces counted. In "CSQU 305438 3" index 4 is
// the first gap and 7 is the digit 5; in "HLXU 208815 8" index 12 is the check digit. The cases
// that hide a character use a `cubre` of 1.3 or 1.6, those that only touch one use about 0.2.
Oclusion tapa(Tapa clase, int caracter, double cubre, double altura = 0.5, QColor color = QColor(90, 90, 90)) {
    Oclusion o;
    o.tapa = clase;
    o.caracter = caracter;
    o.cubre = cubre;
    o.altura = altura;
    o.color = color;
    return o;
}

// Built on `tapa` for the common fields. The opacity is set afterwards because `tapa` takes no
// argument for it.
Oclusion sombra(double cubre, double altura, double opacidad) {
    Oclusion o = tapa(Tapa::Sombra, 0, cubre, altura);
    o.opacidad = opacidad;
    return o;
}

// The scene is taken by value, so `cambio` alters a copy and returns it. That lets a case in a
// table be written as one expression, with a lambda that names just what differs.
template <typename F>
Escena con(Escena e, F cambio) {
    cambio(e);
    return e;
}

class LectorImagenTest : public ::testing::Test {
protected:
    // The recognition's model is loaded once for all the pictures.
    static void SetUpTestSuite() { lector = std::make_unique<LectorImagen>(); }
    // Frees the reader when the last test of the suite ends, instead of leaving it to the
    // destruction of statics at program exit.
    static void TearDownTestSuite() { lector.reset(); }
    // Static because the suite hooks are static and the tests, each run on a new fixture object,
    // must share it. A pointer, so that nothing is loaded until `SetUpTestSuite` runs; it is null
    // before that.
    static inline std::unique_ptr<LectorImagen> lector;
};

// Each picture must give exactly the listed readings, in order: an extra reading fails as much as
// a missing one.
TEST_F(LectorImagenTest, PaintedPicturesGiveTheirNumbersAndPlates) {
    const std::vector<CasoImagen> casos{
        {"white on a red door, bold sans, size-type code below", puerta({"CSQU 305438 3", "22G1"}),
         {{"CSQU3054383"}}},
        {"black on a grey door, turned 4 degrees", con(puerta({"MSCU 123456 6", "45G1"}), [](Escena& e) {
             e.fuente = "Liberation Sans";
             e.tinta = Qt::black;
             e.color = QColor(200, 200, 195);
             e.giro = 4;
         }),
         {{"MSCU1234566"}}},
        {"white on blue, monospaced, blurred and grainy", con(puerta({"TGHU 861204 1"}), [](Escena& e) {
             e.fuente = "Liberation Mono";
             e.color = QColor(30, 60, 140);
             e.desenfoque = 1;
             e.ruido = 12;
         }),
         {{"TGHU8612041"}}},
        {"green door through a JPEG of quality 30", con(puerta({"HLXU 208815 8", "22G1"}), [](Escena& e) {
             e.fuente = "Liberation Sans";
             e.color = QColor(30, 90, 50);
             e.calidadJpeg = 30;
         }),
         {{"HLXU2088158"}}},
        {"one group, small, turned the other way", con(puerta({"MAEU5128394"}), [](Escena& e) {
             e.alto = 30;
             e.giro = -3;
             e.color = QColor(90, 90, 95);
         }),
         {{"MAEU5128394"}}},
        {"look-alikes painted in the wrong class", puerta({"C5QU 3O5438 3"}), {{"CSQU3054383"}}},
        {"a wrong check digit is doubtful", puerta({"GESU 950217 4"}), {{"GESU9502174", true}}},
        {"plate, turned 5 degrees", con(placa({"ABC 1234"}), [](Escena& e) {
             e.fuente = "Liberation Sans";
             e.giro = -5;
         }),
         {{"ABC1234"}}},
        {"regional plate on yellow, grainy, JPEG of quality 40", con(placa({"KTR 4B17"}), [](Escena& e) {
             e.color = QColor(240, 200, 40);
             e.ruido = 10;
             e.calidadJpeg = 40;
         }),
         {{"KTR4B17"}}},
        // Text of a plate's form painted on a wall is no plate: plates come from plates.
        {"a number and a plate's text on a wall in one 1280x720 picture",
         con(puerta({"CMAU 700318 2", "", "SBA 4721"}), [](Escena& e) {
             e.fondo = Fondo::Liso;
             e.color = QColor(215, 215, 210);
             e.tinta = QColor(20, 30, 90);
             e.tamano = QSize(1280, 720);
         }),
         {{"CMAU7003182"}}},
        {"a locking bar in the gap between groups", con(puerta({"CSQU 305438 3", "22G1"}), [](Escena& e) {
             e.oclusiones = {tapa(Tapa::Barra, 4, 0.6)};
         }),
         {{"CSQU3054383"}}},
        {"a thin strap across the number", con(puerta({"MSCU 123456 6"}), [](Escena& e) {
             e.fuente = "Liberation Sans";
             e.oclusiones = {tapa(Tapa::Correa, 0, 0.12, 0.75, QColor(230, 120, 20))};
         }),
         {{"MSCU1234566"}}},
        {"the lower half in shadow", con(puerta({"TGHU 861204 1"}), [](Escena& e) {
             e.color = QColor(30, 60, 140);
             e.oclusiones = {sombra(1.0, 1.0, 0.45)};
         }),
         {{"TGHU8612041"}}},
        {"a smudge over part of one digit, blurred", con(puerta({"HLXU 208815 8"}), [](Escena& e) {
             // Index 7 is the first 8 of the serial. The smudge is small and low, leaving enough
             // of the digit to read, so no doubt is accepted here.
             e.desenfoque = 1;
             e.oclusiones = {tapa(Tapa::Mancha, 7, 0.18, 0.8, QColor(95, 75, 50))};
         }),
         {{"HLXU2088158"}}},
        {"a thin bar over a plate's letter", con(placa({"ABC 1234"}), [](Escena& e) {
             e.oclusiones = {tapa(Tapa::Barra, 1, 0.2, 0.5, QColor(150, 150, 145))};
         }),
         {{"ABC1234"}}},
        {"a door with no text", con(puerta({}), [](Escena& e) { e.ruido = 15; }), {}},
        {"other painted text only", con(puerta({"MAX GROSS 30480 KG", "TARE 3750 KG"}), [](Escena& e) {
             e.alto = 24;
         }),
         {}},
    };
    for (const CasoImagen& c : casos) {
        // The whole result is kept, not just the image, because `lineas` tells where each line was
        // painted and is needed to check the boxes below.
        const zt::Pintada pintada = zt::pinto(c.escena);
        const ResultadoLectura r = lector->leo(pintada.imagen);
        EXPECT_TRUE(r.error.isEmpty()) << c.nombre;
        QStringList leidas;
        // The doubt is written into the text as a "?", so one comparison of lists covers the
        // number, the order and the doubt, and a failure prints them together: "GESU9502174?"
        // against "GESU9502174".
        for (const Lectura& l : r.lecturas) leidas << l.texto + (l.dudosa ? "?" : "");
        QStringList esperadas;
        for (const EsperadaImagen& e : c.esperadas) esperadas << e.texto + (e.dudosa ? "?" : "");
        EXPECT_EQ(leidas, esperadas) << c.nombre;
        // Each reading stands over the line it was painted on (turned a few degrees).
        for (const Lectura& l : r.lecturas) {
            const bool sobre_su_linea = std::any_of(pintada.lineas.begin(), pintada.lineas.end(), [&](const QRect& q) {
                return l.caja.intersects(q.adjusted(-40, -40, 40, 40));
            });
            EXPECT_TRUE(sobre_su_linea) << c.nombre << " " << l.texto.toStdString();
            EXPECT_GT(l.confianza, 0) << c.nombre;
        }
    }
}

// What hides a character leaves the number doubtful or unread: the check digit does not
// let a guess at the hidden character pass.
TEST_F(LectorImagenTest, AHiddenCharacterGivesADoubtfulNumberOrNothing) {
    // The numbers listed are what was painted under the cover, not what must be read. Each case
    // needs one, since the check below takes the first.
    const std::vector<CasoImagen> casos{
        {"a locking bar over a serial digit", con(puerta({"CSQU 305438 3"}), [](Escena& e) {
             e.oclusiones = {tapa(Tapa::Barra, 7, 1.3)};
         }),
         {{"CSQU3054383"}}},
        {"a locking bar over the owner's first letter", con(puerta({"MSCU 123456 6", "45G1"}), [](Escena& e) {
             e.fuente = "Liberation Sans";
             e.oclusiones = {tapa(Tapa::Barra, 0, 1.3, 0.5, QColor(60, 50, 40))};
         }),
         {{"MSCU1234566"}}},
        {"a wide strap over the foot of every character", con(puerta({"TGHU 861204 1"}), [](Escena& e) {
             e.oclusiones = {tapa(Tapa::Correa, 0, 0.55, 0.8, QColor(30, 30, 30))};
         }),
         {{"TGHU8612041"}}},
        {"mud over the check digit, grainy JPEG", con(puerta({"HLXU 208815 8"}), [](Escena& e) {
             e.ruido = 10;
             e.calidadJpeg = 50;
             e.oclusiones = {tapa(Tapa::Mancha, 12, 1.6, 0.5, QColor(160, 40, 30))};
         }),
         {{"HLXU2088158"}}},
        {"a bar over a digit of a turned number", con(puerta({"MAEU 512839 4"}), [](Escena& e) {
             e.giro = 5;
             e.oclusiones = {tapa(Tapa::Barra, 9, 1.3)};
         }),
         {{"MAEU5128394"}}},
    };
    // A picture that gives no reading passes: the loop over the readings has nothing to check.
    for (const CasoImagen& c : casos) {
        const ResultadoLectura r = lector->leo(zt::pinto(c.escena).imagen);
        EXPECT_TRUE(r.error.isEmpty()) << c.nombre;
        for (const Lectura& l : r.lecturas) {
            // Doubtful numbers are let through whatever their text, because the operator is still
            // asked about them. Only a number given as sure has to be the painted one.
            if (l.clase == ClaseLectura::Contenedor && !l.dudosa) {
                EXPECT_EQ(l.texto, c.esperadas[0].texto) << c.nombre << ": proposed as valid";
            }
        }
    }
}

TEST_F(LectorImagenTest, AnEmptyImageIsRefused) {
    // A null image gives a message in `error`, the field the other tests require to be empty, so a
    // caller can tell a refused image from a picture with nothing to read.
    EXPECT_EQ(lector->leo(QImage()).error, "La imagen esta vacia");
}

}  // namespace
