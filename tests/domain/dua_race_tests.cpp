// Two workstations downloading the same DUA at the same moment: both looked it up
// before either stored it, so both store it. The gate database (schema update 3)
// takes one copy of the document and of each container; the workstation that comes
// second goes on with the other's rows, and both downloads succeed.
#include "actualizaciones.h"
#include "dua_fixture.h"

#include <barrier>
#include <mutex>
#include <thread>

namespace {

// Enough rounds for the two saves to meet many times on either engine.
constexpr int kRounds = 40;

QString duaNumber(int round) { return QStringLiteral("%1").arg(700 + round, 6, 10, QLatin1Char('0')); }

// One workstation: its own connection and shared objects, downloading as "Buscar" does.
struct Station {
    Station(std::unique_ptr<DBConn> gateDb, std::unique_ptr<DBConn> depoDb)
        : gate(std::move(gateDb)), depo(std::move(depoDb)), contenedores(gate.get()),
          configuracion(Configuraciones(gate.get()).cargo()), clientes(gate.get()), despachantes(gate.get()),
          documentos(gate.get()), descarga(documentos, configuracion.codDepo, despachantes, clientes) {}

    void download(const QString& numero, int ano) {
        const ResultadoDua r = descarga.actualizar(numero, ano, documentos.existe_el_documento(numero, ano, 19));
        ok.push_back(r.encontrado());
        if (!r.encontrado()) failures << numero + ": " + r.mensaje;
        ids.push_back(r.documento.id);
    }

    std::unique_ptr<DBConn> gate;
    std::unique_ptr<DBConn> depo;
    Contenedores contenedores;
    Configuracion configuracion;
    Clientes clientes;
    Despachantes despachantes;
    Documentos documentos;
    DescargaDua descarga;
    std::vector<bool> ok;
    std::vector<int> ids;
    QStringList failures;
};

void downloadEveryRound(Station& s, std::barrier<>& together) {
    for (int round = 0; round < kRounds; ++round) {
        together.arrive_and_wait();
        try {
            s.download(duaNumber(round), 2026);
        } catch (const std::exception& e) {
            s.ok.push_back(false);
            s.ids.push_back(0);
            s.failures << duaNumber(round) + ": " + QString::fromUtf8(e.what());
        }
    }
}

}  // namespace

class DuaRace : public DuaTest {
protected:
    void SetUp() override {
        DuaTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The workstation's start brings the gate database up to date, as a
        // workstation of update 1 has it.
        Actualizaciones act(gate.get(), depo.get());
        act.set_actualizacion(1);
        act.actualizar();
        ASSERT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
        // The two stations tell the operator from two threads.
        zarpel::set_error_handler([this](const QString& t) {
            const std::lock_guard<std::mutex> hold(errorsLock);
            errors << t;
        });
    }
    std::mutex errorsLock;
};

TEST_P(DuaRace, TwoStationsDownloadingTheSameDuaAtOnceStoreItOnceAndBothSucceed) {
    DuaXml dua;
    dua.contenedores.push_back({"CSQU3054383", "ML4471230", "20", "2"});
    for (int round = 0; round < kRounds; ++round) serve(duaNumber(round), 2026, dua);

    Station a(open("zarpel"), open("ze1920")), b(open("zarpel"), open("ze1920"));
    std::barrier together(2);
    std::thread ta(downloadEveryRound, std::ref(a), std::ref(together));
    std::thread tb(downloadEveryRound, std::ref(b), std::ref(together));
    ta.join();
    tb.join();

    EXPECT_TRUE(a.failures.isEmpty()) << qPrintable(a.failures.join("\n"));
    EXPECT_TRUE(b.failures.isEmpty()) << qPrintable(b.failures.join("\n"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    for (int round = 0; round < kRounds; ++round) {
        const QString numero = duaNumber(round);
        SCOPED_TRACE(qPrintable("DUA " + numero));
        EXPECT_TRUE(a.ok[round] && b.ok[round]);
        // One document, and both stations hold its key.
        const QStringList docs = rows("select id from documentos where numero = '" + numero + "'");
        ASSERT_EQ(docs.size(), 1);
        EXPECT_EQ(a.ids[round], docs[0].toInt());
        EXPECT_EQ(b.ids[round], docs[0].toInt());
        // Its containers and planned movements once each.
        EXPECT_EQ(rows("select numero, pre1, tamano, OrdinalSalida, idMovimiento from contenedores where dua = " +
                       docs[0] + " order by numero"),
                  QStringList({"CSQU3054383|ML4471230|20|2|0", "MSCU1234566|ML4471220|40|1|0",
                               "TGHU5551235|ML4471222|20|2|0"}));
        EXPECT_EQ(rows("select ordinal, tipo, estado, matriculaCamion from movimientosDua where idDocumento = " +
                       docs[0] + " order by ordinal"),
                  QStringList({"1|S|SAL|SBA1234", "2|S|SAL|SCD5678"}));
    }
    // No bare row of a refused save is left behind.
    EXPECT_EQ(number("select count(*) from documentos"), kRounds);
    EXPECT_EQ(number("select count(*) from contenedores"), 3 * kRounds);
    EXPECT_EQ(number("select count(*) from movimientosDua"), 2 * kRounds);
}
ZT_BOTH_ENGINES(DuaRace);
