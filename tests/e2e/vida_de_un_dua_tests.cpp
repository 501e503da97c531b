// A document's whole life at the gate, as operators live it on the real window: the demo
// DUA 100234/2024 found, its two trucks registered with signed trips the customs relay
// accepts, their vouchers printed and scanned, both trucks verified (the second posts the
// stock entry and waits for administration), the invoice recorded, both trucks out. Then
// the gate and the deposit databases are read row by row.
#include "operaciones_fixture.h"
#include "verificacion_auditoria.h"
#include "vista_lista.h"
#include "pdf_tools.h"
#include "test_env.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace {

class VidaDeUnDua : public OperacionesTest {
protected:
    void SetUp() override {
        OperacionesTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // The rows the demo workstation starts with: carriers, trucks, drivers.
        zt::load_sql(env->dsn("zarpel"), GetParam(), "gate_demo.sql");
        QFile::copy(ZARPEL_DEMO_DUA_DIR "/100234-2024.xml", env->path("dua/100234-2024.xml"));
    }

    void search(const QString& numero, const QString& ano) {
        auto* txtAno = control<QLineEdit>("txtAno");
        txtAno->selectAll();
        QTest::keyClicks(txtAno, ano);
        auto* txtNumero = control<QLineEdit>("txtNumero");
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::keyClick(txtNumero, Qt::Key_Return);
    }
    void pickExit(const QString& ordinal) {
        auto* tree = control<QTreeView>("lista");
        const int fila = zt::fila_de(tree, ordinal);
        ASSERT_GE(fila, 0) << qPrintable(ordinal);
        zt::clic(tree, fila);
    }
    QString current(const QString& combo) { return control<QComboBox>(combo)->currentText(); }
    QString lastAnswer() {
        auto* tree = control<QTreeView>("respuestas");
        return zt::filas(tree) ? zt::texto(tree, zt::filas(tree) - 1) : QString();
    }
    // Registers the exit picked and keeps its printed voucher; answers the voucher's codes.
    QStringList registerAndScan(const QString& voucherName) {
        QFile::remove(printedPdf);
        answerPrint();
        QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
        const QString kept = env->path(voucherName);
        if (!QFile::copy(printedPdf, kept)) {
            ADD_FAILURE() << "no voucher printed";
            return {};
        }
        return rt::pdf_code39(kept);
    }
    // Each Enter on the operations tab, as the scanner sends it: shows, then records.
    void operate(const QString& code, const QString& expectedStep) {
        enter(code);
        EXPECT_EQ(label("operacionMovimiento"), expectedStep) << qPrintable(code);
        enter(code);
    }
    QStringList depoRows(const QString& sql) {
        QStringList out;
        for (const QStringList& row : table(depo.get(), sql)) out << row.join("|");
        return out;
    }
};

TEST_P(VidaDeUnDua, TwoTrucksOfOneDuaFromTheGateToTheirExit) {
    const QString hoy = today();
    openActive();

    // The entry: the DUA downloaded, its two planned exits listed.
    search("100234", "2024");
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(control<QLineEdit>("txtViaje")->text(), "MSC2447S");
    EXPECT_EQ(zt::filas(control<QTreeView>("lista")), 2);

    pickExit("1");
    EXPECT_EQ(current("cboEmpresas"), "Transportes del Sur SRL");
    EXPECT_EQ(current("cboCamiones"), "SBA1234");
    EXPECT_EQ(current("cboSemi"), "SBB4321");
    EXPECT_EQ(current("cboChoferes"), "");  // the operator confirms the truck to see its driver
    auto* camiones = control<QComboBox>("cboCamiones");
    camiones->activated(camiones->currentIndex());
    EXPECT_EQ(current("cboChoferes"), "Martinez, Carlos");
    EXPECT_EQ(registerAndScan("voucher1.pdf"), QStringList{"000001"});
    EXPECT_EQ(lastAnswer(), "Viaje registrado");

    pickExit("2");
    EXPECT_EQ(current("cboCamiones"), "SCD5678");
    EXPECT_EQ(current("cboSemi"), "SCE8765");
    EXPECT_EQ(registerAndScan("voucher2.pdf"), QStringList{"000002"});
    EXPECT_EQ(lastAnswer(), "Viaje registrado");
    EXPECT_EQ(printDialogs, 2);
    ASSERT_EQ(receivedTrips().size(), 2);  // each signed and checked by the relay before it accepted
    EXPECT_TRUE(receivedTrips()[0].contains("SBA1234")) << qPrintable(receivedTrips()[0]);
    EXPECT_TRUE(receivedTrips()[1].contains("SCD5678")) << qPrintable(receivedTrips()[1]);

    // Verification of both trucks, scanned from their vouchers; the last one posts the stock entry.
    goTo("tabOperaciones");
    operate("*000001*", "Inicio Verificacion");
    operate("*000001*", "Fin de Verificacion");
    EXPECT_EQ(estadoDe(1), "SAL");
    operate("*000002*", "Inicio Verificacion");
    operate("*000002*", "Fin de Verificacion");
    EXPECT_EQ(estadoDe(2), "ADM");
    operate("*000002*", "Debe intervenir Administracion");
    EXPECT_EQ(estadoDe(2), "ADM");

    // Administration records the invoice; the truck may leave.
    goTo("tabAdministracion");
    auto* documentos = control<QComboBox>("cboNoFacturados");
    ASSERT_EQ(documentos->count(), 1);
    EXPECT_EQ(documentos->itemText(0), "100234/2024");
    QTest::keyClick(documentos, Qt::Key_Down);
    QTest::keyClicks(control<QLineEdit>("txtFactura"), "A-0001");
    QTest::mouseClick(control<QPushButton>("btnAceptar"), Qt::LeftButton);

    goTo("tabOperaciones");
    operate("*000001*", "Salida");
    operate("*000002*", "Salida");
    enter("*000002*");
    EXPECT_EQ(label("operacionMovimiento"), "Movimiento ya tiene salida");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());

    // The gate database, row by row (decimal columns read as integers: each engine writes its own).
    EXPECT_EQ(rows("select id, numero, ano, tipo, numeroDeViaje, factura, cast(MovimientoDepo as integer) from documentos"),
              QStringList{"1|100234|2024|19|MSC2447S|A-0001|1"});
    EXPECT_EQ(rows("select id, IdDocumento, ordinalDNA, matriculaCamion, matriculaZorra, matriculaAco, estado, "
                   "ordinalentrada, fechaentrada, fechainiverif, fechafinverif, fechasalida from movimientos order by id"),
              QStringList({"1|1|1|1|2|0|FIN|4501|" + hoy + "|" + hoy + "|" + hoy + "|" + hoy,
                           "2|1|2|3|4|0|FIN|4502|" + hoy + "|" + hoy + "|" + hoy + "|" + hoy}));
    EXPECT_EQ(rows("select numero, dua, OrdinalSalida, idMovimiento, pre1 from contenedores order by numero"),
              QStringList({"MSCU1234566|1|1|1|ML4471220", "MSCU7654329|1|2|2|ML4471221", "TGHU5551235|1|2|2|ML4471222"}));
    EXPECT_EQ(rows("select count(*) from camiones"), QStringList{"10"});  // the demo's own, none added

    // The deposit database: one stock entry of the whole document, its containers and exits.
    EXPECT_EQ(depoRows("select cast(Movimiento as integer), Ano_Mov, padre, cast(TotalBulto as integer), "
                       "cast(Saldo as integer), bruto from carga001"),
              QStringList{"1|2024|19 0100234  192020241104|1180|1180|41020.75"});
    EXPECT_EQ(depoRows("select codigo, numero from carga004"), QStringList{"1|19 0100234  192020241104"});
    EXPECT_EQ(depoRows("select Salida, Nro_Doc, Ano, cast(Cantidad as integer), cast(Movimiento as integer), MatCabeza "
                       "from carga010"),
              QStringList{"1|100234|2024|1180|1|SCD5678"});
    EXPECT_EQ(depoRows("select codigo, numero, tamano, precinto1 from carga034 order by codigo"),
              QStringList({"1|MSCU1234566|40GP|ML4471220", "2|MSCU7654329|20GP|ML4471221", "3|TGHU5551235|20GP|ML4471222"}));
    EXPECT_EQ(depoRows("select cast(movimiento as integer), ano_mov, contenedor from c0000042 order by contenedor"),
              QStringList({"1|2024|1", "1|2024|2", "1|2024|3"}));
    EXPECT_EQ(depoRows("select salida, contenedor from C0000029 order by contenedor"), QStringList({"1|1", "1|2", "1|3"}));

    // The audit trail: every row the day wrote has its audit rows, each movement's in the
    // order of its life, and the trail agrees with what is stored.
    for (const char* tabla : {"documentos", "movimientos", "contenedores", "movimientosDua"}) {
        EXPECT_EQ(rows(QString("select count(*) from %1 t where not exists (select 1 from auditoria a where a.tabla = '%2' "
                               "and a.registro = cast(t.id as %3))")
                           .arg(tabla, QString(tabla).toLower(), GetParam() == zt::Engine::PostgreSQL ? "varchar" : "text")),
                  QStringList{"0"})
            << tabla;
    }
    for (const QString& id : {QString("1"), QString("2")}) {
        QStringList vida;
        for (const QString& accion :
             rows("select accion from auditoria where tabla = 'movimientos' and registro = '" + id + "' order by numero"))
            if (vida.isEmpty() || vida.last() != accion) vida << accion;
        const QStringList esperada{"ingreso", "envio DNA", "respuesta DNA", "inicio verificacion", "fin verificacion"};
        EXPECT_EQ(vida.mid(0, esperada.size()), esperada) << qPrintable(vida.join(", "));
        EXPECT_TRUE(vida.contains("salida")) << qPrintable(vida.join(", "));
    }
    EXPECT_EQ(rows("select count(*) from auditoria where tabla = 'documentos' and accion = 'factura'"), QStringList{"1"});
    EXPECT_EQ(verifico_auditoria(*window->puesto()->baseZarpel().odbc()), QStringList());
}

// The entry tab has gone on to another DUA when the trucks of the first are verified:
// the stock posting is of the movement's own document, which the step reaches from
// the movement number alone, never of what the entry tab searched last.
TEST_P(VidaDeUnDua, TheLastTrucksPostingIsOfItsOwnDuaWhateverTheEntryTabSearchedSince) {
    QFile::copy(ZARPEL_DEMO_DUA_DIR "/100234-2024.xml", env->path("dua/100235-2024.xml"));
    openActive();
    search("100234", "2024");
    pickExit("1");
    EXPECT_EQ(registerAndScan("voucher1.pdf"), QStringList{"000001"});
    pickExit("2");
    EXPECT_EQ(registerAndScan("voucher2.pdf"), QStringList{"000002"});
    search("100235", "2024");
    ASSERT_EQ(zt::filas(control<QTreeView>("lista")), 2);
    ASSERT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));

    goTo("tabOperaciones");
    for (const char* codigo : {"*000002*", "*000001*"}) {
        operate(codigo, "Inicio Verificacion");
        operate(codigo, "Fin de Verificacion");
    }
    EXPECT_EQ(estadoDe(1), "ADM");
    EXPECT_EQ(estadoDe(2), "SAL");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select numero, cast(MovimientoDepo as integer) from documentos order by id"),
              QStringList({"100234|1", "100235|0"}));
    EXPECT_EQ(depoRows("select cast(Movimiento as integer), padre from carga001"),
              QStringList{"1|19 0100234  192020241104"});
    EXPECT_EQ(depoRows("select Nro_Doc, MatCabeza from carga010"), QStringList{"100234|SBA1234"});
}

ZT_BOTH_ENGINES(VidaDeUnDua);

}  // namespace
