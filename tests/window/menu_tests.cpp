// The menu "Archivo": its items, "Nuevo" of every kind, the selection dialogs and
// "Eliminar" with its question and success text.
#include "dialog_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

namespace {

// Runs the window's menu actions by object name and checks what the operator would see and what
// the database keeps. SetUp seeds the rows the tests refer to before the window opens. A test
// hands nextDialog a handler first and then calls trigger, because the handler has to be waiting
// when the action opens its dialog. Captions, errors, questions and success texts gather in shared
// lists, so loops over several actions clear the ones they compare exactly.
class Menu : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that function, so it must be
        // tested here before the database is used.
        if (IsSkipped() || HasFatalFailure()) return;
        insertMasterData();
        // Id 1 and activo 1 matter here and in the truck below: the deletion test reads activo
        // back by that id and finds both by their text.
        exec("insert into clientes (id, nombre, direccion, tipoDoc, numDoc, activo) values (1, 'ACME SA', '', 2, '1', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, marca, modelo, ano, empresa, activo) "
             "values (1, 'STP1001', 1, 1, '', '', 2019, 1, 1)");
        openReadyWindow();
    }
    // Keeps the menu's order, so comparing the result checks the sequence too; a separator would
    // appear as an empty string. The menu must not be null.
    static QStringList texts(const QMenu* menu) {
        QStringList out;
        for (const QAction* a : menu->actions()) out << a->text();
        return out;
    }
};

TEST_P(Menu, ArchivoListsEveryKindAndConfiguracionOnF4) {
    auto* archivo = control<QMenu>("mnuArchivo");
    ASSERT_NE(archivo, nullptr);
    EXPECT_EQ(texts(archivo), QStringList({"Clientes", "Transportistas", "Choferes", "Camiones", "Tipos de Camiones",
                                           "Configuracion"}));
    for (const char* sub : {"menuClientes", "menuTransportistas", "menuChoferes", "menuCamiones", "menuTipos"})
        EXPECT_EQ(texts(control<QMenu>(sub)), QStringList({"Nuevo", "Modificar", "Eliminar"})) << sub;
    auto* configuracion = window->findChild<QAction*>("menuConfiguracion");
    ASSERT_NE(configuracion, nullptr);
    EXPECT_EQ(configuracion->shortcut(), QKeySequence(Qt::Key_F4));
    EXPECT_TRUE(configuracion->isEnabled());
}

TEST_P(Menu, NuevoOpensTheEmptyEditDialogWithItsCaption) {
    // Each pair is an action's object name and the "class|caption" entry its dialog must leave in
    // opened.
    const std::pair<const char*, const char*> casos[] = {
        {"menuNuevoClientes", "TfrmCliente|Nuevo Cliente"},
        {"menuNuevoTransportista", "TfrmTransportista|Nuevo Transportista"},
        {"menuNuevoChofer", "TfrmChoferes|Nuevo Chofer"},
        {"menuNuevoCamion", "TfrmCamiones|Nuevo Camion"},
        {"menuNuevoTipo", "TfrmTiposCamiones|Nuevo Tipo"},
    };
    for (const auto& [accion, dialogo] : casos) {
        opened.clear();
        nextDialog([](QDialog& d) {
            // No dialog needs all three fields: findChild gives null for a missing one and the
            // check is passed over.
            for (const char* campo : {"txtNombre", "txtMatricula", "txtDescripcion"})
                if (auto* e = d.findChild<QLineEdit*>(campo)) {
                    EXPECT_TRUE(e->text().isEmpty()) << campo;
                }
            press(d, "CancelBtn");
        });
        trigger(accion);
        // Comparing the whole list also fails if a second dialog opened.
        EXPECT_EQ(opened, QStringList{dialogo});
    }
    // The one client is the row from SetUp, so cancelling stored none.
    EXPECT_EQ(rows("select count(*) from clientes"), QStringList{"1"});
}

// Every field's label of each dialog the menu opens has its own Alt key, and the key puts
// the cursor in its field; the check boxes and choices have theirs, none taken twice.
TEST_P(Menu, EveryDialogsLabelsAndChoicesHaveTheirOwnAltKeys) {
    for (const char* accion : {"menuNuevoClientes", "menuNuevoTransportista", "menuNuevoChofer", "menuNuevoCamion",
                               "menuNuevoTipo", "menuConfiguracion"}) {
        SCOPED_TRACE(accion);
        nextDialog([](QDialog& d) {
            expectOwnAltKeys(d);
            d.reject();
        });
        trigger(accion);
    }
}

TEST_P(Menu, ASelectionWithNothingSelectedSaysSoAndStaysOpen) {
    struct Caso {
        const char* accion;
        const char* dialogo;
        const char* etiqueta;
        const char* mensaje;
        QStringList lista;
    };
    // Lists are compared whole and in order: SEMI PLATAFORMA comes before TRACTOR, although
    // TRACTOR has id 1, so the order expected is not that of the ids.
    const Caso casos[] = {
        {"menuModificarClientes", "TfrmSelCliente|Seleccionar Cliente", "Clientes: ", "No selecciono ningun cliente",
         {"ACME SA"}},
        {"menuEliminarTransportista", "TfrmSelTransportista|Seleccionar Transportista", "Transportistas: ",
         "Es necesario seleccionar un transportista", {"TRANSPORTES SUR"}},
        {"menuModificarChofer", "TfrmSelChofere|Seleccionar Chofer", "Choferes: ", "Es necesario seleccionar el chofer",
         {"JUAN PEREZ"}},
        {"menuEliminarCamion", "TfrmSelCamiones|Seleccionar Camion", "Camiones: ", "Es necesario seleccionar el camion",
         {"STP1001"}},
        {"menuModificarTipo", "TfrmSelTipoCamiones|Seleccionar Tipo de Camiones", "Tipos: ",
         "Es necesario seleccionar una de las opciones", {"SEMI PLATAFORMA", "TRACTOR"}},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.accion);
        opened.clear();
        errors.clear();
        nextDialog([&caso](QDialog& d) {
            EXPECT_EQ(in<QLabel>(d, "lblLista")->text(), caso.etiqueta);
            EXPECT_EQ(itemsOf(d, "cboSeleccion"), caso.lista);
            // Nothing may be preselected, or the press below would accept an entry instead of
            // being refused.
            EXPECT_EQ(selected(d, "cboSeleccion"), "<none>");
            press(d, "c");
            EXPECT_TRUE(d.isVisible());
        });
        trigger(caso.accion);
        EXPECT_EQ(opened, QStringList{caso.dialogo});  // closed without a choice: nothing more opens
        EXPECT_EQ(errors, QStringList{caso.mensaje});
    }
    // The loop never clears questions, so this covers all five cases: the two "Eliminar" actions
    // must stop before asking.
    EXPECT_TRUE(questions.isEmpty());
}

// "Eliminar" asks first: "No" changes nothing; "Si" deactivates the record, which
// leaves the pick lists but stays loadable for the movements that refer to it.
TEST_P(Menu, EliminarAnsweredNoKeepsTheRecordAndSiDeactivatesIt) {
    struct Caso {
        const char* accion;
        const char* item;
        const char* pregunta;
        const char* exito;
        const char* tabla;
    };
    // The cases share one database and their order shows: when the truck is picked, its driver, id
    // 1, is already inactive, yet STP1001 must still be listed.
    const Caso casos[] = {
        {"menuEliminarClientes", "ACME SA", "Seguro desea eliminar el cliente ACME SA?", "Cliente eliminado correctamente",
         "clientes"},
        {"menuEliminarTransportista", "TRANSPORTES SUR", "Seguro desea eliminar el transportista TRANSPORTES SUR?",
         "Transportista eliminado correctamente", "transportistas"},
        {"menuEliminarChofer", "JUAN PEREZ", "Seguro desea eliminar el chofer JUAN PEREZ?", "Chofer eliminado correctamente",
         "choferes"},
        {"menuEliminarCamion", "STP1001", "Seguro desea eliminar el camion STP1001?", "Camion eliminado correctamente",
         "camiones"},
        {"menuEliminarTipo", "TRACTOR", "Seguro desea eliminar el tipo: TRACTOR?", "Tipo de Camion eliminado correctamente",
         "tiposDeCamiones"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.accion);
        questions.clear();
        informations.clear();
        // Used for both the "No" and the "Si" run; it holds caso by reference, so it must not
        // outlive this turn of the loop.
        const Script choosing = [&caso](QDialog& d) {
            pick(d, "cboSeleccion", caso.item);
            press(d, "c");
        };
        nextDialog(choosing);
        // The answer is set before trigger because the question comes up while the action is still
        // running.
        zarpel::modal::proxima_respuesta(false);
        trigger(caso.accion);
        EXPECT_EQ(questions, QStringList{caso.pregunta});
        EXPECT_TRUE(informations.isEmpty());
        EXPECT_EQ(rows(QString("select activo from ") + caso.tabla + " where id = 1"), QStringList{"1"});

        // Picking the same item again also shows that "No" left it in the list.
        nextDialog(choosing);
        zarpel::modal::proxima_respuesta(true);
        trigger(caso.accion);
        // Still empty after the "No" run, so the list holds just this success text.
        EXPECT_EQ(informations, QStringList{caso.exito});
        EXPECT_EQ(rows(QString("select activo from ") + caso.tabla + " where id = 1"), QStringList{"0"});

        // The third opening only reads the list; the record's row still exists with activo 0, but
        // its text must be gone from the choices.
        nextDialog([&caso](QDialog& d) { EXPECT_FALSE(itemsOf(d, "cboSeleccion").contains(caso.item)); });
        trigger(caso.accion);
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

ZT_BOTH_ENGINES(Menu);

}  // namespace
