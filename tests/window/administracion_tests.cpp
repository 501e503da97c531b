// The tab "Administracion" on the real window: the documents waiting, the invoice
// recorded, and what it refuses.
#include "operaciones_fixture.h"

#include <QComboBox>
#include <QPushButton>

namespace {

class Administracion : public OperacionesTest {
protected:
    void open() {
        openActive();
    }
    void accept() { QTest::mouseClick(control<QPushButton>("btnAceptar"), Qt::LeftButton); }
};

TEST_P(Administracion, ListsTheWaitingDocumentsWhenShownAndRecordsTheInvoice) {
    addDua(2);
    addMovement(45, 1, "SAL", today(), today(), today());
    addMovement(46, 2, "ADM", today(), today(), today());
    open();
    goTo("tabAdministracion");
    auto* documentos = control<QComboBox>("cboNoFacturados");
    ASSERT_EQ(documentos->count(), 1);
    // The first document waiting is chosen and shown at once, named with its year.
    EXPECT_EQ(documentos->itemText(0), "000777/2026");
    EXPECT_EQ(documentos->currentIndex(), 0);
    EXPECT_TRUE(documentos->hasFocus());

    auto* lista = control<QTreeWidget>("lisDocumentos");
    ASSERT_EQ(lista->topLevelItemCount(), 1);
    QStringList fila;
    for (int c = 0; c < lista->columnCount(); ++c) fila << lista->topLevelItem(0)->text(c);
    EXPECT_EQ(fila, QStringList({"000777", "2026", "MSC2447S", "Despachos Sur", "Importadora del Este SA"}));

    QTest::keyClicks(control<QLineEdit>("txtFactura"), " F-001 ");
    accept();
    EXPECT_EQ(text("select factura from documentos where id=312"), " F-001 ");  // as typed
    EXPECT_EQ(estadoDe(46), "SAL");
    EXPECT_EQ(estadoDe(45), "SAL");
    EXPECT_EQ(documentos->count(), 0);
    EXPECT_EQ(lista->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLineEdit>("txtFactura")->text(), "");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Administracion, AcceptWithoutInvoiceOrDocumentStoresNothing) {
    addDua(1);
    addMovement(46, 1, "ADM", today(), today(), today());
    open();
    goTo("tabAdministracion");
    struct Case { const char* factura; bool documento; const char* mensaje; const char* foco; };
    const Case cases[] = {{"  ", true, "Falta ingresar el numero de factura", "txtFactura"},
                          {"F-002", false, "Falta elegir el documento", "cboNoFacturados"}};
    for (const Case& c : cases) {
        errors.clear();
        goTo("TabMovimientos");
        goTo("tabAdministracion");  // afresh: the first document chosen, no invoice
        // The window always chooses one while any waits; none chosen is the combo left empty.
        if (!c.documento) control<QComboBox>("cboNoFacturados")->setCurrentIndex(-1);
        QTest::keyClicks(control<QLineEdit>("txtFactura"), c.factura);
        accept();
        EXPECT_EQ(errors, QStringList{c.mensaje});
        EXPECT_TRUE(control<QWidget>(c.foco)->hasFocus()) << c.foco;
        EXPECT_EQ(estadoDe(46), "ADM");
        EXPECT_EQ(text("select coalesce(factura, '-') from documentos where id=312"), "-");
    }
}

// The list was read when the tab was shown; meanwhile another workstation recorded
// the invoice and moved the movement on.
TEST_P(Administracion, AnInvoiceAfterAnotherWorkstationMovedTheMovementOnRecordsNothing) {
    addDua(1);
    addMovement(46, 1, "ADM", today(), today(), today());
    open();
    goTo("tabAdministracion");
    QTest::keyClick(control<QComboBox>("cboNoFacturados"), Qt::Key_Down);
    exec("update documentos set factura = 'F-OTRO' where id = 312");
    exec("update movimientos set estado = 'SAL' where id = 46");
    QTest::keyClicks(control<QLineEdit>("txtFactura"), "F-002");
    accept();
    EXPECT_EQ(errors, QStringList{"El documento no tiene un movimiento en Administracion: no se registro nada"});
    EXPECT_EQ(text("select factura from documentos where id=312"), "F-OTRO");
    EXPECT_EQ(estadoDe(46), "SAL");
    EXPECT_EQ(control<QComboBox>("cboNoFacturados")->count(), 0);  // read again: nothing waits
}

ZT_BOTH_ENGINES(Administracion);

}  // namespace
