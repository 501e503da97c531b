/*
 * Fills the menu it is given with a submenu for each kind of master data, plus the configuration
 * command, and runs the dialogs behind them. What differs between the kinds sits in constant
 * Maestro descriptors, and the flows are member templates that take one, so a click handler only
 * names its flow and its kind. Modifying and deleting both start with a record picked and loaded
 * from its store; creating and modifying both end in edito. A saved or deactivated record emits
 * maestrosCambiados, an accepted configuration emits configuracionCambiada. The Puesto is held by
 * reference and must outlive the menu.
 */
#include "menu_archivo.h"

#include "abro_edicion.h"
#include "dialogos.h"
#include "frm_camiones.h"
#include "frm_choferes.h"
#include "frm_cliente.h"
#include "frm_configuracion.h"
#include "frm_seleccion.h"
#include "frm_tipos_camiones.h"
#include "frm_transportista.h"
#include "protejo.h"
#include "puesto.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_tipos_camiones.h"
#include "pt_transportistas.h"

#include <QAction>
#include <QMenu>
#include <functional>

// One kind of master data as the menu's flows see it: its texts, its selection
// dialog, its store in the Puesto and its edit dialog.
template <class Dialogo, class Almacen>
struct Maestro {
    using Valor = typename Dialogo::Valor;
    QString nuevo;  // captions of the edit dialog
    QString modificar;
    // A plain function pointer: called with the Puesto, it yields the description from which
    // selecciono builds the dialog.
    TfrmSeleccion::Clase (*seleccion)(Puesto&);
    // A pointer to member, so the descriptor can be a constant built before any Puesto exists; the
    // store is looked up in the Puesto at each use.
    std::unique_ptr<Almacen> Puesto::*almacen;
    QString pregunta;        // "Eliminar"'s question, before what names the record
    QString Valor::*nombre;  // what names the record in the question
    QString exito;           // after a deactivation
    // What the edit dialog is told before cargo_form (the vehicle dialog's mode).
    void (*preparo)(Puesto&, Dialogo&, const Valor&) = nullptr;
};

namespace {

// Shared by every kind; shown when the store's elimino_por_id returns false.
const QString kNoEliminado = QStringLiteral("No se pudo dar de baja el registro en la base de datos.");

// A stored vehicle opens in the mode of its type's class, so a truck's type is
// listed and its driver required; a new one opens as a truck.
void modo_del_camion(Puesto& p, TfrmCamiones& d, const Camion& c) {
    // Id 0 marks a new record and skips the lookup of the type. If a stored vehicle's type is not
    // found, a default TipoCamion stands in and its own tipo decides the mode.
    d.camion = c.id == 0 || p.tiposCamiones->cargo_por_id(c.tipo).value_or(TipoCamion{}).tipo != kClaseSemi;
}

// The initialisers follow the order of Maestro's fields. The last one is left out here, so preparo
// stays null and edito skips it.
const Maestro<TfrmCliente, Clientes> kClientes{
    "Nuevo Cliente", "Modificar Cliente", &TfrmSeleccion::TfrmSelCliente, &Puesto::clientes,
    "Seguro desea eliminar el cliente ", &Cliente::nombre, "Cliente eliminado correctamente"};
const Maestro<TfrmTransportista, Transportistas> kTransportistas{
    "Nuevo Transportista", "Modificar Transportista", &TfrmSeleccion::TfrmSelTransportista, &Puesto::transportistas,
    "Seguro desea eliminar el transportista ", &Transportista::nombre, "Transportista eliminado correctamente"};
const Maestro<TfrmChoferes, Choferes> kChoferes{
    "Nuevo Chofer", "Modificar Chofer", &TfrmSeleccion::TfrmSelChofere, &Puesto::choferes,
    "Seguro desea eliminar el chofer ", &Chofer::nombre, "Chofer eliminado correctamente"};
// The one kind that sets preparo, and the one named in the question by its matricula.
const Maestro<TfrmCamiones, Camiones> kCamiones{
    "Nuevo Camion", "Modificar Camion", &TfrmSeleccion::TfrmSelCamiones, &Puesto::camiones,
    "Seguro desea eliminar el camion ", &Camion::matricula, "Camion eliminado correctamente", &modo_del_camion};
const Maestro<TfrmTiposCamiones, TiposCamiones> kTipos{
    "Nuevo Tipo", "Modificar Tipo", &TfrmSeleccion::TfrmSelTipoCamiones, &Puesto::tiposCamiones,
    "Seguro desea eliminar el tipo: ", &TipoCamion::descripcion, "Tipo de Camion eliminado correctamente"};

using Handler = void (MenuArchivo::*)();

// An action's object name is its handler's name without "Click", so a test finds it.
QAction* agrego(QMenu* menu, const QString& texto, const char* nombre, MenuArchivo* menuArchivo, Handler handler) {
    // The menu owns the action. Using menuArchivo as the receiver ties the connection to its
    // lifetime, and the flag that triggered carries is dropped because the handlers take no
    // argument.
    QAction* accion = menu->addAction(texto);
    accion->setObjectName(QString::fromLatin1(nombre));
    QObject::connect(accion, &QAction::triggered, menuArchivo, handler);
    return accion;
}

// One row of the table in armo: the submenu's caption and object name, then an object name and a
// handler for each of its three commands. The texts are read as Latin-1, so an accented letter
// typed in a UTF-8 source would come out wrong.
struct Submenu {
    const char* titulo;
    const char* nombre;
    const char* nuevo;
    Handler alNuevo;
    const char* modificar;
    Handler alModificar;
    const char* eliminar;
    Handler alEliminar;
};

}  // namespace

// The menu becomes the QObject parent, while ventana_ is kept only as the parent for dialogs and
// messages.
MenuArchivo::MenuArchivo(Puesto& puesto, QMenu* archivo, QWidget* ventana)
    : QObject(archivo), puesto_(puesto), ventana_(ventana) {
    armo(archivo);
}

// The order of the rows is the order on screen, with the configuration command after them. A new
// kind of master data needs a row here, a descriptor above and its three handlers.
void MenuArchivo::armo(QMenu* archivo) {
    const Submenu submenus[] = {
        {"Clientes", "menuClientes", "menuNuevoClientes", &MenuArchivo::menuNuevoClientesClick,
         "menuModificarClientes", &MenuArchivo::menuModificarClientesClick, "menuEliminarClientes",
         &MenuArchivo::menuEliminarClientesClick},
        {"Transportistas", "menuTransportistas", "menuNuevoTransportista", &MenuArchivo::menuNuevoTransportistaClick,
         "menuModificarTransportista", &MenuArchivo::menuModificarTransportistaClick, "menuEliminarTransportista",
         &MenuArchivo::menuEliminarTransportistaClick},
        {"Choferes", "menuChoferes", "menuNuevoChofer", &MenuArchivo::menuNuevoChoferClick, "menuModificarChofer",
         &MenuArchivo::menuModificarChoferClick, "menuEliminarChofer", &MenuArchivo::menuEliminarChoferClick},
        {"Camiones", "menuCamiones", "menuNuevoCamion", &MenuArchivo::menuNuevoCamionClick, "menuModificarCamion",
         &MenuArchivo::menuModificarCamionClick, "menuEliminarCamion", &MenuArchivo::menuEliminarCamionClick},
        {"Tipos de Camiones", "menuTipos", "menuNuevoTipo", &MenuArchivo::menuNuevoTipoClick, "menuModificarTipo",
         &MenuArchivo::menuModificarTipoClick, "menuEliminarTipo", &MenuArchivo::menuEliminarTipoClick},
    };
    for (const Submenu& s : submenus) {
        QMenu* sub = archivo->addMenu(QString::fromLatin1(s.titulo));
        sub->setObjectName(QString::fromLatin1(s.nombre));
        agrego(sub, QStringLiteral("Nuevo"), s.nuevo, this, s.alNuevo);
        agrego(sub, QStringLiteral("Modificar"), s.modificar, this, s.alModificar);
        agrego(sub, QStringLiteral("Eliminar"), s.eliminar, this, s.alEliminar);
    }
    // agrego returns the action for this use: the configuration is the one command with a
    // shortcut.
    agrego(archivo, QStringLiteral("Configuracion"), "menuConfiguracion", this, &MenuArchivo::menuConfiguracionClick)
        ->setShortcut(Qt::Key_F4);
}

// Common end of nuevo and modifico. The lambda holds m and valor by reference, so it is valid only
// during this call. The signal goes out only when abro_edicion returns true, so lists are not
// reloaded for a dialog that changed nothing.
template <class Dialogo, class Almacen>
void MenuArchivo::edito(const Maestro<Dialogo, Almacen>& m, const QString& titulo,
                        const typename Dialogo::Valor& valor) {
    const auto preparo = [this, &m, &valor](Dialogo& d) {
        if (m.preparo) m.preparo(puesto_, d, valor);
    };
    if (abro_edicion<Dialogo>(puesto_, ventana_, titulo, valor, preparo)) emit maestrosCambiados();
}

// Starts from a default-constructed value; for vehicles that is what modo_del_camion recognises by
// its id of 0.
template <class Dialogo, class Almacen>
void MenuArchivo::nuevo(const Maestro<Dialogo, Almacen>& m) {
    edito(m, m.nuevo, typename Dialogo::Valor{});
}

// The list is loaded before the dialog runs, and the choice is read from the dialog while it still
// exists. The store's pointer is dereferenced unchecked, so the Puesto must already have that
// store.
template <class Dialogo, class Almacen>
std::optional<typename Dialogo::Valor> MenuArchivo::selecciono(const Maestro<Dialogo, Almacen>& m) {
    TfrmSeleccion seleccion(m.seleccion(puesto_), ventana_);
    seleccion.cargo_form();
    if (!zarpel::modal::corro_dialogo(seleccion)) return std::nullopt;
    return zarpel::cargo_seleccionado(*(puesto_.*m.almacen), seleccion.seleccionado());
}

// An empty optional ends the flow silently, both when the operator cancelled and when the record
// could not be loaded.
template <class Dialogo, class Almacen>
void MenuArchivo::modifico(const Maestro<Dialogo, Almacen>& m) {
    if (const auto valor = selecciono(m)) edito(m, m.modificar, *valor);
}

// Stops without a message when no record was picked or the question is declined. A carrier named
// "Sur" is asked about as "Seguro desea eliminar el transportista Sur?". The signal precedes the
// success message, so directly connected lists are already up to date when the message opens.
template <class Dialogo, class Almacen>
void MenuArchivo::elimino(const Maestro<Dialogo, Almacen>& m) {
    const auto valor = selecciono(m);
    if (!valor || !zarpel::pregunto(m.pregunta + (*valor).*m.nombre + "?")) return;
    if (!(puesto_.*m.almacen)->elimino_por_id(valor->id)) return muestro_error(kNoEliminado);
    emit maestrosCambiados();
    zarpel::informo(m.exito);
}

// Each handler passes protejo the window, the name of the operation and the flow to run. Keep new
// handlers in this form, so that the flow's work stays inside that call.
void MenuArchivo::menuNuevoClientesClick() { protejo(ventana_, "Nuevo Cliente", [this] { nuevo(kClientes); }); }
void MenuArchivo::menuModificarClientesClick() { protejo(ventana_, "Modificar Cliente", [this] { modifico(kClientes); }); }
void MenuArchivo::menuEliminarClientesClick() { protejo(ventana_, "Eliminar Cliente", [this] { elimino(kClientes); }); }
void MenuArchivo::menuNuevoTransportistaClick() { protejo(ventana_, "Nuevo Transportista", [this] { nuevo(kTransportistas); }); }
void MenuArchivo::menuModificarTransportistaClick() {
    protejo(ventana_, "Modificar Transportista", [this] { modifico(kTransportistas); });
}
void MenuArchivo::menuEliminarTransportistaClick() {
    protejo(ventana_, "Eliminar Transportista", [this] { elimino(kTransportistas); });
}
void MenuArchivo::menuNuevoChoferClick() { protejo(ventana_, "Nuevo Chofer", [this] { nuevo(kChoferes); }); }
void MenuArchivo::menuModificarChoferClick() { protejo(ventana_, "Modificar Chofer", [this] { modifico(kChoferes); }); }
void MenuArchivo::menuEliminarChoferClick() { protejo(ventana_, "Eliminar Chofer", [this] { elimino(kChoferes); }); }
void MenuArchivo::menuNuevoCamionClick() { protejo(ventana_, "Nuevo Camion", [this] { nuevo(kCamiones); }); }
void MenuArchivo::menuModificarCamionClick() { protejo(ventana_, "Modificar Camion", [this] { modifico(kCamiones); }); }
void MenuArchivo::menuEliminarCamionClick() { protejo(ventana_, "Eliminar Camion", [this] { elimino(kCamiones); }); }
void MenuArchivo::menuNuevoTipoClick() { protejo(ventana_, "Nuevo Tipo", [this] { nuevo(kTipos); }); }
void MenuArchivo::menuModificarTipoClick() { protejo(ventana_, "Modificar Tipo", [this] { modifico(kTipos); }); }
void MenuArchivo::menuEliminarTipoClick() { protejo(ventana_, "Eliminar Tipo", [this] { elimino(kTipos); }); }

// The configuration is read again before cargo_form, so the form starts from the values just read
// and not from those held since earlier. That reading stays in the Puesto even if the dialog is
// cancelled; only the signal depends on acceptance.
void MenuArchivo::menuConfiguracionClick() {
    protejo(ventana_, "Configuracion", [this] {
        TfrmConfiguracion d(puesto_, ventana_);
        puesto_.leo_configuracion();
        d.cargo_form();
        if (zarpel::modal::corro_dialogo(d)) emit configuracionCambiada();
    });
}
