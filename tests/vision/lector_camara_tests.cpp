// The reader on camera shots made apart from the tests' painter (toma_camara.h): each way
// a door carries its number, and the traps a gate picture holds (a door's weight lines, a
// grille, a yard with a sign), with what must and must never come out of them.
#include "lector_imagen.h"
#include "toma_camara.h"

#include <gtest/gtest.h>

namespace {

using namespace zarpel::vision;
using zg::Disposicion;
using zg::Toma;

Toma puerta(Disposicion d, QStringList numeros, QString tipo = {}) {
    Toma t;
    t.escena = zg::Escena::Puerta;
    t.disposicion = d;
    t.numeros = std::move(numeros);
    t.tipo = std::move(tipo);
    t.fuente = "Nimbus Sans";
    t.yaw = 6;
    t.pitch = -3;
    t.calidad = 88;
    return t;
}

struct Caso {
    const char* nombre;
    Toma toma;
    QStringList contenedores;  // read sure, all of them
    QString matricula;         // the one plate proposed; empty: none at all
    bool leidos = true;        // false: the reader may miss them, but never says another
};

std::vector<Lectura> leo(LectorImagen& lector, const Toma& t) {
    const ResultadoLectura r = lector.leo(zg::fotografio(t));
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    return r.lecturas;
}

QString dichas(const std::vector<Lectura>& lecturas) {
    QStringList s;
    for (const Lectura& l : lecturas) s << l.texto + (l.dudosa ? "?" : "");
    return s.join(',');
}

void compruebo(LectorImagen& lector, const Caso& c) {
    const std::vector<Lectura> lecturas = leo(lector, c.toma);
    QStringList seguros, placas;
    for (const Lectura& l : lecturas) {
        if (l.clase == ClaseLectura::Matricula) placas << l.texto;
        else if (!l.dudosa) seguros << l.texto;
    }
    seguros.removeDuplicates();
    // Never a number or a plate the picture does not carry.
    for (const QString& s : seguros) EXPECT_TRUE(c.contenedores.contains(s)) << c.nombre << ": " << dichas(lecturas).toStdString();
    for (const QString& p : placas) EXPECT_EQ(p, c.matricula) << c.nombre << ": " << dichas(lecturas).toStdString();
    if (!c.leidos) return;
    for (const QString& n : c.contenedores) EXPECT_TRUE(seguros.contains(n)) << c.nombre << ": " << dichas(lecturas).toStdString();
    if (!c.matricula.isEmpty()) {
        EXPECT_TRUE(placas.contains(c.matricula)) << c.nombre << ": " << dichas(lecturas).toStdString();
    }
}

TEST(LectorCamara, EveryLayoutOfADoorGivesItsNumber) {
    LectorImagen lector;
    Toma par = puerta(Disposicion::Par, {"TGHU8612041", "CSQU3054383"});
    Toma poste = puerta(Disposicion::Vertical, {"EKIU5114632"});
    poste.fuente = "FreeSans";
    poste.yaw = 5;
    poste.pitch = -1;
    Toma gotica = puerta(Disposicion::DigitoEnCaja, {"NHBU3482783"});
    gotica.fuente = "URW Gothic";
    gotica.negrita = false;
    gotica.pesos = true;
    par.distancia = 0.95;
    // Two narrow letters close together in an owner code read as one ("II" as "H"): the
    // code came out a letter short and that door's number was lost.
    Toma par_ii = puerta(Disposicion::Par, {"IIJU1924752", "MTDU2838592"});
    par_ii.fuente = "B612";
    par_ii.pintura = QColor(60, 60, 65);
    par_ii.tinta = QColor(235, 235, 225);
    par_ii.yaw = -0.17;
    par_ii.pitch = -2.37;
    par_ii.letra = 0.066;
    par_ii.calidad = 80;
    par_ii.distancia = 0.9;
    par_ii.semilla = 3966103944u;
    // One door's number read sure on the first look must not end the reading while the
    // other door's lines, as tall, hold no number yet.
    Toma par_mono = puerta(Disposicion::Par, {"XORZ0687706", "POAU3891970"});
    par_mono.fuente = "Nimbus Mono PS";
    par_mono.pesos = false;
    par_mono.yaw = 4.06;
    par_mono.pitch = -5.81;
    par_mono.letra = 0.0848;
    par_mono.calidad = 86;
    par_mono.distancia = 0.849;
    par_mono.semilla = 2647559944u;
    const std::vector<Caso> casos{
        {"one line", puerta(Disposicion::UnaLinea, {"MSGU1604325"}, "45G1"), {"MSGU1604325"}, {}},
        {"two lines", puerta(Disposicion::DosLineas, {"HLXU2088158"}), {"HLXU2088158"}, {}},
        {"three lines with the size-type code", puerta(Disposicion::TresLineas, {"MAEU5128394"}, "22G1"),
         {"MAEU5128394"}, {}},
        {"check digit in a box", puerta(Disposicion::DigitoEnCaja, {"CMAU7003182"}), {"CMAU7003182"}, {}},
        // The weight lines' small characters outnumber the number's: the box is told by the
        // digit inside it.
        {"check digit in a box over the weight lines, another font", gotica, {"NHBU3482783"}, {}},
        {"a 20' pair: both numbers", par, {"TGHU8612041", "CSQU3054383"}, {}},
        {"a 20' pair, two I's side by side in one owner code", par_ii, {"IIJU1924752", "MTDU2838592"}, {}},
        {"a 20' pair in a monospaced font, one door read at once", par_mono, {"XORZ0687706", "POAU3891970"}, {}},
        {"one character a line down the post", puerta(Disposicion::Vertical, {"OOLU1234567"}), {"OOLU1234567"}, {}},
        // An I is a solid bar, a character all the same.
        {"down the post, an I in it, weight lines beside it", poste, {"EKIU5114632"}, {}},
    };
    for (const Caso& c : casos) compruebo(lector, c);
}

TEST(LectorCamara, WeightLinesGrillesAndEmptyScenesGiveNothing) {
    LectorImagen lector;
    Toma pesos = puerta(Disposicion::UnaLinea, {"GESU9502175"});
    pesos.pesos = true;
    Toma frente;
    frente.escena = zg::Escena::Frente;
    frente.placa = zg::Placa::Mercosur;
    frente.matricula = "SBA1D34";
    frente.textoTrampa = true;
    frente.fuente = "FreeSans";
    Toma amarilla = frente;
    amarilla.placa = zg::Placa::Amarilla;
    amarilla.matricula = "SCD5678";
    amarilla.yaw = -12;
    Toma vacia;
    vacia.escena = zg::Escena::Vacia;
    vacia.textoTrampa = true;
    Toma noche = vacia;
    noche.luz = zg::Luz::Foco;
    noche.ruido = 10;
    const std::vector<Caso> casos{
        {"a door's weight lines are never a number nor a plate", pesos, {"GESU9502175"}, {}},
        {"a truck's grille and cab texts are no plate: the plate is", frente, {}, "SBA1D34"},
        {"an old yellow plate seen from the side", amarilla, {}, "SCD5678"},
        {"a yard with a sign of weights and a fence", vacia, {}, {}},
        {"the same yard at night", noche, {}, {}},
    };
    for (const Caso& c : casos) compruebo(lector, c);
}

}  // namespace
