// The demo DUAs the run command serves download as the demo gate expects.
#include "dua_fixture.h"

// Serves the demo folder of DUAs through the sandbox service and checks what each download stores.
// SetUp starts a server on that folder and then saves its address as RELAYHOST, in that order
// because the address exists only once the server does. The downloads in the tests go through that
// setting.
class DemoDuas : public DuaTest {
protected:
    void SetUp() override {
        DuaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        sandbox::Options o;
        o.duaDir = ZARPEL_DEMO_DUA_DIR;
        // The options are captured by copy, since o ends with SetUp.
        server = std::make_unique<SandboxServer>([o](httplib::Server& s) { sandbox::add_dua_service(s, o); });
        salvo_registro("RELAYHOST", server->url());
    }
};

TEST_P(DemoDuas, EachDemoDuaForThisDepositStoresItsContainersAndPlannedExits) {
    const struct {
        const char* numero;
        int containers;
        QStringList exits;  // ordinal|state|truck
        const char* importer;
    } cases[] = {
        {"100234", 3, {"1|SAL|SBA1234", "2|SAL|SCD5678"}, "Importadora del Este SA"},
        {"100235", 5, {"1|SAL|STP2201", "2|SAL|SAR9034", "3|PEN|STP2207"}, "Compa\u00F1\u00EDa Textil del Plata SRL"},
        {"100236", 1, {"1|SAL|SBA1234"}, "Importadora del Este SA"},
    };
    // The database is not emptied between cases, so the queries below filter by the document's id.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.numero);
        (void)download(c.numero, 2024);
        // Stops here on an error, because the id read next would not be that of this document.
        ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
        const QString id = QString::number(doc->id);
        EXPECT_EQ(number("select count(*) from contenedores where dua = " + id), c.containers);
        EXPECT_EQ(rows("select ordinal, estado, matriculaCamion from movimientosDua where tipo = 'S' and idDocumento = " +
                       id + " order by ordinal"),
                  c.exits);
        EXPECT_EQ(text("select c.nombre from clientes c, documentos d where d.codCliente = c.id and d.id = " + id),
                  c.importer);
    }
    // The same importer and broker serve two of the demo DUAs.
    EXPECT_EQ(number("select count(*) from clientes"), 2);
    // Three documents were stored, so 2 shows that a repeated broker is reused rather than added
    // again.
    EXPECT_EQ(number("select count(*) from despachantes"), 2);
}

TEST_P(DemoDuas, TheDemoDuaForAnotherDepositIsRefused) {
    (void)download("100240", 2024);
    EXPECT_EQ(errors, QStringList({"El Dua esta asignado a otro deposito"}));
    // The refusal comes before anything is stored.
    EXPECT_EQ(stored(), "0 0 0 0 0");
}

ZT_BOTH_ENGINES(DemoDuas);
