// The entry tab's speed buttons: what each needs selected first, what it presets
// and locks in the dialog, and how the tab's lists show the saved record.
#include "dialog_fixture.h"

#include <QLineEdit>
#include <QToolButton>

namespace {

// Presses the speed buttons beside the entry tab's pick lists and checks the dialog each one
// opens, the row it stores and what the lists show afterwards. A test first chooses in the combos,
// then hands nextDialog a function that fills the coming dialog, and only then clicks, because the
// modal dialog runs inside that click. The fixture records each opened dialog as class and caption
// in "opened" and each message in "errors", so a refused action can be told from one that went
// ahead. The master data and one client are stored before the window opens, so that its lists have
// them to offer.
class BotonesIngreso : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A skip or a fatal failure in the base SetUp ends only that function; without this line
        // the inserts would run on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        insertMasterData();
        exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values (1, 'ACME SA', 'RAMBLA 1', 2, '1', 1)");
        openReadyWindow();
    }
    // Chooses in one of the tab's pick lists, as the operator does.
    void choose(const QString& combo, const QString& item) {
        auto* box = control<QComboBox>(combo);
        const int i = box->findText(item);
        // findText gives -1 for an absent item, which would silently clear the combo instead of
        // choosing.
        ASSERT_GE(i, 0) << qPrintable(item);
        box->setCurrentIndex(i);
        // Qt emits activated only when a user chooses, not from setCurrentIndex, so it is sent by
        // hand for the tab to react as it does to the operator.
        emit box->activated(i);
    }
    void otherDocumentType() { choose("cboTipoDoc", "Numeracion interna"); }
    QString selectedIn(const QString& combo) {
        auto* box = control<QComboBox>(combo);
        // Tells a combo with nothing chosen from one whose chosen item has an empty text.
        return box->currentIndex() >= 0 ? box->currentText() : QString("<none>");
    }
    static bool enabled(QDialog& d, const QString& name) { return in<QWidget>(d, name)->isEnabled(); }
};

TEST_P(BotonesIngreso, AModifyButtonWithNothingSelectedSaysWhatIsMissing) {
    otherDocumentType();  // the client panel works for documents other than a DUA
    // The messages are compared letter for letter with what the window says, so a change of
    // wording there has to be repeated here.
    const std::pair<const char*, const char*> casos[] = {
        {"btnModEmpresa", "No se selecciono la empresa a modificara"},
        {"btnModCamion", "No selecciono una matricula"},
        {"btnModSemi", "Falta seleecionar la matricula"},
        {"btnModChofer", "Falta seleccionar el chofer"},
        {"btnModificarCliente", "Aun no selecciono la empresa a modificar"},
    };
    for (const auto& [boton, mensaje] : casos) {
        errors.clear();
        click(boton);
        EXPECT_EQ(errors, QStringList{mensaje}) << boton;
    }
    EXPECT_TRUE(opened.isEmpty()) << qPrintable(opened.join("\n"));
}

TEST_P(BotonesIngreso, CarriersAreAddedAndModifiedFromTheTab) {
    choose("cboEmpresas", "TRANSPORTES SUR");
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "ruta norte");
        press(d, "c");
    });
    click("btnNuevaEmpresa");
    // Typed in lower case, stored and listed in capitals.
    EXPECT_EQ(selectedIn("cboEmpresas"), "RUTA NORTE");
    // The new carrier has no trucks yet, so the list of the carrier chosen before must be emptied
    // and its driver no longer selected.
    EXPECT_EQ(control<QComboBox>("cboCamiones")->count(), 0);
    EXPECT_EQ(selectedIn("cboChoferes"), "<none>");

    nextDialog([](QDialog& d) {
        EXPECT_EQ(textOf(d, "txtNombre"), "RUTA NORTE");
        type(d, "txtNombre", "ruta norte sa");
        press(d, "c");
    });
    click("btnModEmpresa");
    EXPECT_EQ(opened, QStringList({"TfrmTransportista|Nuevo Transportista", "TfrmTransportista|Modificar Transportista"}));
    // Still two carriers: the edit renames the stored row and adds none.
    EXPECT_EQ(itemsOf(control<QComboBox>("cboEmpresas")), QStringList({"RUTA NORTE SA", "TRANSPORTES SUR"}));
    EXPECT_EQ(selectedIn("cboEmpresas"), "RUTA NORTE SA");
}

// A carrier still listed whose row went away (another workstation, a restore) opens
// no dialog: an edit must never fall on the carrier modified before, whose row
// "Aceptar" would then write over.
TEST_P(BotonesIngreso, AModifiedCarrierThatIsNoLongerStoredOpensNoDialogAndTouchesNoOther) {
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "ruta norte");
        press(d, "c");
    });
    click("btnNuevaEmpresa");
    // Modifying this carrier first gives the dialog an earlier record to hold on to, which is the
    // row that must survive unchanged.
    choose("cboEmpresas", "TRANSPORTES SUR");
    nextDialog([](QDialog& d) {
        type(d, "txtTelefono", "29001234");
        press(d, "c");
    });
    click("btnModEmpresa");
    ASSERT_EQ(opened, QStringList({"TfrmTransportista|Nuevo Transportista", "TfrmTransportista|Modificar Transportista"}));

    choose("cboEmpresas", "RUTA NORTE");
    // The row goes away behind the window's back, so the combo still offers a name that the
    // database no longer has.
    exec("delete from transportistas where nombre = 'RUTA NORTE'");
    errors.clear();
    click("btnModEmpresa");
    EXPECT_EQ(errors, QStringList{"El registro seleccionado ya no existe en la base de datos."});
    EXPECT_EQ(opened.size(), 2) << qPrintable(opened.join("\n"));
    // The remaining carrier keeps its own name and the telephone typed above, so nothing was
    // written over it.
    EXPECT_EQ(rows("select id, nombre, telefono from transportistas"), QStringList{"1|TRANSPORTES SUR|29001234"});
}

// A truck added with a carrier selected belongs to it; once saved it is listed,
// selected with its driver, and can be modified without changing its carrier.
TEST_P(BotonesIngreso, ATruckIsAddedForTheSelectedCarrierAndModified) {
    choose("cboEmpresas", "TRANSPORTES SUR");
    nextDialog([](QDialog& d) {
        // The carrier chosen on the tab is preset and locked, along with the button that would add
        // another.
        EXPECT_EQ(selected(d, "cboTransportistas"), "TRANSPORTES SUR");
        EXPECT_FALSE(enabled(d, "cboTransportistas"));
        EXPECT_FALSE(enabled(d, "btnNuevaEmpresa"));
        // Only the truck types are offered here; the semi-trailer button gives the other list.
        EXPECT_EQ(itemsOf(d, "cboTipo"), QStringList{"TRACTOR"});
        type(d, "txtMatricula", "stp1001");
        pick(d, "cboTipo", "TRACTOR");
        pick(d, "cboChoferes", "JUAN PEREZ");
        press(d, "OKBtn");
    });
    click("btnNuevoCamion");
    EXPECT_EQ(selectedIn("cboCamiones"), "STP1001");
    // The driver assigned in the dialog is chosen on the tab as well, following the truck.
    EXPECT_EQ(selectedIn("cboChoferes"), "JUAN PEREZ");
    EXPECT_EQ(window->focusWidget(), control<QComboBox>("cboCamiones"));
    EXPECT_EQ(text("select matricula, chofer, tipo, empresa from camiones"), "STP1001|1|1|1");

    nextDialog([](QDialog& d) {
        EXPECT_FALSE(enabled(d, "cboTransportistas"));
        // A truck's plate stays open to correction, while a semi-trailer's is locked when it is
        // modified.
        EXPECT_TRUE(enabled(d, "txtMatricula"));
        type(d, "txtMarca", "scania");
        press(d, "OKBtn");
    });
    click("btnModCamion");
    EXPECT_EQ(opened, QStringList({"TfrmCamiones|Nuevo Camion", "TfrmCamiones|Modificar Camion"}));
    EXPECT_EQ(selectedIn("cboCamiones"), "STP1001");
    // The carrier is still 1, although its combo was disabled while the dialog saved.
    EXPECT_EQ(text("select marca, empresa from camiones"), "SCANIA|1");
}

TEST_P(BotonesIngreso, ASemiTrailerIsAddedWithoutDriverAndModifiedWithItsPlateLocked) {
    choose("cboEmpresas", "TRANSPORTES SUR");
    nextDialog([](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboTipo"), QStringList{"SEMI PLATAFORMA"});
        // A semi-trailer has no driver of its own: the field and its button are off, and the row
        // below is stored with 0 as its driver.
        EXPECT_FALSE(enabled(d, "cboChoferes"));
        EXPECT_FALSE(enabled(d, "btnNuevoChofer"));
        EXPECT_FALSE(enabled(d, "cboTransportistas"));
        type(d, "txtMatricula", "srm2001");
        pick(d, "cboTipo", "SEMI PLATAFORMA");
        press(d, "OKBtn");
    });
    click("btnNuevoSemi");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(selectedIn("cboSemi"), "SRM2001");
    EXPECT_EQ(window->focusWidget(), control<QComboBox>("cboSemi"));
    EXPECT_EQ(text("select matricula, chofer, tipo, empresa from camiones"), "SRM2001|0|2|1");

    nextDialog([](QDialog& d) {
        // Modifying locks the plate as well, on top of what was already locked when adding.
        for (const char* locked : {"txtMatricula", "cboChoferes", "btnNuevoChofer", "cboTransportistas", "btnNuevaEmpresa"})
            EXPECT_FALSE(enabled(d, locked)) << locked;
        type(d, "txtModelo", "plataforma 40");
        press(d, "OKBtn");
    });
    click("btnModSemi");
    EXPECT_EQ(opened, QStringList({"TfrmCamiones|Nuevo Semi/Acoplado", "TfrmCamiones|Modificar Semi/Acoplado"}));
    EXPECT_EQ(selectedIn("cboSemi"), "SRM2001");
    EXPECT_EQ(text("select modelo from camiones"), "PLATAFORMA 40");
}

TEST_P(BotonesIngreso, ADriverAddedOrRenamedShowsInTheDriverList) {
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "ana silva");
        pick(d, "cboTipoDoc", "CI");
        type(d, "txtDocumento", "4444444");
        press(d, "OKBtn");
    });
    click("btnNuevoChofer");
    EXPECT_EQ(selectedIn("cboChoferes"), "ANA SILVA");

    nextDialog([](QDialog& d) {
        EXPECT_EQ(textOf(d, "txtDocumento"), "4444444");
        type(d, "txtNombre", "ana silva rios");
        press(d, "OKBtn");
    });
    click("btnModChofer");
    EXPECT_EQ(opened, QStringList({"TfrmChoferes|Nuevo Chofer", "TfrmChoferes|Modificar Chofer"}));
    // The renamed driver replaces the old entry, so the list holds two names and not three.
    EXPECT_EQ(itemsOf(control<QComboBox>("cboChoferes")), QStringList({"ANA SILVA RIOS", "JUAN PEREZ"}));
    EXPECT_EQ(selectedIn("cboChoferes"), "ANA SILVA RIOS");
}

// A client saved from the tab is selected and its data shown, as when the
// operator chooses it.
TEST_P(BotonesIngreso, AClientAddedOrModifiedIsSelectedWithItsData) {
    otherDocumentType();
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "beta srl");
        type(d, "txtDireccion", "colonia 1234");
        pick(d, "cboTipoDoc", "RUT");
        type(d, "txtDocumento", "217777770011");
        press(d, "OKBtn");
    });
    click("btnNuevoCliente");
    EXPECT_EQ(itemsOf(control<QComboBox>("cboCliente")), QStringList({"ACME SA", "BETA SRL"}));
    EXPECT_EQ(selectedIn("cboCliente"), "BETA SRL");
    // The panel's address, document number and type are filled in without the test choosing the
    // client in the combo.
    EXPECT_EQ(control<QLineEdit>("txtDireccion")->text(), "COLONIA 1234");
    EXPECT_EQ(control<QLineEdit>("txtDocumento")->text(), "217777770011");
    EXPECT_EQ(selectedIn("cboDocumentos"), "RUT");

    nextDialog([](QDialog& d) {
        type(d, "txtDireccion", "colonia 99");
        press(d, "OKBtn");
    });
    click("btnModificarCliente");
    EXPECT_EQ(opened, QStringList({"TfrmCliente|Nuevo Cliente", "TfrmCliente|Modificar Cliente"}));
    EXPECT_EQ(selectedIn("cboCliente"), "BETA SRL");
    // The client selected is the same as before, so its panel has to be refreshed after the edit
    // or it would still show the old address.
    EXPECT_EQ(control<QLineEdit>("txtDireccion")->text(), "COLONIA 99");
}

ZT_BOTH_ENGINES(BotonesIngreso);

}  // namespace
