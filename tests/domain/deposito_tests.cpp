// Posting a document into the deposit's stock database and the numbering of its movements.
#include "mov_fixture.h"
#include "posteo_deposito.h"

#include <map>

// Posts a DocumentoDua into the deposit's stock database with PosteoDeposito and reads the tables
// back. A posting takes a movement number, writes the stock movement, finds or creates the
// manifest and the containers, links them, and adds the exit when asked. The number taken comes
// back in doc.MovimientoDepo, which Movimiento_Facturado later uses with the year to find the
// movement. SetUp loads document 000123 of 2023 without containers, so each test adds those it
// needs before posting.
class DepositoTest : public MovTest {
protected:
    void SetUp() override {
        MovTest::SetUp();
        if (IsSkipped()) return;
        posteo = std::make_unique<PosteoDeposito>(depo.get(), configuracion.codDepo);
        loadDocument(doc, "000123");
    }

    static void loadDocument(DocumentoDua& d, const QString& numero, int ano = 2023) {
        // Starting from an empty document drops the containers and the movement number left by an
        // earlier posting.
        d = DocumentoDua{};
        d.numero = numero;
        d.ano = ano;
        d.FechaNumerado = at(2023, 6, 13);
        d.totBultos = 10.5;
        d.totBruto = 2500.25;
        d.marcas = "M'S";
        d.descripcion = "REPUESTOS";
    }
    void addContainer(const QString& numero, int tamano, const QString& p1 = "P1", const QString& p2 = "P2") {
        TContenedor& c = doc.Contenedores.add();
        c.Numero = numero;
        c.Tamano = tamano;
        c.Precinto1 = p1;
        c.Precinto2 = p2;
    }

    void depoExec(const QString& sql) { exec(depo.get(), {sql}); }
    // The first row's columns, as texts; empty when there is no row.
    QStringList depoRow(const QString& sql) { return table(depo.get(), sql).value(0); }
    // A missing row reads as 0, just like a stored zero, so a check for 0 does not prove that the
    // row exists.
    double depoNumber(const QString& sql) { return depoRow(sql).value(0).toDouble(); }
    int count(const QString& table) { return static_cast<int>(depoNumber("select count(*) from " + table)); }

    DocumentoDua doc;
    std::unique_ptr<PosteoDeposito> posteo;

    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
    static const QString kPadre;
};

// The manifest number is built from "19 0", the document number 000123, two blanks, the deposit
// 1920 and the date 20230613. The blanks are part of the key.
const QString DepositoTest::kPadre = "19 0000123  192020230613";

TEST_P(DepositoTest, APostingWritesTheStockMovementManifestExitAndContainers) {
    addContainer("ABCD-123456-7", 20, "S1", "S2");
    addContainer("EFGH-765432-1", 40);
    posteo->ingreso_en_deposito(doc, "SAB 1234", true);
    EXPECT_EQ(doc.MovimientoDepo, 1);

    // Both dates of the stock movement are the day of the posting, which is why %2 appears twice,
    // and the balance starts equal to the 10.5 packages that came in.
    EXPECT_EQ(depoRow("select padre, conoc, numero, tipo_reg, bruto, tipobulto, deposito, marcas, Descrip, TipoOper, "
                      "TotalBulto, Saldo, estado, Numerado, Fecha_ing, Fecha, activo, tarifa from carga001 "
                      "where Movimiento=1 and Ano_Mov=2023")
                  .join("|"),
              QString("%1|1|1|A|2500.25|PCS|1920|M'S|REPUESTOS|I|10.5|10.5|0|T|%2|%2|0|1").arg(kPadre, today()));
    // The number taken is also recorded in the year's counter.
    EXPECT_EQ(depoNumber("select numero from carga002 where ano=2023"), 1);

    // The manifest carries the document's own date in all three date columns, unlike the stock
    // movement, which carries today's.
    EXPECT_EQ(depoRow("select codigo, numero, nombre, Fecha, Fecha_AS, Fecha_front, Aduana from carga004"),
              QStringList({"1", kPadre, "DUA 000123/2023", "2023-06-13", "2023-06-13", "2023-06-13", "1"}));

    const QStringList exit = depoRow("select Salida, Cod_Doc, Nro_Doc, Cod_Aduana, Ano, Serie, Cantidad, TipoBulto, "
                                     "Estado, Movimiento, Numerado, Operacion, Fecha, Peso, Ano_Mov_Ent, Ano_Mov, "
                                     "Numerado_Anp, Activa, MatCabeza, Facturada, SalPrevDesglose from carga010");
    // The checks below read by index, so the row must have its 21 columns first.
    ASSERT_EQ(exit.size(), 21);
    EXPECT_EQ(exit.mid(0, 6), QStringList({"1", "19", "000123", "1", "2023", "1"}));
    // Quantities and weights are compared as numbers, because the engines may write the same value
    // differently.
    EXPECT_EQ(exit[6].toDouble(), 10.5);
    EXPECT_EQ(exit.mid(7, 2), QStringList({"PCS", "2"}));
    EXPECT_EQ(exit[9].toDouble(), 1);
    EXPECT_EQ(exit.mid(10, 3), QStringList({"F", "A", today()}));
    EXPECT_EQ(exit[13].toDouble(), 2500.25);
    // The exit holds two years: the entry's, 2023 from the document, and its own, which is the
    // current one.
    EXPECT_EQ(exit.mid(14), QStringList({"2023", QString::number(QDate::currentDate().year()), "F", "0", "SAB 1234",
                                         "0", "0"}));

    // Precinto1 and Precinto2 land in the first two seal columns, and the last value, 1, ties the
    // container to the manifest above.
    EXPECT_EQ(depoRow("select numero, tamano, precinto1, precinto2, calificador, manifiesto from carga034 where codigo=1"),
              QStringList({"ABCD-123456-7", "20GP", "S1", "S2", "CN", "1"}));
    EXPECT_EQ(depoRow("select numero, tamano from carga034 where codigo=2"), QStringList({"EFGH-765432-1", "40GP"}));
    // One row of totals checks both links: a count of 2 with lowest container 1 and highest 2
    // means one link for each container.
    EXPECT_EQ(depoRow("select count(*), min(contenedor), max(contenedor), sum(bultos), min(numerado), max(operacion), "
                      "sum(contenedor_ant) from c0000042 where movimiento=1 and ano_mov=2023"),
              QStringList({"2", "1", "2", "0", "2", "", "0"}));
    EXPECT_EQ(depoRow("select count(*), min(salida), min(contenedor), max(contenedor), sum(bultos) from C0000029"),
              QStringList({"2", "1", "1", "2", "0"}));
}

TEST_P(DepositoTest, SizeTwentyIsTwentyGpAndEveryOtherSizeFortyGp) {
    // 45 and 0 are here to show that there is no refusal for an unknown size: whatever is not 20
    // becomes 40GP.
    const std::vector<std::pair<int, QString>> cases = {{20, "20GP"}, {40, "40GP"}, {45, "40GP"}, {0, "40GP"}};
    for (const auto& [size, code] : cases) addContainer("C" + QString::number(size), size);
    posteo->ingreso_en_deposito(doc, "", false);
    for (const auto& [size, code] : cases)
        EXPECT_EQ(depoRow("select tamano from carga034 where numero='C" + QString::number(size) + "'").value(0), code)
            << size;
}

TEST_P(DepositoTest, ASecondPostingReusesTheManifestAndContainerRows) {
    addContainer("ABCD-123456-7", 20);
    addContainer("EFGH-765432-1", 40);
    posteo->ingreso_en_deposito(doc, "SAB 1234", true);
    // The document still holds movement 1 from the first posting. It is not used again: a new
    // number is taken and replaces it.
    posteo->ingreso_en_deposito(doc, "SAB 1234", true);
    EXPECT_EQ(doc.MovimientoDepo, 2);
    EXPECT_EQ(count("carga001"), 2);
    // The manifest is found again by its number, and the containers within it, so these two tables
    // do not grow while the movements and exits do.
    EXPECT_EQ(count("carga004"), 1);
    EXPECT_EQ(count("carga034"), 2);
    EXPECT_EQ(count("carga010"), 2);
    // The new movement is linked to the old container rows 1 and 2.
    EXPECT_EQ(depoNumber("select count(*) from c0000042 where movimiento=2 and contenedor in (1, 2)"), 2);
    EXPECT_EQ(depoNumber("select count(*) from C0000029 where salida=2 and contenedor in (1, 2)"), 2);

    // Another document with a container of the same number gets a manifest and container row of its own.
    loadDocument(doc, "000124");
    addContainer("ABCD-123456-7", 20);
    posteo->ingreso_en_deposito(doc, "", false);
    EXPECT_EQ(count("carga004"), 2);
    // The container number alone is not enough to reuse a row. It is looked for within the
    // manifest, so the same number under manifest 2 becomes row 3.
    EXPECT_EQ(depoRow("select codigo, manifiesto from carga034 where codigo=3"), QStringList({"3", "2"}));
}

TEST_P(DepositoTest, WithoutAnExitNothingGoesToTheExitTables) {
    addContainer("ABCD-123456-7", 20);
    posteo->ingreso_en_deposito(doc, "SAB 1234", false);
    EXPECT_EQ(count("carga010"), 0);
    EXPECT_EQ(count("C0000029"), 0);
    // Only the exit is left out; the container is still linked to the stock movement.
    EXPECT_EQ(count("c0000042"), 1);
}

TEST_P(DepositoTest, AnEmptyPlateAndAContainerListedTwice) {
    addContainer("ABCD-123456-7", 20);
    addContainer("ABCD-123456-7", 20);
    posteo->ingreso_en_deposito(doc, "", true);
    // An empty plate is stored as an empty text and does not stop the exit.
    EXPECT_EQ(depoRow("select MatCabeza from carga010"), QStringList{""});
    // The second listing finds the row that the first one stored, so there is one container and
    // one link to the stock movement.
    EXPECT_EQ(count("carga034"), 1);
    EXPECT_EQ(count("c0000042"), 1);
    EXPECT_EQ(count("C0000029"), 1) << "the second exit link is skipped";
    EXPECT_EQ(doc.MovimientoDepo, 1);
}

// A link the exit table refuses for any reason but a taken pair (here a rule of the
// deposit's own) is no posting: nothing of it stays and the document keeps its number.
TEST_P(DepositoTest, AnExitLinkRefusedForAnotherReasonThanATakenPairStopsThePosting) {
    depoExec("drop table C0000029");
    // The posting writes 0 packages in its exit links, so this rule refuses each of them, for a
    // reason that has nothing to do with a repeated pair.
    depoExec("create table C0000029 (salida integer, contenedor integer, bultos integer check (bultos > 0))");
    addContainer("ABCD-123456-7", 20);
    const QStringList tablas{"carga001", "carga002", "carga004", "carga010", "carga034", "c0000042", "C0000029"};
    // Counted before the posting, so the comparison holds whatever rows the tables start with.
    std::map<QString, int> antes;
    for (const QString& t : tablas) antes[t] = count(t);
    EXPECT_THROW(posteo->ingreso_en_deposito(doc, "SAB 1234", true), zarpel::odbc::OdbcError);
    EXPECT_EQ(doc.MovimientoDepo, 0);
    // The link is refused after other tables have been written, so equal counts mean that the
    // whole posting was undone.
    for (const QString& t : tablas) EXPECT_EQ(count(t), antes[t]) << qPrintable(t);
}

// The first number tried is one above the highest counter of any year: 5 from 2021 beats 3 from
// 2023, which gives 6. If 6 is taken in 2023 the posting moves on to 7. If it is taken in 2022 the
// pair is free, and 6 stands.
TEST_P(DepositoTest, TheMovementNumberSkipsATakenPairOfTheSameYearOnly) {
    struct Case {
        const char* name;
        int takenYear;
        double expected;
    };
    for (const Case& c : {Case{"same year", 2023, 7}, Case{"other year", 2022, 6}}) {
        // Both tables are emptied so that the second case starts from the same counters as the
        // first.
        depoExec("delete from carga001");
        depoExec("delete from carga002");
        depoExec("insert into carga002 values (5, 2021)");
        depoExec("insert into carga002 values (3, 2023)");
        depoExec("insert into carga001 (Movimiento, Ano_Mov) values (6, " + QString::number(c.takenYear) + ")");
        posteo->ingreso_en_deposito(doc, "", false);
        EXPECT_EQ(doc.MovimientoDepo, c.expected) << c.name;
        // The counter must follow the number really used, not the first one tried.
        EXPECT_EQ(depoNumber("select max(numero) from carga002 where ano=2023"), c.expected) << c.name;
        EXPECT_EQ(depoRow("select padre from carga001 where Ano_Mov=2023 and Movimiento=" +
                          QString::number(c.expected)),
                  QStringList{kPadre})
            << c.name;
    }
}

TEST_P(DepositoTest, AFailureOtherThanATakenNumberEndsThePosting) {
    // With the table gone no number could ever succeed, so the posting must give up instead of
    // trying the next one.
    depoExec("drop table carga001");
    // A value that no posting here would give, so its survival shows that a failure leaves the
    // document untouched.
    doc.MovimientoDepo = 42;
    EXPECT_THROW(posteo->ingreso_en_deposito(doc, "", true), zarpel::odbc::OdbcError);
    EXPECT_EQ(doc.MovimientoDepo, 42);
    // Neither the counter nor the manifest may keep a trace of the failed posting.
    EXPECT_EQ(count("carga002"), 0);
    EXPECT_EQ(count("carga004"), 0);
}

TEST_P(DepositoTest, DoyProxNumeroCountsPerYearAndSkipsTakenMovements) {
    depoExec("insert into carga002 values (10, 2023)");
    depoExec("insert into carga002 values (50, 2022)");
    depoExec("insert into carga001 (Movimiento, Ano_Mov) values (11, 2023)");
    depoExec("insert into carga001 (Movimiento, Ano_Mov) values (12, 2023)");
    // Here only the year's own counter matters: 10 gives 11, which is taken, as is 12, so the
    // answer is 13. The 50 of 2022 plays no part.
    EXPECT_EQ(posteo->DoyProxNumero(2023), 13);
    EXPECT_EQ(depoNumber("select max(numero) from carga002 where ano=2023"), 13);
    // A year without a counter starts at 1, and the number is recorded at once, so the next call
    // answers 2.
    EXPECT_EQ(posteo->DoyProxNumero(2024), 1);
    EXPECT_EQ(posteo->DoyProxNumero(2024), 2);
}

TEST_P(DepositoTest, MovimientoFacturadoReadsTheStockMovementOfTheDocument) {
    posteo->ingreso_en_deposito(doc, "", false);
    EXPECT_FALSE(posteo->Movimiento_Facturado(doc));
    // The mark is set directly in the stock movement, so the answer must be read from the database
    // at each call.
    depoExec("update carga001 set facturada=1 where Movimiento=1 and Ano_Mov=2023");
    EXPECT_TRUE(posteo->Movimiento_Facturado(doc));
    doc.ano = 2022;
    // Movement numbers repeat from year to year, so the lookup needs the document's year as well.
    EXPECT_FALSE(posteo->Movimiento_Facturado(doc)) << "the same number of another year";
    doc.ano = 2023;
    // A document with movement 0 has not been posted, and it answers false rather than failing.
    doc.MovimientoDepo = 0;
    EXPECT_FALSE(posteo->Movimiento_Facturado(doc));
}

ZT_DOMAIN_ENGINES(DepositoTest);
