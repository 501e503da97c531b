// zarpelctl operacion and ingreso --reenviar on a truck whose trip went to customs
// without an answer: the operations step lets the truck on, says the trip is still
// owed, and the resend, confirmed, stores the customs number and leaves the state the
// gate reached.
#include "ctl_gate_test.h"

namespace {

using zt::CtlRun;
using zt::zarpelctl;

class CtlViajePendiente : public CtlGateTest {};

TEST_P(CtlViajePendiente, ATruckLetOnBeforeCustomsAnsweredKeepsItsTripWithinReach) {
    auto relay = relayThatDrops();
    ASSERT_EQ(zarpelctl({"ingreso", "123", "2026", "1", "--matricula", "SBA1234"}).exitCode, 1);
    ASSERT_EQ(relay->uploads().size(), 1u);

    // The steps come after the entry, which is now.
    const QString manana = QDate::currentDate().addDays(1).toString("dd/MM/yyyy");
    CtlRun r = zarpelctl({"operacion", "1", "--fecha", manana, "--hora", "09:40"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.startsWith("Movimiento 000001: Inicio Verificacion (No transmitido a DNA\n"
                                 "Viaje a DNA: Enviado a DNA a las "))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith("Nada que registrar: movimiento 000001 en estado ING\nEstado: ING\n")) << qPrintable(r.out);
    r = zarpelctl({"operacion", "1", "--fecha", manana, "--hora", "09:45"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.endsWith("Inicio Verificacion registrado: movimiento 000001, SBA1234, " + manana + " 09:45\n"
                               "Estado: VER\n"))
        << qPrintable(r.out);

    // Past "PEN", the trip sent without answer still goes again only with the operator's word.
    r = zarpelctl({"ingreso", "--reenviar", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("--confirmo-reenvio")) << qPrintable(r.err);
    EXPECT_EQ(relay->uploads().size(), 1u);

    relay.reset();
    sandbox.reset();
    startSandbox();
    r = zarpelctl({"ingreso", "--reenviar", "1", "--confirmo-reenvio"});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err + r.out);
    EXPECT_TRUE(r.out.contains("Respuesta: ACEPTADO [Viaje registrado]")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith("Movimiento: 000001\nEstado: VER\n")) << qPrintable(r.out);
    EXPECT_EQ(rows("select estado, ordinalentrada, fechainiverif from movimientos"), QStringList{"VER|4501|" + QDate::fromString(manana, "dd/MM/yyyy").toString("yyyyMMdd")});
    // The history names who confirmed the resend.
    r = zarpelctl({"historial", "1"});
    EXPECT_TRUE(r.out.contains("  reenvio DNA confirmado  envios_dna 1: ")) << qPrintable(r.out);

    // Nothing is owed any more: a further resend is refused, and the step no longer says it.
    r = zarpelctl({"ingreso", "--reenviar", "1"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("DNA ya acepto el viaje del movimiento 000001 (movimiento DNA 4501)")) << qPrintable(r.err);
    r = zarpelctl({"operacion", "1", "--fecha", "13/12/2026", "--hora", "10:05"});
    EXPECT_FALSE(r.out.contains("Viaje a DNA")) << qPrintable(r.out);
    EXPECT_EQ(receivedTrips().size(), 1);  // the confirmed one (the first ended at the relay that lost its answer)
}

INSTANTIATE_TEST_SUITE_P(Engines, CtlViajePendiente, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
