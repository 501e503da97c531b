// The resend of a trip: only a movement that the database, read again, still holds
// without a customs number goes out, whatever its state; any other is refused with the reason.
#include "puesto_fixture.h"
#include "registro_ingreso.h"

namespace {

class ReenvioTest : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped()) return;
        addDua(2);
    }
};

TEST_P(ReenvioTest, AMovementAlreadyAcceptedIsNotSent) {
    addGateMovement(501, 1, "ING");  // another workstation got its trip accepted
    exec("update movimientos set ordinalentrada = 4501 where id = 501");
    addGateMovement(502, 2, "PEN");  // accepted, with the state not yet written
    exec("update movimientos set ordinalentrada = 4502 where id = 502");
    const struct {
        int id;
        const char* mensaje;
        const char* estado;
    } cases[] = {
        {501, "DNA ya acepto el viaje del movimiento 000501 (movimiento DNA 4501): no se reenvia", "ING"},
        {502, "DNA ya acepto el viaje del movimiento 000502 (movimiento DNA 4502): no se reenvia", "PEN"},
        {77, "No existe el movimiento 000077", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        const ResultadoIngreso r = envio_viaje(*puesto, c.id);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.mensaje, c.mensaje);
        EXPECT_EQ(r.idMovimiento, c.id);
        EXPECT_EQ(r.estado, c.estado);
    }
    EXPECT_EQ(estadoDe(501), "ING");
    EXPECT_EQ(estadoDe(502), "PEN");
}

// A pending movement passes the check and goes on to the signature: here no
// certificate is configured, which the message says, and nothing goes out.
TEST_P(ReenvioTest, APendingMovementWithoutCustomsNumberGoesOnToTheSignature) {
    addGateMovement(503, 1, "PEN");
    const ResultadoIngreso r = envio_viaje(*puesto, 503);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensaje, "No se encontro certificado Digital de ");
    EXPECT_EQ(r.estado, "PEN");
}

ZT_DOMAIN_ENGINES(ReenvioTest);

}  // namespace
