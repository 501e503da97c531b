// Two workstations posting documents into the deposit at the same moment: each
// reads the same highest numbers often, and every posting must still go through
// with numbers of its own.
#include "mov_fixture.h"
#include "posteo_deposito.h"

#include <latch>
#include <set>
#include <thread>

namespace {

constexpr int kPostings = 40;

struct Posted {
    std::vector<std::pair<QString, double>> movements;  // document number, stock movement
    QStringList errors;
};

void postMany(DBConn* gate, DBConn* depo, const QString& station, int postingsEach, std::latch& start, Posted& out) {
    (void)gate;
    PosteoDeposito posteo(depo, "1920");
    start.arrive_and_wait();
    for (int i = 0; i < postingsEach; ++i) {
        DocumentoDua documentos;
        documentos.numero = station + QString::number(i);
        documentos.ano = 2023;
        documentos.FechaNumerado = at(2023, 6, 13);
        for (int c = 0; c < 2; ++c) {
            TContenedor& cont = documentos.Contenedores.add();
            cont.Numero = documentos.numero + "-" + QString::number(c);
            cont.Tamano = 20;
        }
        try {
            posteo.ingreso_en_deposito(documentos, "PLACA " + station, true);
            out.movements.emplace_back(documentos.numero, documentos.MovimientoDepo);
        } catch (const std::exception& e) {
            out.errors << QString::fromUtf8(e.what());
        }
    }
}

}  // namespace

class DepositoConcurrencyTest : public MovTest {
protected:
    QStringList column(const QString& sql) {
        TImpQuery q(depo.get(), true);
        q.SQL() = QStringList{sql};
        QStringList out;
        for (q.Open(); !q.Eof(); q.Next()) out << q.Fields(0).AsString();
        return out;
    }
};

TEST_P(DepositoConcurrencyTest, TwoStationsPostingAtOnceBothSucceed) {
    // Several workstations share a PostgreSQL server; SQLite's file lock serialises
    // the two writers so closely that they hardly ever meet.
    if (GetParam() != zt::Engine::PostgreSQL) GTEST_SKIP() << "several workstations share a PostgreSQL server";
    const int postingsEach = kPostings;
    auto otherGate = open("zarpel");
    auto otherDepo = open("ze1920");
    Posted a, b;
    std::latch start(2);
    std::thread ta(postMany, gate.get(), depo.get(), "A", postingsEach, std::ref(start), std::ref(a));
    std::thread tb(postMany, otherGate.get(), otherDepo.get(), "B", postingsEach, std::ref(start), std::ref(b));
    ta.join();
    tb.join();

    ASSERT_TRUE(a.errors.isEmpty()) << qPrintable(a.errors.first());
    ASSERT_TRUE(b.errors.isEmpty()) << qPrintable(b.errors.first());
    ASSERT_EQ(a.movements.size() + b.movements.size(), 2u * static_cast<unsigned>(postingsEach));

    // Every document has its own stock movement, manifest entry and exit, and
    // its two links point at containers of its own manifest entry.
    std::set<double> numbers;
    for (const Posted* p : {&a, &b}) {
        for (const auto& [numero, movement] : p->movements) {
            EXPECT_TRUE(numbers.insert(movement).second) << "movement " << movement << " handed out twice";
            const QString padre = "19 0" + numero + "  1920" + "20230613";
            const QString m = TImpQuery::FloatToStr(movement);
            EXPECT_EQ(column("select padre from carga001 where Ano_Mov=2023 and Movimiento=" + m), QStringList{padre});
            EXPECT_EQ(column("select c.numero from c0000042 l, carga034 c, carga004 k where l.movimiento=" + m +
                             " and l.contenedor=c.codigo and c.manifiesto=k.codigo and k.numero='" + padre +
                             "' order by c.numero"),
                      QStringList({numero + "-0", numero + "-1"}));
            EXPECT_EQ(column("select MatCabeza from carga010 where Movimiento=" + m).size(), 1);
        }
    }
    EXPECT_EQ(column("select codigo from carga004").size(), 2 * postingsEach);
    EXPECT_EQ(column("select codigo from carga034").size(), 4 * postingsEach);
    EXPECT_EQ(column("select salida from C0000029").size(), 4 * postingsEach);
}

ZT_DOMAIN_ENGINES(DepositoConcurrencyTest);
