// "Generar Movimiento de Stock": the question names the stock movement the document
// has, and each posting stores its number with the document, that column alone.
#include "movimiento_stock.h"
#include "puesto_fixture.h"

namespace {

// Seeds gate rows, then calls the question and the posting with a movement id and compares what
// they answer with what the gate and deposit databases hold afterwards. A question leaves its
// result waiting for confirmation, a posting ends done or refused, and both say why in text.
// Nothing but the id links the two calls, so a posting may follow a question about another
// movement.
class MovimientoStockTest : public PuestoTest {};

TEST_P(MovimientoStockTest, EachPostingIsNamedByTheNextQuestionAndKeepsThePlannedMovements) {
    addDua(2);
    addContainer(1, 312, "MSCU1234567", 45);
    addGateMovement(45, 1, "SAL", "20261212", "20261212");
    const zarpel::Resultado pregunta = pregunta_movimiento_stock(*puesto, 45);
    EXPECT_TRUE(pregunta.por_confirmar());
    EXPECT_EQ(pregunta.pregunta, "¿Generar el movimiento de stock del documento 000123/2026?");
    const zarpel::Resultado posteo = genero_movimiento_stock(*puesto, 45);
    ASSERT_TRUE(posteo.hecho()) << qPrintable(posteo.mensaje);
    const QString hecho = posteo.confirmacion;
    // Read before the second posting, while the first row is the only one; later carga001 holds
    // two.
    const QString primero = table(depo.get(), "select Movimiento from carga001").value(0).value(0);
    EXPECT_EQ(hecho, "Se genero el movimiento de stock " + numero_de_stock(primero.toDouble()) +
                         " del documento 000123/2026");
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), primero.toDouble());

    EXPECT_EQ(pregunta_movimiento_stock(*puesto, 45).pregunta,
              "El documento 000123/2026 ya tiene el movimiento de stock " + numero_de_stock(primero.toDouble()) +
                  ".\n¿Generar otro movimiento de stock?");
    EXPECT_TRUE(genero_movimiento_stock(*puesto, 45).hecho());
    EXPECT_EQ(depoCount("carga001"), 2);
    EXPECT_EQ(depoCount("carga010"), 0);  // no exit from this command
    // The second posting replaces the number stored with the document by its own, larger one.
    EXPECT_GT(text("select MovimientoDepo from documentos where id=312").toDouble(), primero.toDouble());
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento=312"), 3);
    EXPECT_EQ(number("select count(*) from contenedores where dua=312"), 1);
    EXPECT_EQ(text("select verificador from documentos where id=312"), "Pérez");
}

TEST_P(MovimientoStockTest, AMissingMovementAsksNothingAndPostsNothing) {
    addDua(1);
    // Both calls run, question first, before the loop body, and must give the same refusal.
    for (const zarpel::Resultado& r : {pregunta_movimiento_stock(*puesto, 999), genero_movimiento_stock(*puesto, 999)}) {
        EXPECT_TRUE(r.rehusado());
        EXPECT_EQ(r.mensaje, "El movimiento 999 o su documento ya no existen");
    }
    EXPECT_EQ(depoCount("carga001"), 0);
}

// The posting goes to the document of the movement it is given, whatever was asked
// or posted before it: the movement id is what travels from the question to the posting.
TEST_P(MovimientoStockTest, ThePostingIsOfTheMovementItIsGiven) {
    addDua(1);
    addGateMovement(45, 1, "SAL", "20261212", "20261212");
    exec("insert into documentos (id, numero, tipo, ano, numeroDeViaje, fechaNum, totBultos, totBruto) values "
         "(313, '000456', 19, 2026, 'V2', '20261202', 3, 300)");
    addMovement(46, 313, 1, "SAL", QDate::currentDate().toString("yyyyMMdd"), 9);
    EXPECT_TRUE(pregunta_movimiento_stock(*puesto, 45).por_confirmar());
    const zarpel::Resultado r = genero_movimiento_stock(*puesto, 46);
    ASSERT_TRUE(r.hecho()) << qPrintable(r.mensaje);
    EXPECT_TRUE(r.confirmacion.endsWith(" del documento 000456/2026")) << qPrintable(r.confirmacion);
    // The first ten characters are type 19, a blank and the number padded to seven digits:
    // '000456' becomes 0000456.
    EXPECT_EQ(table(depo.get(), "select padre from carga001").value(0).value(0).left(10), "19 0000456");
    EXPECT_GT(text("select MovimientoDepo from documentos where id=313").toDouble(), 0.0);
    // Document 312, the one asked about, must stay without a number.
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), 0.0);
}

ZT_DOMAIN_ENGINES(MovimientoStockTest);

}  // namespace
