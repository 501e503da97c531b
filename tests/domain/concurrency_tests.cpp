// Two workstations creating master data and containers at the same moment:
// each computes the same next key often, and no save may land on the other's row.
#include "domain_fixture.h"
#include "pt_clientes.h"
#include "pt_contenedores.h"

#include <latch>
#include <map>
#include <thread>

namespace {

// Two threads, each on its own connection, save clients and containers in step, and the tables are
// then compared with what every save reported. createMany fills one Saved per station, and
// lostRecords sets both against the stored rows after the threads have joined. With 150 rounds for
// each station, a table must end with 300 rows.
constexpr int kRounds = 150;

// Each thread writes to its own Saved, and the test reads them only after the joins, so no lock is
// needed.
struct Saved {
    std::vector<std::pair<int, QString>> clients;     // key, name
    std::vector<std::pair<int, QString>> containers;  // key, number
    int failures = 0;
};

void createMany(DBConn* db, const QString& station, std::latch& start, Saved& out) {
    Clientes clientes(db);
    Contenedores contenedores(db);
    // Everything is built before this point, so both loops begin together and often compute the
    // same next key.
    start.arrive_and_wait();
    for (int i = 0; i < kRounds; ++i) {
        Cliente cliente;
        // The station is part of the name, as in "A-0" and "B-0", so a stored value tells whose
        // save it came from.
        cliente.nombre = station + "-" + QString::number(i);
        cliente.documento = cliente.nombre;
        try {
            const auto guardado = clientes.salvo(cliente);
            // The key is taken from the answer, which holds the record as saved, not from the
            // local cliente.
            if (guardado.hecho()) out.clients.emplace_back(guardado.valor.id, guardado.valor.nombre);
            else ++out.failures;
        } catch (const std::exception&) {
            ++out.failures;
        }

        Contenedor contenedor;
        contenedor.numero = station + QString::number(i);
        contenedor.pre1 = station;
        if (const auto guardado = contenedores.salvo(contenedor); guardado.hecho())
            out.containers.emplace_back(guardado.valor.id, guardado.valor.numero);
        else ++out.failures;
    }
}

}  // namespace

class ConcurrencyTest : public DomainTest {
protected:
    // Every saved record is in its own row with its own data; answers what is wrong.
    std::vector<std::string> lostRecords(const QString& table, const QString& column,
                                         const std::vector<const Saved*>& all,
                                         std::vector<std::pair<int, QString>> Saved::*records) {
        std::map<int, QString> stored;
        TImpQuery q(gate.get(), true);
        q.SQL() = QStringList{"select id, " + column + " from " + table};
        q.Open();
        // The value is read by position, because its column differs from table to table.
        for (; !q.Eof(); q.Next()) stored[q.FieldByName("id").AsInteger()] = q.Fields(1).AsString();

        std::vector<std::string> wrong;
        std::map<int, QString> claimed;
        for (const Saved* s : all) {
            for (const auto& [id, value] : s->*records) {
                // emplace keeps the first holder of a key, so the message can name both: if A-3
                // and B-3 were both given key 5, it reads "key 5 given to A-3 and B-3".
                if (!claimed.emplace(id, value).second)
                    wrong.push_back(QString("key %1 given to %2 and %3").arg(id).arg(claimed[id], value).toStdString());
                else if (stored[id] != value)
                    wrong.push_back(QString("key %1 holds %2 instead of %3").arg(id).arg(stored[id], value).toStdString());
            }
        }
        // A row that no save claimed is not seen by the loop above, but it raises the count past
        // 300.
        if (stored.size() != static_cast<size_t>(2 * kRounds))
            wrong.push_back(QString("%1 rows in %2").arg(stored.size()).arg(table).toStdString());
        return wrong;
    }
};

TEST_P(ConcurrencyTest, TwoStationsCreatingAtOnceKeepEveryRecord) {
    // The second thread needs a connection of its own, as a second workstation would have.
    auto otherStation = open("zarpel");
    Saved a, b;
    std::latch start(2);
    std::thread ta(createMany, gate.get(), "A", std::ref(start), std::ref(a));
    std::thread tb(createMany, otherStation.get(), "B", std::ref(start), std::ref(b));
    ta.join();
    tb.join();

    EXPECT_EQ(a.failures + b.failures, 0);
    const auto clients = lostRecords("clientes", "nombre", {&a, &b}, &Saved::clients);
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(clients.empty()) << clients.size() << " problems, first: " << clients.front();
    const auto containers = lostRecords("contenedores", "numero", {&a, &b}, &Saved::containers);
    EXPECT_TRUE(containers.empty()) << containers.size() << " problems, first: " << containers.front();
}

// Several workstations share a PostgreSQL server.
INSTANTIATE_TEST_SUITE_P(Engines, ConcurrencyTest, ::testing::Values(zt::Engine::PostgreSQL),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
