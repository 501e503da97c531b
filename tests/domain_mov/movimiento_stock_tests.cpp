// "Generar Movimiento de Stock": the question names the stock movement the document
// has, and each posting stores its number with the document, that column alone.
#include "movimiento_stock.h"
#include "puesto_fixture.h"

namespace {

class MovimientoStockTest : public PuestoTest {};

TEST_P(MovimientoStockTest, EachPostingIsNamedByTheNextQuestionAndKeepsThePlannedMovements) {
    addDua(2);
    addContainer(1, 312, "MSCU1234567", 45);
    // The gate movement 45 is only the way in: the question and the posting are about its
    // document, 312.
    addGateMovement(45, 1, "SAL", "20261212", "20261212");
    EXPECT_EQ(pregunta_movimiento_stock(*puesto, 45), "¿Generar el movimiento de stock del documento 000123/2026?");
    const QString hecho = genero_movimiento_stock(*puesto);
    // The number is known only after the posting, so it is read from the depot's table and then
    // compared with the answer's text and with the document's column.
    const QString primero = table(depo.get(), "select Movimiento from carga001").value(0).value(0);
    EXPECT_EQ(hecho, "Se genero el movimiento de stock " + numero_de_stock(primero.toDouble()) +
                         " del documento 000123/2026");
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), primero.toDouble());

    EXPECT_EQ(pregunta_movimiento_stock(*puesto, 45),
              "El documento 000123/2026 ya tiene el movimiento de stock " + numero_de_stock(primero.toDouble()) +
                  ".\n¿Generar otro movimiento de stock?");
    genero_movimiento_stock(*puesto);
    EXPECT_EQ(depoCount("carga001"), 2);
    EXPECT_EQ(depoCount("carga010"), 0);  // no exit from this command
    // The second posting has a higher number and replaces the first in the document, so a further
    // question would name the later one. Both stay in carga001.
    EXPECT_GT(text("select MovimientoDepo from documentos where id=312").toDouble(), primero.toDouble());
    // Saving the whole document could rewrite its planned movements, containers or verifier. These
    // checks hold the posting to its one column.
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento=312"), 3);
    EXPECT_EQ(number("select count(*) from contenedores where dua=312"), 1);
    EXPECT_EQ(text("select verificador from documentos where id=312"), "Pérez");
}

TEST_P(MovimientoStockTest, AMissingMovementAsksNothing) {
    addDua(1);
    // No movement 999 is stored. The empty text tells the caller that there is nothing to ask.
    EXPECT_EQ(pregunta_movimiento_stock(*puesto, 999), "");
}

ZT_DOMAIN_ENGINES(MovimientoStockTest);

}  // namespace
