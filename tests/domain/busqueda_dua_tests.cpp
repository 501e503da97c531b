// "Buscar" as the gate entry and zarpelctl run it: the number read, the stored
// document's key, the download, and what the search says came of it.
#include "busqueda_dua.h"
#include "closed_port.h"
#include "dua_fixture.h"
#include "puesto.h"

#include <QDate>

// Runs busco_dua against documents handed to a served download and checks the ResultadoDua
// together with the rows left in the database. SetUp opens a Puesto on the zarpel and ze1920
// databases once the base fixture is ready, and stops early if that one skipped or failed. The
// search tests call serve first, because a search downloads what is served at that moment. Where a
// test searches twice, the second search meets the rows and the puesto left by the first.
class BusquedaDua : public DuaTest {
protected:
    void SetUp() override {
        DuaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        AperturaPuesto apertura = Puesto::abro(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS"});
        ASSERT_NE(apertura.puesto, nullptr) << qPrintable(apertura.fallo);
        puesto = std::move(apertura.puesto);
    }

    std::unique_ptr<Puesto> puesto;
};

// Leading blanks, a plus sign and zeros are accepted, and reading stops at the first other
// character, so "12 34" gives 12. Zero stands for no usable number: "1000000" is one past the top,
// "-5" is negative and "x5" begins with a letter.
TEST(NumeroDua, TheDigitsBeforeTheFirstOtherCharacterFromOneTo999999) {
    const struct {
        const char* typed;
        int numero;
    } cases[] = {
        {"123", 123},   {"000123", 123}, {"  12a", 12},    {"+7", 7},  {"999999", 999999}, {"0", 0},
        {"-5", 0},      {"abc", 0},      {"x5", 0},        {"", 0},    {"1000000", 0},     {"12 34", 12},
    };
    for (const auto& c : cases) EXPECT_EQ(numero_dua(c.typed), c.numero) << c.typed;
}

TEST_P(BusquedaDua, AFoundDuaIsStoredUnderItsZeroFilledNumberAndKeepsItsKeyWhenSearchedAgain) {
    serve("000012", 2025, DuaXml{});
    // "12a" is read as 12 and filled to six digits, which gives 000012, the number it was served
    // under.
    const ResultadoDua r = busco_dua(*puesto, "12a", 2025);
    ASSERT_TRUE(r.encontrado()) << qPrintable(r.mensaje);
    EXPECT_EQ(r.dua, "000012");
    EXPECT_TRUE(r.mensaje.isEmpty());
    ASSERT_GT(r.documento.id, 0);
    // The whole table is compared, so a second row would fail here as well as a wrong key.
    EXPECT_EQ(rows("select id, numero, ano, tipo from documentos"),
              QStringList({QString::number(r.documento.id) + "|000012|2025|19"}));
    EXPECT_EQ(r.documento.viaje, "MSC2447S");
    EXPECT_EQ(r.documento.numero, "000012");
    EXPECT_EQ(r.documento.MovimientosDua.Count(), 2);

    const int key = r.documento.id;
    // Typed with its zeros this time, the number must lead to the same row, not to a new one.
    const ResultadoDua otra = busco_dua(*puesto, "000012", 2025);
    ASSERT_TRUE(otra.encontrado());
    EXPECT_EQ(otra.documento.id, key);
    EXPECT_EQ(number("select count(*) from documentos"), 1);
}

// An empty entry is told apart from an unusable one: "" answers FaltaNumero, while "abc" and "0",
// both read as 0, answer NumeroIncorrecto.
TEST_P(BusquedaDua, EachOutcomeIsNamedWithItsMessageAndNothingIsFound) {
    DuaXml otro;
    otro.depDest = "1830";
    serve("000030", 2025, otro);
    // The deposit is this one, so only the blank voyage can stop the document.
    serve("000040", 2025, "<DatosDua><NroViaje></NroViaje><DepDest>1920</DepDest></DatosDua>");
    const struct {
        const char* typed;
        ResultadoDua::Estado estado;
        const char* mensaje;
        const char* deposito;
    } cases[] = {
        {"", ResultadoDua::FaltaNumero, "Falta ingresar el numero del DUA", ""},
        {"0", ResultadoDua::NumeroIncorrecto, "Numero de DUA Incorrecto", ""},
        {"-5", ResultadoDua::NumeroIncorrecto, "Numero de DUA Incorrecto", ""},
        {"abc", ResultadoDua::NumeroIncorrecto, "Numero de DUA Incorrecto", ""},
        {"1000000", ResultadoDua::NumeroIncorrecto, "Numero de DUA Incorrecto", ""},
        {"999999", ResultadoDua::NoEncontrado, "El servicio de DUA no tiene el DUA 999999/2025", ""},
        {"40", ResultadoDua::SinViaje, "El DUA 000040/2025 todavia no tiene viaje", ""},
        {"30", ResultadoDua::OtroDeposito, "El Dua esta asignado a otro deposito", "1830"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const ResultadoDua r = busco_dua(*puesto, c.typed, 2025);
        EXPECT_EQ(r.estado, c.estado);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.deposito, c.deposito);
        // Just these two outcomes count as silent; a bad number or another deposit does not.
        EXPECT_EQ(r.en_silencio(), c.estado == ResultadoDua::NoEncontrado || c.estado == ResultadoDua::SinViaje);
        EXPECT_EQ(r.documento.id, 0);
    }
    // Checked after the loop, so no case may have stored anything.
    EXPECT_EQ(stored(), "0 0 0 0 0");
}

// The key of a stored DUA is set before its download: a download that fails or is
// refused must not leave the old document showing as found.
TEST_P(BusquedaDua, AStoredDuaWhoseDownloadFailsOrIsRefusedIsNotFound) {
    serve("000012", 2025, DuaXml{});
    ASSERT_GT(busco_dua(*puesto, "12", 2025).documento.id, 0);

    DuaXml otro;
    otro.depDest = "1830";
    // Served again under the same number, the document now names another deposit.
    serve("000012", 2025, otro);
    const ResultadoDua rehusado = busco_dua(*puesto, "12", 2025);
    EXPECT_EQ(rehusado.estado, ResultadoDua::OtroDeposito);
    EXPECT_EQ(rehusado.documento.id, 0);

    // Nothing listens on a closed port, so the download itself fails.
    salvo_registro("RELAYHOST", "http://127.0.0.1:" + QString::number(zt::closed_port()));
    const ResultadoDua r = busco_dua(*puesto, "12", 2025);
    EXPECT_EQ(r.estado, ResultadoDua::FalloDescarga);
    // Only the start is compared, since the port changes from run to run.
    EXPECT_TRUE(r.mensaje.startsWith("No se pudo descargar el DUA 000012/2025. Intente nuevamente (http://127.0.0.1:"))
        << qPrintable(r.mensaje);
    EXPECT_EQ(r.documento.id, 0);
    // The row of the first search stays; only the answer withholds its key.
    EXPECT_EQ(number("select count(*) from documentos"), 1);
}

ZT_BOTH_ENGINES(BusquedaDua);
