// The vehicle dialog from the menu: the truck and semi-trailer modes, the plate
// as the key the gate finds trucks by, and the dialog's own "add" buttons.
#include "dialog_fixture.h"

#include <QDate>
#include <QGroupBox>
#include <QRadioButton>

namespace {

// Opens the vehicle dialogs from the menu and checks refusals, focus and the saved rows. Every
// test queues one script per dialog, in the order in which the dialogs will open, and then
// triggers the menu entry that runs them. Most checks on the form sit inside the scripts, while
// those on messages and stored rows mostly follow once the dialogs have closed. Setup leaves one
// truck with a driver and one semi-trailer without, which the tests rename, edit or collide with.
class Vehiculos : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // Returning early from the base SetUp does not stop this override, so a skipped or failed
        // setup has to be noticed here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        insertMasterData();
        // A second type of class 2, so that the semi-trailer list has more than one entry and a
        // test can change from one to the other.
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (3, 'ACOPLADO', 2, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) "
             "values (1, 'STP1001', 1, 1, 'SCANIA', 'R 450', 2019, 1, 1)");
        // Driver 0 stands for no driver; the dialog shows it as no selection.
        exec("insert into camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) "
             "values (2, 'SRM2001', 0, 2, 'RANDON', '', 2015, 1, 1)");
        openReadyWindow();
    }
    // The selection dialog's script choosing one item.
    static Script choosing(const QString& item) {
        // The item is captured by value because the script runs later, when the caller's temporary
        // string is gone.
        return [item](QDialog& d) {
            pick(d, "cboSeleccion", item);
            press(d, "c");
        };
    }
    // Gives the row as one string with bars between the columns; an empty column leaves two bars
    // together, as in "SRM2001|0|2|RANDON||2015|1|1".
    QString vehicle(const QString& plate) {
        return text("select matricula, chofer, tipo, marca, modelo, ano, empresa, activo from camiones where matricula = '" +
                    plate + "'");
    }
};

TEST_P(Vehiculos, ANewTruckNeedsADriver) {
    // Queued before the trigger below, as the script has to be waiting when the dialog opens.
    nextDialog([](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboTipo"), QStringList{"TRACTOR"});  // truck types only
        EXPECT_EQ(textOf(d, "txtAno"), QDate::currentDate().toString("yyyy"));
        type(d, "txtMatricula", "stp1002");
        pick(d, "cboTipo", "TRACTOR");
        pick(d, "cboTransportistas", "TRANSPORTES SUR");
        type(d, "txtMarca", "volvo");
        // The first OK comes without a driver: the dialog must stay open and move the focus to the
        // driver list. The second OK, after the pick, saves.
        press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusIn(d), "cboChoferes");
        pick(d, "cboChoferes", "JUAN PEREZ");
        press(d, "OKBtn");
    });
    trigger("menuNuevoCamion");
    EXPECT_EQ(opened, QStringList{"TfrmCamiones|Nuevo Camion"});
    EXPECT_EQ(errors, QStringList{"Falta seleccionar el chofer"});
    EXPECT_EQ(informations, QStringList{"Datos ingresados correctamente"});
    // Plate and make were typed in lower case and are stored in capitals; the year is the one the
    // dialog proposed, since the script never touched it.
    EXPECT_EQ(vehicle("STP1002"), QString("STP1002|1|1|VOLVO||%1|1|1").arg(QDate::currentDate().year()));
}

TEST_P(Vehiculos, TheVehicleChecksRunInOrder) {
    struct Caso {
        QString matricula;
        QString tipo;
        QString empresa;
        const char* mensaje;
        const char* foco;
    };
    // Each row has a single fault, and a plate of blanks counts as missing. An empty type or
    // company means that the script leaves that list unpicked.
    const Caso casos[] = {
        {"  ", "TRACTOR", "TRANSPORTES SUR", "Falta ingresar el numero de matricula", "txtMatricula"},
        {"STP1001", "TRACTOR", "TRANSPORTES SUR", "Ya existe esa matricula", "txtMatricula"},
        {"STP1009", "", "TRANSPORTES SUR", "Falta seleccionar el tipo", "cboTipo"},
        {"STP1009", "TRACTOR", "", "Falta seleccionar la empresa", "cboTransportistas"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.mensaje);
        errors.clear();
        nextDialog([&caso](QDialog& d) {
            type(d, "txtMatricula", caso.matricula);
            if (!caso.tipo.isEmpty()) pick(d, "cboTipo", caso.tipo);
            // Picked in every case so that the missing driver message cannot take the place of the
            // one expected.
            pick(d, "cboChoferes", "JUAN PEREZ");
            if (!caso.empresa.isEmpty()) pick(d, "cboTransportistas", caso.empresa);
            press(d, "OKBtn");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(focusIn(d), caso.foco);
        });
        trigger("menuNuevoCamion");
        EXPECT_EQ(errors, QStringList{caso.mensaje});
    }
    // Each script ended with its dialog still open after a refusal, so none of the four attempts
    // may have left a row.
    EXPECT_EQ(rows("select matricula from camiones order by id"), QStringList({"STP1001", "SRM2001"}));
}

// A plate belongs to one active vehicle: renaming a vehicle onto another's plate
// is refused like a new one, keeping its own plate is not.
TEST_P(Vehiculos, AVehicleRenamedOntoAnotherActiveVehiclesPlateIsRefused) {
    // Modifying opens two dialogs, the choice of vehicle and then its form, so two scripts are
    // queued in that order.
    nextDialog(choosing("SRM2001"));
    nextDialog([](QDialog& d) {
        type(d, "txtMatricula", "stp1001");
        press(d, "OKBtn");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(focusIn(d), "txtMatricula");
        // A free plate in the same dialog: the refusal must not prevent a corrected save, and the
        // other columns stay as they were.
        type(d, "txtMatricula", "srm2002");
        press(d, "OKBtn");
    });
    trigger("menuModificarCamion");
    EXPECT_EQ(errors, QStringList{"Ya existe esa matricula"});
    EXPECT_EQ(vehicle("SRM2002"), "SRM2002|0|2|RANDON||2015|1|1");

    errors.clear();
    nextDialog(choosing("STP1001"));
    nextDialog([](QDialog& d) {
        // The plate stays STP1001, which already exists on this very row; the duplicate check must
        // leave the vehicle itself out.
        type(d, "txtModelo", "r 500");
        press(d, "OKBtn");
    });
    trigger("menuModificarCamion");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(vehicle("STP1001"), "STP1001|1|1|SCANIA|R 500|2019|1|1");
}

// "Modificar" opens a vehicle in the mode of its type's class: a truck lists the
// truck types and needs its driver, a semi-trailer lists its own types and does not.
TEST_P(Vehiculos, AModifiedVehicleOpensInTheModeOfItsTypesClass) {
    nextDialog(choosing("STP1001"));
    nextDialog([this](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboTipo"), QStringList{"TRACTOR"});
        EXPECT_EQ(selected(d, "cboTipo"), "TRACTOR");
        EXPECT_EQ(selected(d, "cboChoferes"), "JUAN PEREZ");
        EXPECT_EQ(selected(d, "cboTransportistas"), "TRANSPORTES SUR");
        EXPECT_EQ(textOf(d, "txtMatricula"), "STP1001");
        EXPECT_EQ(textOf(d, "txtMarca"), "SCANIA");
        EXPECT_EQ(textOf(d, "txtAno"), "2019");
        // Index -1 clears the selection, so a truck that had a driver is refused without one just
        // like a new truck.
        in<QComboBox>(d, "cboChoferes")->setCurrentIndex(-1);
        press(d, "OKBtn");
        EXPECT_EQ(errors, QStringList{"Falta seleccionar el chofer"});
    });
    trigger("menuModificarCamion");
    EXPECT_EQ(opened.last(), "TfrmCamiones|Modificar Camion");

    errors.clear();
    nextDialog(choosing("SRM2001"));
    nextDialog([](QDialog& d) {
        // The list is not in id order: ACOPLADO has id 3 and still comes before SEMI PLATAFORMA,
        // whose id is 2.
        EXPECT_EQ(itemsOf(d, "cboTipo"), QStringList({"ACOPLADO", "SEMI PLATAFORMA"}));
        EXPECT_EQ(selected(d, "cboTipo"), "SEMI PLATAFORMA");
        EXPECT_EQ(selected(d, "cboChoferes"), "<none>");
        pick(d, "cboTipo", "ACOPLADO");
        press(d, "OKBtn");
    });
    trigger("menuModificarCamion");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    // The type went from 2 to 3 and the driver is still 0: saving a semi-trailer did not ask for
    // one.
    EXPECT_EQ(vehicle("SRM2001"), "SRM2001|0|3|RANDON||2015|1|1");
}

// The add buttons beside the lists open the type, carrier and driver dialogs;
// what they save comes back listed and selected.
TEST_P(Vehiculos, TheAddButtonsSaveAndSelectTheNewRecord) {
    nextDialog([](QDialog& d) {
        type(d, "txtMatricula", "abc1234");
        // This press opens another dialog whose script, the next in the queue, runs to its end
        // before the press returns. That is why the new type can be checked on the following line,
        // and why the three scripts below follow the order of the buttons.
        press(d, "btnNuevoTipo");
        EXPECT_EQ(selected(d, "cboTipo"), "VOLCADOR");
        EXPECT_EQ(focusIn(d), "cboTipo");
        press(d, "btnNuevaEmpresa");
        EXPECT_EQ(selected(d, "cboTransportistas"), "RUTA NORTE");
        EXPECT_EQ(focusIn(d), "cboTransportistas");
        press(d, "btnNuevoChofer");
        EXPECT_EQ(selected(d, "cboChoferes"), "ANA SILVA");
        EXPECT_EQ(focusIn(d), "cboChoferes");
        press(d, "OKBtn");
    });
    nextDialog([](QDialog& d) {
        // A type added here belongs to the dialog's mode.
        EXPECT_TRUE(in<QRadioButton>(d, "chkCamiones")->isChecked());
        EXPECT_FALSE(in<QGroupBox>(d, "grpVisualizar")->isEnabled());
        type(d, "txtDescripcion", "volcador");
        press(d, "OKBtn");
    });
    nextDialog([](QDialog& d) {
        type(d, "txtNombre", "ruta norte");
        press(d, "c");
    });
    nextDialog([](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboTipoDoc"), QStringList({"CI", "RUT", "PASAPORTE", "OTRO"}));
        type(d, "txtNombre", "ana silva");
        pick(d, "cboTipoDoc", "CI");
        type(d, "txtDocumento", "4444444");
        press(d, "OKBtn");
    });
    trigger("menuNuevoCamion");
    EXPECT_EQ(opened, QStringList({"TfrmCamiones|Nuevo Camion", "TfrmTiposCamiones|Nuevo Tipo",
                                   "TfrmTransportista|Nuevo Transportista", "TfrmChoferes|Nuevo Chofer"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    // Id 4 follows the three types already there, and class 1 comes from the truck mode of the
    // dialog it was added from.
    EXPECT_EQ(text("select descripcion, tipo from tiposDeCamiones where id = 4"), "VOLCADOR|1");
    // The joins show that the vehicle was saved with the ids of the three new records, not merely
    // with their names on display.
    EXPECT_EQ(text("select c.matricula, t.descripcion, ch.nombre, e.nombre from camiones c, tiposDeCamiones t, "
                   "choferes ch, transportistas e where c.tipo = t.id and c.chofer = ch.id and c.empresa = e.id "
                   "and c.matricula = 'ABC1234'"),
              "ABC1234|VOLCADOR|ANA SILVA|RUTA NORTE");
}

ZT_BOTH_ENGINES(Vehiculos);

}  // namespace
