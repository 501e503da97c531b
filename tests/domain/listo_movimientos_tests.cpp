// The movement tab's list: which movements it shows and what each row holds.
#include "mov_fixture.h"

#include <algorithm>

namespace {

}  // namespace

// Fixture for the list's tests. The tests enter rows directly in the gate database, then compare
// what one reading of the list returns, so each expected value follows from the rows the test
// itself added.
class ListoMovimientosTest : public MovTest {
protected:
    // `indice` is the state filter's item index, as the movement tab passes it.
    zarpel::VectorReportList list(int indice, TDateTime desde = 0, TDateTime hasta = 0) {
        // A date left at 0 puts no bound on that side, so a call with the index alone filters by
        // state only.
        return listo({filtro_de_estado(indice), desde, hasta});
    }
    // The captions are sorted here, so a comparison through this helper says which movements were
    // chosen but nothing about their order. Tests of the order must look at the rows themselves.
    static QStringList captions(const zarpel::VectorReportList& l) {
        QStringList out;
        for (const auto& r : l.rows) out << r.caption;
        out.sort();
        return out;
    }
};

TEST_P(ListoMovimientosTest, RowsCarryTheDocumentThePlateAndTheContainers) {
    addDocument(10, "000123", 2023);
    addDocument(11, "000050", 2024);
    addTruck(1, "SAB 1234");
    addMovement(123, 10, 2, "ING", "20230613", 1);
    addMovement(1234567, 11, 1, "VER", "20230613", 1);
    addContainer(1, 10, "ABCD-123456-7", 123);
    addContainer(2, 10, "HAS BLANK", 123);
    addContainer(3, 10, "A,B", 123);
    addContainer(4, 10, "Q\"1", 123);
    // Same document but movement 999: its absence from both rows shows that containers are matched
    // by movement, not by document.
    addContainer(5, 10, "ON-OTHER", 999);

    const auto l = list(99);
    ASSERT_EQ(l.rows.size(), 2u);
    // Ordered by document type and number: 000050 first.
    EXPECT_EQ(l.rows[0].caption, "1234567");
    EXPECT_EQ(l.rows[0].attached.toInt(), 1234567);
    // Neither trip has the customs number yet: both are still owed.
    EXPECT_EQ(l.rows[0].subItems, QStringList({"DUA", "000050", "2024", "11", "1", "VER", "SAB 1234", "", "", "",
                                               "Pendiente de transmitir"}));
    // The caption is the movement's key padded to six digits, so 123 gives 000123 while 1234567 is
    // longer and stays whole. The attached value holds the key as a number.
    EXPECT_EQ(l.rows[1].caption, "000123");
    EXPECT_EQ(l.rows[1].attached.toInt(), 123);
    EXPECT_FALSE(l.rows[1].checked);
    // The containers share one comma-separated column, in key order. A number with a blank, a
    // comma or a quote is wrapped in quotes and its inner quotes are doubled, so Q"1 becomes
    // "Q""1" and the column can be split again.
    EXPECT_EQ(l.rows[1].subItems, QStringList({"DUA", "000123", "2023", "10", "2", "ING", "SAB 1234",
                                               "ABCD-123456-7,\"HAS BLANK\",\"A,B\",\"Q\"\"1\"", "", "",
                                               "Pendiente de transmitir"}));
}

// The rows read for all movements at once are those that loading each movement's
// truck and containers through the shared entities gives.
TEST_P(ListoMovimientosTest, RowsMatchLoadingEachMovementsTruckAndContainers) {
    const char* estados[] = {"PEN", "ING", "VER", "ADM", "SAL", "FIN"};
    for (int t = 1; t <= 4; ++t) addTruck(t, "PLACA " + QString::number(t));
    int container = 0;
    // Numbers fall as keys rise, from 000499 for document 1 to 000496 for document 4, and the
    // types alternate. The list's order therefore differs from key order, and each row has to be
    // found by its attached key.
    for (int d = 1; d <= 4; ++d) addDocument(d, QString("%1").arg(500 - d, 6, 10, QChar('0')), 2023, "V", d % 2 ? 19 : 1);
    // Document and truck both follow the remainder by 4, the state the remainder by 6: movement 5
    // has document 2, truck 2 and state FIN.
    for (int m = 1; m <= 24; ++m) addMovement(m, (m % 4) + 1, m, estados[m % 6], "20230613", (m % 4) + 1);
    // Containers of different movements interleaved in key order; some movements have none.
    for (int round = 0; round < 3; ++round)
        for (int m = 1; m <= 24; m += 1 + round) addContainer(++container, 1, QString("C%1-%2").arg(m).arg(round), m);

    const auto l = list(99);
    ASSERT_EQ(l.rows.size(), 24u);
    for (const auto& row : l.rows) {
        const int id = row.attached.toInt();
        const std::optional<Movimiento> m = movimientos->cargo_id(id);
        ASSERT_TRUE(m.has_value());
        const auto camion = camiones->cargo_por_id(m->matriculaCamion);
        ASSERT_TRUE(camion.has_value());
        QStringList numeros;
        contenedores->cargo_por_id_movimiento(id, numeros);
        EXPECT_EQ(row.subItems.at(6), camion->matricula) << id;
        // A plain join is enough here because these numbers, such as C5-0, need no quoting. It
        // also checks that both ways give the containers in the same order.
        EXPECT_EQ(row.subItems.at(7), numeros.join(',')) << id;
        EXPECT_EQ(row.subItems.at(5), m->estado) << id;
        EXPECT_EQ(row.subItems.at(4).toInt(), m->ordinalDNA) << id;
        EXPECT_EQ(row.subItems.at(3).toInt(), m->IdDocumento) << id;
    }
}

TEST_P(ListoMovimientosTest, AMovementWhoseTruckIsNotStoredShowsNoPlate) {
    addDocument(10, "000001", 2023);
    addDocument(11, "000002", 2023);
    addTruck(1, "SAB 1234");
    addMovement(1, 10, 1, "ING", "20230613", 1);
    // Truck 77 is never added. The movement must still be listed, and it comes after a row with a
    // plate so that a value carried over would show.
    addMovement(2, 11, 1, "ING", "20230613", 77);
    const auto l = list(99);
    ASSERT_EQ(l.rows.size(), 2u);
    EXPECT_EQ(l.rows[0].subItems.at(6), "SAB 1234");
    EXPECT_EQ(l.rows[1].subItems.at(6), "") << "not the plate of the row before";
}

TEST_P(ListoMovimientosTest, TheUpperDateBoundExcludesItsOwnDay) {
    addDocument(10, "000001", 2023);
    addMovement(1, 10, 1, "ING", "20240310");
    addMovement(2, 10, 2, "ING", "20240311");
    addMovement(3, 10, 3, "ING", "20240312");
    const QString today = QDate::currentDate().toString("yyyyMMdd");
    addMovement(4, 10, 4, "ING", today);

    // The lower bound includes its day and the upper one does not, so equal bounds choose nothing.
    EXPECT_EQ(captions(list(99, at(2024, 3, 11), at(2024, 3, 11))), QStringList());
    EXPECT_EQ(captions(list(99, at(2024, 3, 11), at(2024, 3, 12))), QStringList({"000002"}));
    // The hours are dropped: 23:59 on the 11th still takes in that whole day, and 00:01 on the
    // 13th adds nothing of the 13th.
    EXPECT_EQ(captions(list(99, at(2024, 3, 11, 23, 59), at(2024, 3, 13, 0, 1))), QStringList({"000002", "000003"}))
        << "only the day of a bound counts";
    EXPECT_EQ(captions(list(99, 0, at(2024, 3, 12))), QStringList({"000001", "000002"}));
    EXPECT_EQ(captions(list(99, at(2024, 3, 12), 0)), QStringList({"000003", "000004"}));
    EXPECT_EQ(captions(list(99, at(2024, 3, 12), zarpel::now_tdatetime())), QStringList({"000003"}))
        << "a movement of today is left out with hasta today";
}

TEST_P(ListoMovimientosTest, TheStateFilter) {
    addDocument(10, "000001", 2023);
    const char* estados[] = {"PEN", "ING", "VER", "ADM", "SAL", "FIN"};
    // Movement i + 1 has state i of the array, so each expected caption names one state: 000001 is
    // PEN and 000006 is FIN.
    for (int i = 0; i < 6; ++i) addMovement(i + 1, 10, i + 1, estados[i], "20230613");
    // Customs accepted every trip but the pending one's.
    exec("update movimientos set ordinalentrada = 4500 + id where estado <> 'PEN'");
    const QStringList everyOne = {"000001", "000002", "000003", "000004", "000005", "000006"};

    // Indexes 0 and -1 both leave out only the finished movement, 1 to 5 pick one state each, and
    // 7 or an index as far out as 99 chooses everything. Index 6 expects movement 1, the only one
    // without an ordinalentrada.
    const std::vector<std::pair<int, QStringList>> cases = {
        {0, {"000001", "000002", "000003", "000004", "000005"}},
        {-1, {"000001", "000002", "000003", "000004", "000005"}},
        {1, {"000002"}},
        {2, {"000003"}},
        {3, {"000004"}},
        {4, {"000005"}},
        {5, {"000006"}},
        {6, {"000001"}},  // "Pendientes de transmitir"
        {7, everyOne},
        {99, everyOne},
    };
    for (const auto& [estado, expected] : cases) EXPECT_EQ(captions(list(estado)), expected) << "filter " << estado;
}

// The rows come a block at a time, each block with the count of all the rows the
// filter chooses; answering false stops the reading.
TEST_P(ListoMovimientosTest, TheRowsComeInBlocksWithTheirCountAndStopWhenAsked) {
    addDocument(10, "000001", 2023);
    // Two full blocks and a remainder of 7, so both a full and a partly filled block are read.
    const int n = ListaMovimientos::kFilasPorBloque * 2 + 7;
    QStringList valores;
    for (int i = 1; i <= n; ++i)
        valores << QString("(%1, 10, %1, 'ING', '20230613', '08:00:00')").arg(i);
    exec("insert into movimientos (id, IdDocumento, ordinalDNA, estado, fechaentrada, horaentrada) values " +
         valores.join(','));
    ListaMovimientos lista(*gate->odbc());
    std::vector<size_t> bloques;
    std::vector<int> totales;
    std::vector<int> ids;
    lista.listo({FiltroEstado::NoFinalizados}, [&](std::vector<FilaMovimiento>&& filas, int total) {
        bloques.push_back(filas.size());
        totales.push_back(total);
        for (const auto& f : filas) ids.push_back(f.id);
        return true;
    });
    EXPECT_EQ(bloques, std::vector<size_t>({ListaMovimientos::kFilasPorBloque, ListaMovimientos::kFilasPorBloque, 7}));
    // Each of the three blocks reports n, the count of the whole choice, not the rows delivered so
    // far.
    EXPECT_EQ(totales, std::vector<int>(3, n));
    ASSERT_EQ(ids.size(), size_t(n));
    EXPECT_TRUE(std::is_sorted(ids.begin(), ids.end())) << "one document: its movements in key order";

    int vistos = 0;
    lista.listo({FiltroEstado::NoFinalizados}, [&](std::vector<FilaMovimiento>&& filas, int) {
        vistos += static_cast<int>(filas.size());
        return false;
    });
    // Answering false to the first block means no second one arrives, so the sum stays at one
    // block.
    EXPECT_EQ(vistos, ListaMovimientos::kFilasPorBloque);

    // The value -1 can't be a count, so finding it unchanged proves that the callback was not
    // called, not even with a total of 0.
    int ninguno = -1;
    lista.listo({FiltroEstado::Finalizados}, [&](std::vector<FilaMovimiento>&&, int total) {
        ninguno = total;
        return true;
    });
    EXPECT_EQ(ninguno, -1) << "no rows, no block";
}

// A gate database of another program may hold more containers on a movement than
// a buffer takes: the list says so instead of showing them cut.
TEST_P(ListoMovimientosTest, ContainersBeyondTheBufferAreAnErrorNotACut) {
    addDocument(10, "000001", 2023);
    addMovement(1, 10, 1, "ING", "20230613");
    // Each number has 11 characters, ABCD and seven digits, so a tenth of the limit plus ten of
    // them exceeds it even before separators: a limit of 1000 would give 110 numbers and 1210
    // characters.
    const int muchos = zarpel::odbc::Connection::kMaxTextChars / 10 + 10;
    QStringList valores;
    for (int i = 1; i <= muchos; ++i) valores << QString("(%1, 10, 'ABCD%2', 20, 1)").arg(i).arg(i, 7, 10, QChar('0'));
    exec("insert into contenedores (id, dua, numero, tamano, idMovimiento) values " + valores.join(','));
    EXPECT_THROW(listo({FiltroEstado::Todos}), zarpel::odbc::OdbcError);
}

ZT_DOMAIN_ENGINES(ListoMovimientosTest);
