// The end of the verification of a document's last truck writes two databases: the
// gate (the truck's state and time, the document's stock movement number) and the
// deposit (the stock posting). Whatever statement fails on the way, each database
// holds all of it or nothing of it, and the step run again finishes it with one
// posting. Postings cut short by earlier versions (a document left claimed, a last
// truck left ready to leave without its posting) are finished by the next step.
#include "paso_operacion.h"
#include "puesto_fixture.h"
#include "posteo_deposito.h"
#include "pt_configuracion.h"
#include "pt_documentos.h"

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

const QString kFecha = "13/12/2026";
const QString kHora = "10:30";
const QString kPadre = "19 0000123  1920" + QString("20261201");

class PosteoRecuperableTest : public PuestoTest {
protected:
    void SetUp() override {
        PuestoTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        paso = std::make_unique<PasoOperacion>(*puesto);
    }
    void TearDown() override {
        zarpel::odbc::fail_statement_for_test(0);
        PuestoTest::TearDown();
    }

    // DUA 312 with two planned exits: truck 45 verified and ready to leave, truck 46
    // (two containers) under verification, its end due.
    void ultimoCamionEnVerificacion() {
        addDua(2);
        addContainer(1, 312, "MSCU1234567", 46);
        addContainer(2, 312, "TGHU7654321", 46);
        addGateMovement(45, 1, "SAL", "20261212", "20261212");
        addGateMovement(46, 2, "VER", "20261213");
    }

    // Show, then record: one operator step on the movement.
    VistaOperacion paso_completo(int id) {
        paso->limpio();
        (void)paso->proceso_movimiento(id, {}, {});
        return paso->proceso_movimiento(id, kFecha, kHora);
    }

    QString gateDe46() {
        return table(gate.get(), "select m.estado, m.fechafinverif, cast(d.MovimientoDepo as integer) from movimientos m, "
                                 "documentos d where m.id = 46 and d.id = m.IdDocumento")
            .value(0)
            .join("|");
    }
    // The rows of every deposit table the posting writes, in order.
    QList<int> depositoEntero() {
        QList<int> n;
        for (const char* t : {"carga001", "carga002", "carga004", "carga010", "carga034", "c0000042", "C0000029"})
            n << depoCount(t);
        return n;
    }
    double movimientoEnDeposito() {
        return table(depo.get(), "select Movimiento from carga001").value(0).value(0).toDouble();
    }
    // One whole posting of DUA 312 with the exit of truck 46's tractor; its number is
    // the one the gate recorded.
    void unPosteoCompletoRegistrado() {
        EXPECT_EQ(depositoEntero(), QList<int>({1, 1, 1, 1, 2, 2, 2}));
        EXPECT_EQ(table(depo.get(), "select padre from carga001").value(0).value(0), kPadre);
        EXPECT_EQ(table(depo.get(), "select MatCabeza from carga010").value(0).value(0), "SBA 1234");
        EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), movimientoEnDeposito());
    }

    // A document claimed by an interrupted posting (MovimientoDepo -1) with its last
    // truck waiting for administration; the deposit may hold the posting already.
    void reclamoDejado(bool depositoYaLoTiene) {
        ultimoCamionEnVerificacion();
        exec("update movimientos set estado='ADM', fechafinverif='20261213' where id=46");
        exec("update documentos set MovimientoDepo=-1 where id=312");
        double yaPosteado = 0;
        if (depositoYaLoTiene) {
            std::optional<DocumentoDua> d = puesto->documentos->cargo_por_id(312);
            ASSERT_TRUE(d);
            yaPosteado = PosteoDeposito(&puesto->baseDepo(), puesto->configuracion().codDepo)
                             .ingreso_en_deposito(*d, "SBA 1234", true);
        }
        paso->limpio();
        EXPECT_EQ(paso->proceso_movimiento(46, {}, {}).operacion, "Ingreso en deposito pendiente");
        const VistaOperacion v = paso->proceso_movimiento(46, kFecha, kHora);
        EXPECT_TRUE(v.registrado);
        EXPECT_EQ(v.mensaje, "");
        EXPECT_EQ(v.estado, "ADM");
        unPosteoCompletoRegistrado();
        if (depositoYaLoTiene) {
            EXPECT_EQ(movimientoEnDeposito(), yaPosteado);
        }

        // Nothing is pending any more.
        EXPECT_EQ(paso_completo(46).registrado, false);
        EXPECT_EQ(depositoEntero(), QList<int>({1, 1, 1, 1, 2, 2, 2}));
    }

    std::unique_ptr<PasoOperacion> paso;
};

// Every statement of the step is refused in turn; each time the step is run again.
TEST_P(PosteoRecuperableTest, EndingTheLastVerificationIsWholeOrNothingAtEveryStatementAndFinishesOnceWhenRunAgain) {
    ultimoCamionEnVerificacion();
    const QString nada = "VER|18991230|0";
    int pasos = 0;
    for (quint64 k = 1;; ++k) {
        SCOPED_TRACE("statement " + std::to_string(k));
        // As before the step: nothing of it anywhere.
        exec("update movimientos set estado='VER', fechafinverif='18991230', horafinverif='00:00:00' where id=46");
        exec("update documentos set MovimientoDepo=0 where id=312");
        for (const char* t : {"carga001", "carga002", "carga004", "carga010", "carga034", "c0000042", "C0000029"})
            exec(depo.get(), {QString("delete from ") + t});

        paso->limpio();
        ASSERT_EQ(paso->proceso_movimiento(46, {}, {}).operacion, "Fin de Verificacion");
        zarpel::odbc::fail_statement_for_test(k);
        QString error;
        try {
            // A refused posting is told rather than raised; either way nothing of the step stays.
            const VistaOperacion v = paso->proceso_movimiento(46, kFecha, kHora);
            if (!v.registrado) error = v.mensaje;
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        const bool rechazada = zarpel::odbc::statement_failed_for_test();
        zarpel::odbc::fail_statement_for_test(0);
        if (!rechazada) {
            pasos = static_cast<int>(k) - 1;
            EXPECT_EQ(error, "");
            unPosteoCompletoRegistrado();
            break;
        }
        // The gate holds all of the step or nothing of it, and so does the deposit.
        const QString gateTras = gateDe46();
        const QList<int> depositoTras = depositoEntero();
        if (error.isEmpty()) {
            // Only the link of a container to the exit may fail without stopping the posting.
            EXPECT_EQ(gateTras.section('|', 0, 1), "ADM|20261213");
            EXPECT_EQ(depositoTras, QList<int>({1, 1, 1, 1, 2, 2, 1}));
            continue;
        }
        EXPECT_TRUE(gateTras == nada) << qPrintable(gateTras + " after: " + error);
        EXPECT_TRUE(depositoTras == QList<int>({0, 0, 0, 0, 0, 0, 0}) || depositoTras == QList<int>({1, 1, 1, 1, 2, 2, 2}))
            << qPrintable(error);
        EXPECT_EQ(text("select count(*) from documentos where MovimientoDepo < 0"), "0") << "a claim left";

        // The operator runs the step again: the posting is made, or recorded when the
        // deposit holds it already; never twice.
        const VistaOperacion otra = paso_completo(46);
        EXPECT_TRUE(otra.registrado);
        EXPECT_EQ(otra.estado, "ADM");
        EXPECT_EQ(gateDe46().section('|', 0, 1), "ADM|20261213");
        unPosteoCompletoRegistrado();
    }
    EXPECT_GT(pasos, 10) << "the seam never reached the posting";
}

// A claim an interrupted posting left: the next step on the movement posts the
// document, or records the posting the deposit holds already.
TEST_P(PosteoRecuperableTest, AClaimLeftWithoutItsPostingIsPostedByTheNextStep) { reclamoDejado(false); }
TEST_P(PosteoRecuperableTest, AClaimLeftWithItsPostingInTheDepositIsRecordedByTheNextStep) { reclamoDejado(true); }

// Every truck verified and ready to leave, the document never posted (the last
// verification ended without its posting): the next step on either truck posts
// the document and sends that truck to administration; the other one leaves.
TEST_P(PosteoRecuperableTest, ALastTruckReadyToLeaveWithoutItsPostingGetsItOnTheNextStep) {
    ultimoCamionEnVerificacion();
    exec("update movimientos set estado='SAL', fechafinverif='20261213', horafinverif='09:00:00' where id=46");
    paso->limpio();
    EXPECT_EQ(paso->proceso_movimiento(46, {}, {}).operacion, "Ingreso en deposito pendiente");
    const VistaOperacion v = paso->proceso_movimiento(46, kFecha, kHora);
    EXPECT_TRUE(v.registrado);
    EXPECT_EQ(v.estado, "ADM");
    EXPECT_EQ(text("select fechasalida from movimientos where id=46"), "<null>");
    unPosteoCompletoRegistrado();

    paso->limpio();
    EXPECT_EQ(paso->proceso_movimiento(45, {}, {}).operacion, "Salida");
    EXPECT_EQ(paso->proceso_movimiento(45, kFecha, kHora).estado, "FIN");
    EXPECT_EQ(depoCount("carga001"), 1);
}

// The gate tells a verification end from none by a date after day 100 (9 April
// 1900): the record step refuses an earlier one, which would leave the document's
// last truck unnoticed, and takes the first day after it.
TEST_P(PosteoRecuperableTest, ADateTheGateCannotTellFromNoneIsRefused) {
    ultimoCamionEnVerificacion();
    // Entered and started on the first day the gate tells from none, so that only that bound refuses.
    exec("update movimientos set fechaentrada='19000410', fechainiverif='19000410', horainiverif='00:00:00' where id=46");
    for (const char* fecha : {"01/01/0001", "31/12/1899", "09/04/1900"}) {
        paso->limpio();
        (void)paso->proceso_movimiento(46, {}, {});
        const VistaOperacion v = paso->proceso_movimiento(46, fecha, kHora);
        EXPECT_EQ(v.mensaje, "Fecha Invalida: debe ser posterior al 09/04/1900") << fecha;
        EXPECT_EQ(v.foco, CampoOperacion::Fecha);
        EXPECT_FALSE(v.registrado);
        EXPECT_EQ(gateDe46().section('|', 0, 1), "VER|18991230");
    }
    paso->limpio();
    (void)paso->proceso_movimiento(46, {}, {});
    const VistaOperacion v = paso->proceso_movimiento(46, "10/04/1900", kHora);
    EXPECT_EQ(v.estado, "ADM");
    EXPECT_EQ(gateDe46().section('|', 0, 1), "ADM|19000410");
    EXPECT_EQ(depoCount("carga001"), 1);
}

ZT_DOMAIN_ENGINES(PosteoRecuperableTest);

}  // namespace
