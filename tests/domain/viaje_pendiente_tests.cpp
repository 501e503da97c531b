// A trip customs never accepted stays owed, whatever state the gate took its movement
// to: the list keeps it under "Pendientes de transmitir", the operations step says so,
// and the resend takes it; each record step says in one line what it stored.
#include "codigos.h"
#include "listas.h"
#include "paso_operacion.h"
#include "puesto_fixture.h"
#include "registro_ingreso.h"
#include "transmision_dna.h"
#include "pt_movimientos.h"

#include <QDateTime>
#include <ostream>

// Failures name the texts rather than their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

TEST(ViajePendiente, SaysWhatTheTripStillOwesCustoms) {
    const QDateTime hoy(QDate::currentDate(), QTime(10, 32));
    const QDateTime otroDia(QDate(2026, 12, 1), QTime(8, 5));
    const struct {
        int tipo;
        int numeroDna;
        TDateTime envio;
        const char* dice;
    } cases[] = {
        {TIPO_DUA, 0, 0, "Pendiente de transmitir"},
        {TIPO_DUA, 0, zarpel::to_tdatetime(hoy), "Enviado a DNA a las 10:32 sin respuesta"},
        {TIPO_DUA, 0, zarpel::to_tdatetime(otroDia), "Enviado a DNA el 01/12/2026 a las 08:05 sin respuesta"},
        {TIPO_DUA, 4501, 0, ""},
        {TIPO_DUA, 4501, zarpel::to_tdatetime(hoy), ""},
        {TIPO_DUA + 1, 0, 0, ""},  // the gate numbers that document itself: no trip
    };
    for (const auto& c : cases)
        EXPECT_EQ(viaje_pendiente(c.tipo, c.numeroDna, c.envio), c.dice) << c.tipo << " " << c.numeroDna;
}

// With the trip's row the text also tells a trip that never left from one sent without
// answer, an answer kept, an acceptance without a number and a refusal.
TEST(ViajePendiente, WithTheTripsRowSaysHowFarTheTripGot) {
    const QDateTime hoy(QDate::currentDate(), QTime(10, 32));
    const auto fila = [](const QString& estado, const QString& causa = {}) {
        EnvioDna e;
        e.estado = estado;
        e.causa = causa;
        return std::optional<EnvioDna>(e);
    };
    const struct {
        int numeroDna;
        TDateTime envio;
        std::optional<EnvioDna> fila;
        const char* dice;
        EstadoAduana estado;
    } cases[] = {
        {0, 0, fila(envio_dna::kEnEspera, "127.0.0.1:8642: conexion rechazada"),
         "En espera: el viaje no salio (127.0.0.1:8642: conexion rechazada)", EstadoAduana::EnEspera},
        {0, zarpel::to_tdatetime(hoy), fila(envio_dna::kEnviado, "x"), "Enviado a DNA a las 10:32 sin respuesta",
         EstadoAduana::SinRespuesta},
        {0, 0, fila(envio_dna::kRespondido), "Respuesta de DNA guardada sin aplicar (Retransmitir la aplica)",
         EstadoAduana::RespuestaGuardada},
        {0, 0, fila(envio_dna::kAceptado), "DNA acepto el viaje sin informar numero", EstadoAduana::AceptadoSinNumero},
        {0, 0, fila(envio_dna::kRechazado), "Rechazado por DNA: pendiente de transmitir", EstadoAduana::Rechazado},
        {7764, 0, fila(envio_dna::kAMano), "", EstadoAduana::AMano},
        {4501, 0, fila(envio_dna::kAceptado), "", EstadoAduana::Aceptado},
        {0, 0, std::nullopt, "Pendiente de transmitir", EstadoAduana::NoEnviado},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(viaje_pendiente(TIPO_DUA, c.numeroDna, c.envio, c.fila), c.dice) << c.dice;
        EXPECT_EQ(estado_aduana(c.numeroDna, c.envio, c.fila), c.estado) << c.dice;
    }
}

class ViajePendienteTest : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped()) return;
        addDua(6);
        // The column of the schema update that records when a trip went out.
        try {
            exec("alter table movimientos add FechaEnvioDna timestamp");
        } catch (const std::exception&) {
            // already there
        }
        paso = std::make_unique<PasoOperacion>(*puesto);
    }
    VistaOperacion enter(int n, const QString& fecha = "13/12/2026", const QString& hora = "09:40") {
        return paso->proceso_movimiento(n, fecha, hora);
    }
    QStringList listed(FiltroEstado filtro, QStringList* owed = nullptr) {
        const zarpel::VectorReportList lista = listo(*puesto->baseZarpel().odbc(), {filtro});
        QStringList out;
        for (const auto& r : lista.rows) {
            out << r.caption;
            if (owed) *owed << r.subItems.last();
        }
        return out;
    }
    std::unique_ptr<PasoOperacion> paso;
};

TEST_P(ViajePendienteTest, TheListKeepsEveryDuaMovementWithoutCustomsNumberWhateverItsState) {
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    addGateMovement(501, 1, "PEN");
    addGateMovement(502, 2, "VER", hoy);  // shown on "Operacion" while pending, then verified
    exec("update movimientos set FechaEnvioDna='" + QDate::currentDate().toString("yyyy-MM-dd") +
         " 10:32:00' where id=502");
    addGateMovement(503, 3, "ING");
    exec("update movimientos set ordinalentrada=4503 where id=503");
    addGateMovement(504, 4, "FIN", hoy, hoy, hoy);
    addGateMovement(505, 5, "SAL", hoy, hoy);
    exec("update movimientos set ordinalentrada=0 where id=505");  // as an older program left it
    addDocument(313, "000042", 2026, "", 20);                    // numbered at the gate: no trip
    addMovement(601, 313, 1, "ING", hoy, 9);

    QStringList owed;
    QStringList pendientes = listed(FiltroEstado::PendientesDeTransmitir, &owed);
    // Each movement with what its trip owes, in movement order.
    for (int i = 0; i < pendientes.size(); ++i) pendientes[i] += " " + owed.value(i);
    pendientes.sort();
    EXPECT_EQ(pendientes, QStringList({"000501 Pendiente de transmitir", "000502 Enviado a DNA a las 10:32 sin respuesta",
                                       "000504 Pendiente de transmitir", "000505 Pendiente de transmitir"}));
    owed.clear();
    const QStringList todos = listed(FiltroEstado::Todos, &owed);
    ASSERT_EQ(todos.size(), owed.size());
    EXPECT_EQ(owed.value(todos.indexOf("000503"), "-"), "");  // accepted
}

TEST_P(ViajePendienteTest, AShownPendingMovementStaysOwedAndItsResendKeepsTheStateItReached) {
    addGateMovement(501, 1, "PEN");
    const VistaOperacion v = enter(501);
    EXPECT_EQ(v.operacion, "Inicio Verificacion (No transmitido a DNA");
    EXPECT_EQ(v.avisoDna, "Viaje a DNA: Pendiente de transmitir (Retransmitir a DNA en Movimientos)");
    EXPECT_EQ(v.camion, "SBA 1234");
    EXPECT_EQ(estadoDe(501), "ING");
    EXPECT_EQ(enter(501).confirmacion, "Nada que registrar: movimiento 000501 en estado ING");
    (void)enter(501);
    EXPECT_EQ(enter(501).confirmacion, "Inicio Verificacion registrado: movimiento 000501, SBA 1234, 13/12/2026 09:40");
    EXPECT_EQ(estadoDe(501), "VER");
    EXPECT_EQ(listed(FiltroEstado::PendientesDeTransmitir), QStringList{"000501"});
    // Still said when shown again in its later state.
    EXPECT_EQ(enter(501).avisoDna, "Viaje a DNA: Pendiente de transmitir (Retransmitir a DNA en Movimientos)");
    paso->limpio();

    // The resend takes it past "PEN"; here it stops at the signature (no certificate
    // is configured), before anything is sent.
    const ResultadoIngreso r = envio_viaje(*puesto, 501);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensaje, "No se encontro certificado Digital de ");
    EXPECT_EQ(r.estado, "VER");

    // Once customs gave its number, nothing is owed any more.
    exec("update movimientos set ordinalentrada=4501 where id=501");
    EXPECT_EQ(enter(501).avisoDna, "");
    EXPECT_TRUE(listed(FiltroEstado::PendientesDeTransmitir).isEmpty());
}

TEST_P(ViajePendienteTest, AMovementOfADocumentTheGateNumbersHasNoTripToResend) {
    const QString hoy = QDate::currentDate().toString("yyyyMMdd");
    addDocument(313, "000042", 2026, "", 20);
    addMovement(601, 313, 1, "ING", hoy, 9);
    const ResultadoIngreso r = envio_viaje(*puesto, 601);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(r.mensaje, "El movimiento 000601 no es de un DUA: no tiene viaje que transmitir a DNA");
    EXPECT_EQ(estadoDe(601), "ING");
}

TEST_P(ViajePendienteTest, EachRecordStepSaysWhatItStored) {
    exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
    exec("update camiones set empresa=3 where id=9");
    addTruck(10, "SBB 4321");
    addGateMovement(501, 1, "ING");
    exec("update movimientos set matriculaZorra=10, ordinalentrada=4501 where id=501");
    const VistaOperacion v = enter(501);
    EXPECT_EQ(v.camion, "SBA 1234");
    EXPECT_EQ(v.semi, "SBB 4321");
    EXPECT_EQ(v.transportista, "Transportes del Sur");
    EXPECT_EQ(v.avisoDna, "");
    EXPECT_EQ(v.confirmacion, "");
    paso->limpio();
    const struct {
        const char* hora;
        const char* dice;
    } walk[] = {
        {"09:40", "Inicio Verificacion registrado: movimiento 000501, SBA 1234, 13/12/2026 09:40"},
        {"10:05", "Fin de Verificacion registrado: movimiento 000501, SBA 1234, 13/12/2026 10:05"},
        {"11:15", "Salida registrada: movimiento 000501, SBA 1234, 13/12/2026 11:15"},
        {"11:20", "Nada que registrar: movimiento 000501 en estado FIN"},
    };
    for (const auto& s : walk) {
        SCOPED_TRACE(s.hora);
        (void)enter(501);
        const VistaOperacion hecho = enter(501, "13/12/2026", s.hora);
        EXPECT_EQ(hecho.confirmacion, s.dice);
        EXPECT_TRUE(hecho.mensaje.isEmpty()) << qPrintable(hecho.mensaje);
    }
}

TEST_P(ViajePendienteTest, TheLastTrucksLineNamesTheStockMovementOrSaysThePostingFailed) {
    // Verified before the end the test records on 13/12/2026.
    const QString dia = "20261212";
    for (int i = 1; i <= 5; ++i) addGateMovement(500 + i, i, "SAL", dia, dia);
    addGateMovement(506, 6, "VER", dia);
    exec("update movimientos set ordinalentrada=4500+id where 1=1");

    // The deposit refuses the posting: nothing of the step stays, the truck stays shown.
    exec(depo.get(), {"alter table carga001 rename to carga001_fuera"});
    (void)enter(506);
    const VistaOperacion fallo = enter(506);
    EXPECT_TRUE(fallo.mostrado);
    EXPECT_FALSE(fallo.registrado);
    EXPECT_TRUE(fallo.mensaje.startsWith("No se pudo hacer el ingreso en deposito del documento 000123/2026: "))
        << qPrintable(fallo.mensaje);
    EXPECT_EQ(fallo.confirmacion, "No se registro nada: fallo el ingreso en deposito del documento 000123/2026. "
                                  "Revise la conexion con la base de deposito y repita el numero del movimiento");
    EXPECT_EQ(text("select estado || fechafinverif from movimientos where id=506"), "VER18991230");
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), 0.0);

    // Put right, the same number again posts it once.
    exec(depo.get(), {"alter table carga001_fuera rename to carga001"});
    const VistaOperacion hecho = enter(506);
    EXPECT_TRUE(hecho.registrado);
    const QString numero =
        QString::number(text("select MovimientoDepo from documentos where id=312").toDouble(), 'f', 0);
    EXPECT_EQ(hecho.confirmacion, "Fin de Verificacion registrado: movimiento 000506, SBA 1234, 13/12/2026 09:40; "
                                  "ingreso en deposito del documento 000123/2026 con el movimiento de stock " +
                                      numero + ", pasa a Administracion");
    EXPECT_EQ(estadoDe(506), "ADM");
    EXPECT_EQ(depoCount("carga001"), 1);
}

ZT_DOMAIN_ENGINES(ViajePendienteTest);

}  // namespace
