// The edit dialogs of clients, drivers, carriers and vehicle types from the menu
// "Archivo": their checks in order, the duplicate tests, and a save that fails.
#include "dialog_fixture.h"

#include <QLineEdit>
#include <QRadioButton>

namespace {

// Gives each test an open window with no master data of its own, so the tests insert the rows they
// need. Scripts are queued first; trigger then returns once the dialogs have run, and the lists
// and tables are checked after it.
class Edicion : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A skip or a fatal failure in the base SetUp only returns from that function. Without
        // this check the window would be opened on a fixture that is not ready.
        if (IsSkipped() || HasFatalFailure()) return;
        openReadyWindow();
    }
};

// One script covers both the refusal and the correction: the first press leaves the dialog open,
// the number is changed, and the second press saves. That is why exactly one error and one success
// text are expected.
TEST_P(Edicion, ANewClientWithTheDocumentOfAnActiveClientIsRefused) {
    exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values (1, 'ACME SA', '', 2, '210000000012', 1)");
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "otra sa");
        type(d, "txtDireccion", "rambla 25");
        // "RUT" is stored as tipoDoc 2, the value of the row inserted above, so the new client
        // matches it in both kind and number.
        pick(d, "cboTipoDoc", "RUT");
        type(d, "txtDocumento", "210000000012");
        press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusIn(d), "txtDocumento");
        EXPECT_EQ(textOf(d, "txtNombre"), "OTRA SA");  // typed letters become capitals
        type(d, "txtDocumento", "210000000013");
        press(d, "OKBtn");
    });
    trigger("menuNuevoClientes");
    EXPECT_EQ(opened, QStringList{"TfrmCliente|Nuevo Cliente"});
    EXPECT_EQ(errors, QStringList{"Ya existe un cliente con ese documento"});
    EXPECT_EQ(informations, QStringList{"Datos ingresados correctamente"});
    // The address was typed as "rambla 25" and is stored in capitals, like the name.
    EXPECT_EQ(rows("select id, nombre, direccion, tipoDoc, numDoc, activo from clientes order by id"),
              QStringList({"1|ACME SA||2|210000000012|1", "2|OTRA SA|RAMBLA 25|2|210000000013|1"}));
}

// The same clash that stops a new client goes through here: client 2 takes the number 111 of
// client 1 and both rows end up with it. Adding the duplicate test to modifications would break
// this expectation.
TEST_P(Edicion, AModifiedClientIsNeverTestedForDuplicates) {
    exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values (1, 'ACME SA', '', 2, '111', 1)");
    exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values (2, 'BETA SRL', 'COLONIA 1', 2, '222', 1)");
    // Modifying takes two dialogs in a row, the selection and then the edit. Both scripts are
    // queued before the trigger because that single call runs through both.
    nextDialog([](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboSeleccion"), QStringList({"ACME SA", "BETA SRL"}));
        pick(d, "cboSeleccion", "BETA SRL");
        press(d, "c");
    });
    nextDialog([](QDialog& d) {
        EXPECT_EQ(textOf(d, "txtNombre"), "BETA SRL");
        EXPECT_EQ(textOf(d, "txtDireccion"), "COLONIA 1");
        EXPECT_EQ(selected(d, "cboTipoDoc"), "RUT");
        EXPECT_EQ(textOf(d, "txtDocumento"), "222");
        type(d, "txtDocumento", "111");
        press(d, "OKBtn");
    });
    trigger("menuModificarClientes");
    EXPECT_EQ(opened, QStringList({"TfrmSelCliente|Seleccionar Cliente", "TfrmCliente|Modificar Cliente"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(informations, QStringList{"Datos ingresados correctamente"});
    EXPECT_EQ(rows("select id, numDoc from clientes order by id"), QStringList({"1|111", "2|111"}));
}

// The stored driver has tipoDoc 1 and the new one is entered with a passport, so only the number
// 12345678 is shared, and that is enough to be refused. The script leaves the dialog open, so it
// ends as cancelled and no second row appears.
TEST_P(Edicion, ADriverIsADuplicateByItsDocumentNumberAlone) {
    exec("insert into choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) "
         "values (1, 'JUAN PEREZ', '', 1, '12345678', '', 1)");
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "juan perez gomez");
        pick(d, "cboTipoDoc", "PASAPORTE");  // another kind of document, the same number
        type(d, "txtDocumento", "12345678");
        type(d, "txtTelefono", "099 123 456");
        press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusIn(d), "txtDocumento");
    });
    trigger("menuNuevoChofer");
    EXPECT_EQ(opened, QStringList{"TfrmChoferes|Nuevo Chofer"});
    EXPECT_EQ(errors, QStringList{"Ya existe un chofer con ese documento"});
    EXPECT_EQ(rows("select id from choferes"), QStringList{"1"});
}

// Every check of an edit dialog shows its message, puts the focus on the field at
// fault and keeps the dialog open with nothing saved.
TEST_P(Edicion, EachCheckNamesItsFaultAndFocusesTheField) {
    // One refused attempt: the menu action to trigger, what to fill in, the button to press, and
    // the message, focus and still empty table expected afterwards.
    struct Caso {
        const char* accion;
        QList<std::pair<QString, QString>> campos;  // typed
        QList<std::pair<QString, QString>> listas;  // chosen
        const char* boton;
        const char* mensaje;
        const char* foco;
        const char* tabla;
    };
    // The cases leave one fault each, so the message shows which check answered. The exception is
    // the empty "txtDescripcion" case, which also has no option chosen: its message shows that the
    // description is checked before the option. Messages are compared exactly, so the capital in
    // "Documento" for drivers matters.
    const Caso casos[] = {
        {"menuNuevoClientes", {{"txtNombre", "   "}, {"txtDocumento", "1"}}, {{"cboTipoDoc", "CI"}}, "OKBtn",
         "Falta ingresar el nombre del cliente", "txtNombre", "clientes"},
        {"menuNuevoClientes", {{"txtNombre", "ANA"}, {"txtDocumento", "1"}}, {}, "OKBtn",
         "Falta seleccionar el tipo de documento", "cboTipoDoc", "clientes"},
        {"menuNuevoClientes", {{"txtNombre", "ANA"}, {"txtDocumento", "  "}}, {{"cboTipoDoc", "CI"}}, "OKBtn",
         "Falta ingresar el numero del documento", "txtDocumento", "clientes"},
        {"menuNuevoChofer", {{"txtNombre", ""}, {"txtDocumento", "1"}}, {{"cboTipoDoc", "CI"}}, "OKBtn",
         "Es necesario ingresar el nombre", "txtNombre", "choferes"},
        {"menuNuevoChofer", {{"txtNombre", "LUIS"}, {"txtDocumento", "1"}}, {}, "OKBtn",
         "Falta seleccionar el tipo de Documento", "cboTipoDoc", "choferes"},
        {"menuNuevoChofer", {{"txtNombre", "LUIS"}, {"txtDocumento", " "}}, {{"cboTipoDoc", "CI"}}, "OKBtn",
         "Es necesario ingresar el documento", "txtDocumento", "choferes"},
        {"menuNuevoTransportista", {{"txtNombre", "  "}, {"txtTelefono", "29001234"}}, {}, "c",
         "Falta ingresar el nombre", "txtNombre", "transportistas"},
        {"menuNuevoTipo", {{"txtDescripcion", ""}}, {}, "OKBtn", "Es necesario ingresar la descripcion",
         "txtDescripcion", "tiposDeCamiones"},
        // No field is at fault here: the focus stays on the button pressed.
        {"menuNuevoTipo", {{"txtDescripcion", "BATEA"}}, {}, "OKBtn",
         "Es necesario seleccionar una de las opciones de visualizacion", "OKBtn", "tiposDeCamiones"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        // errors gathers over the whole test; without clearing it the second case would find two
        // messages instead of its own.
        errors.clear();
        // Capturing the case by reference is sound because trigger runs the script before this
        // turn of the loop ends.
        nextDialog([&caso](QDialog& d) {
            for (const auto& [campo, texto] : caso.campos) type(d, campo, texto);
            for (const auto& [lista, item] : caso.listas) pick(d, lista, item);
            press(d, caso.boton);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(focusIn(d), caso.foco);
        });
        trigger(caso.accion);
        EXPECT_EQ(errors, QStringList{caso.mensaje});
        // The table has to be empty after every case, so none of them may insert a row of its own.
        EXPECT_TRUE(rows(QString("select id from ") + caso.tabla).isEmpty());
    }
    // This list is not cleared in the loop, so one check covers all the cases above.
    EXPECT_TRUE(informations.isEmpty()) << qPrintable(informations.join("\n"));
}

// The description counts as missing only when it is really empty: " " is saved as it stands,
// whereas a client name of blanks is refused. Trimming the description before its check would
// break this test.
TEST_P(Edicion, ATypeWhoseDescriptionIsASingleBlankIsAccepted) {
    nextDialog([](QDialog& d) {
        type(d, "txtDescripcion", " ");
        in<QRadioButton>(d, "chkSemi")->click();
        press(d, "OKBtn");
    });
    trigger("menuNuevoTipo");
    EXPECT_EQ(opened, QStringList{"TfrmTiposCamiones|Nuevo Tipo"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(informations, QStringList{"Datos ingresados correctamente"});
    EXPECT_EQ(rows("select id, descripcion, tipo, activo from tiposDeCamiones"), QStringList{"1| |2|1"});
}

TEST_P(Edicion, AModifiedTypeShowsItsClassAndKeepsItsKey) {
    // The key is 4 and not 1, so a save that inserted a new row or numbered the record again would
    // show in the id.
    exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (4, 'TRACTOR', 1, 1)");
    nextDialog([](QDialog& d) {
        pick(d, "cboSeleccion", "TRACTOR");
        press(d, "c");
    });
    nextDialog([](QDialog& d) {
        EXPECT_EQ(textOf(d, "txtDescripcion"), "TRACTOR");
        EXPECT_TRUE(in<QRadioButton>(d, "chkCamiones")->isChecked());
        // The two buttons stand for the stored tipo: "chkCamiones" was checked for 1, and choosing
        // "chkSemi" stores 2.
        in<QRadioButton>(d, "chkSemi")->click();
        type(d, "txtDescripcion", "zorra");
        press(d, "OKBtn");
    });
    trigger("menuModificarTipo");
    EXPECT_EQ(opened, QStringList({"TfrmSelTipoCamiones|Seleccionar Tipo de Camiones", "TfrmTiposCamiones|Modificar Tipo"}));
    EXPECT_EQ(rows("select id, descripcion, tipo, activo from tiposDeCamiones"), QStringList{"4|ZORRA|2|1"});
}

// A record removed while its selection dialog was open is said so; no edit dialog opens on anything else.
TEST_P(Edicion, ARecordGoneBeforeItIsModifiedOpensNoEditDialog) {
    exec("insert into choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) "
         "values (1, 'JUAN PEREZ', '', 1, '12345678', '', 1)");
    nextDialog([this](QDialog& d) {
        pick(d, "cboSeleccion", "JUAN PEREZ");
        // The list was filled when the dialog opened, so it still offers the driver while the row
        // is already gone. No second script is queued, so an edit dialog opening anyway would fail
        // the test in asked.
        exec("delete from choferes where id = 1");
        press(d, "c");
    });
    trigger("menuModificarChofer");
    EXPECT_EQ(opened, QStringList{"TfrmSelChofere|Seleccionar Chofer"});
    EXPECT_EQ(errors, QStringList{"El registro seleccionado ya no existe en la base de datos."});
    EXPECT_TRUE(rows("select id from choferes").isEmpty());
}

// A save the database refuses says so and keeps the dialog open with what was
// typed; once the database takes it again, "Aceptar" saves the same record.
TEST_P(Edicion, ASaveThatFailsKeepsTheDialogOpenWithWhatWasTyped) {
    exec("insert into transportistas (id, nombre, direccion, telefono, activo) values (1, 'SUR', '', '', 1)");
    nextDialog([](QDialog& d) {
        pick(d, "cboSeleccion", "SUR");
        press(d, "c");
    });
    nextDialog([this](QDialog& d) {
        type(d, "txtNombre", "transportes sur");
        type(d, "txtTelefono", "29001234");
        // With the table renamed the save has nothing to write to, while the record was already
        // read into the dialog. The table gets its name back before the second press.
        exec("alter table transportistas rename to transportistas_fuera");
        press(d, "c");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(textOf(d, "txtNombre"), "TRANSPORTES SUR");
        EXPECT_EQ(textOf(d, "txtTelefono"), "29001234");
        ASSERT_EQ(errors.size(), 1);
        EXPECT_TRUE(errors.first().startsWith("No se pudieron guardar los datos")) << qPrintable(errors.first());
        exec("alter table transportistas_fuera rename to transportistas");
        press(d, "c");
        EXPECT_FALSE(d.isVisible());
    });
    trigger("menuModificarTransportista");
    EXPECT_EQ(opened.last(), "TfrmTransportista|Modificar Transportista");
    // Still the one message from the first press: the second added none.
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(informations.isEmpty());  // a carrier's save has no success text
    // The row keeps id 1, so the repeated save changed the record that was selected and did not
    // add another.
    EXPECT_EQ(rows("select id, nombre, telefono, activo from transportistas"), QStringList{"1|TRANSPORTES SUR|29001234|1"});
}

// A text pasted with a control character (a tab from a spreadsheet) is refused naming
// its field before anything is written; the dialog keeps it for the operator to mend.
TEST_P(Edicion, APastedControlCharacterIsNamedAndNothingIsSaved) {
    nextDialog([this](QDialog& d) {
        // The text is set directly because a typed tab would move the focus to the next field
        // instead of entering the text. "TRANSPORTES" has 11 letters, so the tab is character 12,
        // counted from 1, as the message below says.
        in<QLineEdit>(d, "txtNombre")->setText("TRANSPORTES\tSUR");
        type(d, "txtTelefono", "29001234");
        press(d, "c");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(errors, QStringList{"Nombre: tiene un caracter de control en la posicion 12; no se guardo nada"});
        // Checked inside the script, between the two presses, to show that the refused press wrote
        // nothing before the corrected one saves.
        EXPECT_EQ(rows("select count(*) from transportistas"), QStringList{"0"});
        type(d, "txtNombre", "transportes sur");
        press(d, "c");
        EXPECT_FALSE(d.isVisible());
    });
    trigger("menuNuevoTransportista");
    EXPECT_EQ(rows("select nombre, telefono from transportistas"), QStringList{"TRANSPORTES SUR|29001234"});
}

ZT_BOTH_ENGINES(Edicion);

}  // namespace
