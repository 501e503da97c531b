// What a reading proposes for the exit picked: the plate, the containers to tick, and
// the lines the operator must read before confirming.
#include "propuesta_camara.h"

#include <gtest/gtest.h>

namespace {

using namespace zarpel::vision;

// Builds a container reading by hand. Nothing here works out a check digit: number, doubt and
// expected digit reach propongo just as the case writes them. The default of -1 goes with a
// reading that is not in doubt; a doubtful one carries the digit its first ten characters call
// for, such as 6 for MSCU123456.
Lectura contenedor(const QString& numero, bool dudosa = false, int digito = -1) {
    Lectura l;
    l.clase = ClaseLectura::Contenedor;
    l.texto = numero;
    l.dudosa = dudosa;
    l.digitoEsperado = digito;
    return l;
}

Lectura matricula(const QString& placa) {
    Lectura l;
    l.clase = ClaseLectura::Matricula;
    l.texto = placa;
    return l;
}

// Here seguro is the plate with a question mark where the character is unsure, so ZVC6049 comes
// with ZVC6?49. Notices must quote this form and not the guess in texto.
Lectura matricula_dudosa(const QString& placa, const QString& seguro) {
    Lectura l = matricula(placa);
    l.dudosa = true;
    l.seguro = seguro;
    return l;
}

// One row of the table: what goes into propongo and what must come out. Rows are filled by
// position, so a new field belongs at the end with a default, or the rows already written would
// shift or stop compiling.
struct CasoPropuesta {
    const char* nombre;
    // Order counts: the helpers set no measure of confidence, so the first plate in the list is
    // the surest one.
    std::vector<Lectura> lecturas;
    QStringList salida;
    // The exit's place in the document; 0 means none is picked, and kDocumentoSinSalidas stands
    // for a document without exits of its own.
    int ordinal;
    QString semi;
    QString matricula;
    // Expected ticks, spelled as the exit writes them and not as the camera read them: MSCU1234566
    // read against "mscu 123456-6" must give back "mscu 123456-6".
    QStringList marcados;
    // Compared whole, so both the wording and the order of the notices are fixed by these rows.
    QStringList avisos;
    QString planeada = {};  // the truck's plate the exit plans
    // True only in rows where the plate proposed is the one planned; a plate proposed without a
    // plan, or against it, leaves this false.
    bool esperada = false;
};

TEST(PropuestaCamara, ProposesWhatTheExitPlansAndNamesTheRest) {
    // The two-fit row works like this: MSCU1234666 is read where the digit should be 9.
    // MSCU1234566 and MSCU7234666 each differ from it in a single character and each carry their
    // own right check digit, so nothing tells which one is at the gate.
    const std::vector<CasoPropuesta> casos{
        {"plate and the exit's container",
         {contenedor("MSCU1234566"), matricula("SBA1234")},
         {"MSCU1234566", "TGHU5551235"},
         1,
         {},
         "SBA1234",
         {"MSCU1234566"},
         {}},
        {"the exit writes its number with blanks and a dash",
         {contenedor("MSCU1234566")},
         {"mscu 123456-6"},
         1,
         {},
         {},
         {"mscu 123456-6"},
         {}},
        {"a number the exit does not plan is named, not ticked",
         {contenedor("MSCU1234565")},
         {"TGHU5551235"},
         2,
         {},
         {},
         {},
         {"MSCU1234565 no esta en la salida 2 del DUA"}},
        {"a doubtful number is named by what is sure of it, never ticked, even when the exit plans it so",
         {contenedor("MSCU1234560", true, 6)},
         {"MSCU1234560"},
         1,
         {},
         {},
         {},
         {"MSCU 123456?: digito de control dudoso; revise el numero en la puerta"}},
        {"a doubtful number that fits one of the exit's is that one",
         {contenedor("MSCU1234568", true, 6)},
         {"MSCU1234566", "TGHU5551235"},
         1,
         {},
         {},
         {"MSCU1234566"},
         {}},
        {"a doubtful number two of the exit's fit is ticked as neither",
         {contenedor("MSCU1234666", true, 9)},
         {"MSCU1234566", "MSCU7234666"},
         1,
         {},
         {},
         {},
         {"MSCU 123466? puede ser MSCU1234566 y MSCU7234666: revise el numero en la puerta"}},
        {"a doubtful plate the exit plans is proposed as planned",
         {matricula_dudosa("ZVC6049", "ZVC6?49")},
         {},
         1,
         {},
         "ZVC6O49",
         {},
         {},
         "ZVC6O49",
         true},
        {"a doubtful plate that fits no plan is never proposed, only what is sure of it said",
         {matricula_dudosa("ZVC6049", "ZVC6?49")},
         {},
         1,
         {},
         {},
         {},
         {"ZVC6?49: matricula dudosa; revise la matricula del camion"},
         "SBA1234"},
        {"the plate the exit plans, read with a look-alike, is proposed as planned, as the gate keeps plates",
         {matricula("SBA1Z34")},
         {},
         1,
         {},
         "SBA 1234",
         {},
         {},
         "sba  1234",
         true},
        {"another plate than the exit plans is said as the gate keeps plates",
         {matricula("SCD5678")},
         {},
         1,
         {},
         "SCD5678",
         {},
         {"La salida 1 planea SBA 1234; la camara lee SCD5678"},
         " sba 1234 "},
        {"another plate than the exit plans is said",
         {matricula("SCD5678"), contenedor("MSCU1234566")},
         {"MSCU1234566"},
         1,
         {},
         "SCD5678",
         {"MSCU1234566"},
         {"La salida 1 planea SBA1234; la camara lee SCD5678"},
         "SBA1234"},
        {"the exit's plate wins over a surer one, which is named",
         {matricula("SCD5678"), matricula("SBA1234")},
         {},
         2,
         {},
         "SBA1234",
         {},
         {"Tambien se leyo la matricula SCD5678"},
         "SBA1234",
         true},
        {"no exit picked: a container read cannot be ticked",
         {contenedor("MSCU1234566"), matricula("SBA1234")},
         {},
         0,
         {},
         "SBA1234",
         {},
         {"Se leyo el contenedor MSCU1234566: elija la salida del DUA para marcarlo"}},
        {"a document the gate numbers: its listed containers are ticked, another is to be added",
         {contenedor("MSCU1234566"), contenedor("TGHU5551235")},
         {"MSCU1234566"},
         kDocumentoSinSalidas,
         {},
         {},
         {"MSCU1234566"},
         {"TGHU5551235 no esta en la lista de contenedores: agreguelo con + si viaja en este camion"}},
        {"the surest plate is proposed, a second one named",
         {matricula("SBA1234"), matricula("SBC4321"), matricula("SBA1234")},
         {},
         1,
         {},
         "SBA1234",
         {},
         {"Tambien se leyo la matricula SBC4321"}},
        {"the semi-trailer's plate, read surest, is not the truck's",
         {matricula("SBB4321"), matricula("SBA1234")},
         {},
         1,
         "SBB 4321",
         "SBA1234",
         {},
         {"SBB4321 es la matricula del semi o zorra, no la del camion"}},
        {"one number read twice is ticked once",
         {contenedor("MSCU1234566"), contenedor("MSCU1234566")},
         {"MSCU1234566"},
         1,
         {},
         {},
         {"MSCU1234566"},
         {}},
        {"nothing read", {}, {"MSCU1234566"}, 1, {}, {}, {}, {"La camara no leyo matricula ni contenedores"}},
    };
    for (const CasoPropuesta& c : casos) {
        // SalidaElegida takes its values in another order than the row holds them. The
        // semi-trailer's plate and the planned plate are both strings, so swapping them would
        // still compile.
        const PropuestaCamara p = propongo(c.lecturas, SalidaElegida{c.ordinal, c.salida, c.semi, c.planeada});
        // The checks do not stop the loop, and the row's name goes with each, since all rows fail
        // on these same lines.
        EXPECT_EQ(p.matricula, c.matricula) << c.nombre;
        EXPECT_EQ(p.matriculaEsperada, c.esperada) << c.nombre;
        EXPECT_EQ(p.contenedores, c.marcados) << c.nombre;
        EXPECT_EQ(p.avisos, c.avisos) << c.nombre;
    }
}

}  // namespace
