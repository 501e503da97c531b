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

// One kind of master data as the menu's flows see it: its texts, the selection
// dialog, the entity operations, and how its edit dialog opens on the loaded record.
struct Maestro {
    QString nuevo;      // captions of the edit dialog
    QString modificar;
    std::function<TfrmSeleccion::Clase(Puesto&)> seleccion;
    std::function<void(Puesto&)> inicializar;
    std::function<void(Puesto&, int)> cargo_por_id;
    std::function<bool(Puesto&, int)> elimino_por_id;
    std::function<QString(Puesto&)> pregunta;  // "Eliminar"'s question on the loaded record
    QString exito;                             // after a deactivation
    std::function<bool(Puesto&, QWidget*, const QString&)> edito;  // the edit dialog on the loaded record
};

namespace {

const QString kNoEliminado = QStringLiteral("No se pudo dar de baja el registro en la base de datos.");

template <class Dialogo>
bool edito_con(Puesto& p, QWidget* padre, const QString& titulo) {
    return abro_edicion<Dialogo>(p, padre, titulo);
}

// A stored vehicle opens in the mode of its type's class, so a truck's type is
// listed and its driver required; a new one opens as a truck.
bool es_camion(Puesto& p) {
    if (p.camiones->Id() == 0) return true;
    p.tiposCamiones->inicializar();
    p.tiposCamiones->cargo_por_id(p.camiones->tipo);
    return p.tiposCamiones->tipo != kClaseSemi;
}

bool edito_camion(Puesto& p, QWidget* padre, const QString& titulo) {
    const bool camion = es_camion(p);
    return abro_edicion<TfrmCamiones>(p, padre, titulo, [camion](TfrmCamiones& d) { d.camion = camion; });
}

const Maestro& clientes() {
    static const Maestro m{
        "Nuevo Cliente", "Modificar Cliente", &TfrmSeleccion::TfrmSelCliente,
        [](Puesto& p) { p.clientes->inicializar(); },
        [](Puesto& p, int id) { p.clientes->cargo_por_id(id); },
        [](Puesto& p, int id) { return p.clientes->elimino_por_id(id); },
        [](Puesto& p) { return "Seguro desea eliminar el cliente " + p.clientes->nombre + "?"; },
        "Cliente eliminado correctamente", &edito_con<TfrmCliente>};
    return m;
}

const Maestro& transportistas() {
    static const Maestro m{
        "Nuevo Transportista", "Modificar Transportista", &TfrmSeleccion::TfrmSelTransportista,
        [](Puesto& p) { p.transportistas->inicializar(); },
        [](Puesto& p, int id) { p.transportistas->cargo_por_id(id); },
        [](Puesto& p, int id) { return p.transportistas->elimino_por_id(id); },
        [](Puesto& p) { return "Seguro desea eliminar el transportista " + p.transportistas->nombre + "?"; },
        "Transportista eliminado correctamente", &edito_con<TfrmTransportista>};
    return m;
}

const Maestro& choferes() {
    static const Maestro m{
        "Nuevo Chofer", "Modificar Chofer", &TfrmSeleccion::TfrmSelChofere,
        [](Puesto& p) { p.choferes->inicializar(); },
        [](Puesto& p, int id) { p.choferes->cargo_por_id(id); },
        [](Puesto& p, int id) { return p.choferes->elimino_por_id(id); },
        [](Puesto& p) { return "Seguro desea eliminar el chofer " + p.choferes->nombre + "?"; },
        "Chofer eliminado correctamente", &edito_con<TfrmChoferes>};
    return m;
}

const Maestro& camiones() {
    static const Maestro m{
        "Nuevo Camion", "Modificar Camion", &TfrmSeleccion::TfrmSelCamiones,
        [](Puesto& p) { p.camiones->inicializar(); },
        [](Puesto& p, int id) { p.camiones->cargo_por_id(id); },
        [](Puesto& p, int id) { return p.camiones->elimino_por_id(id); },
        [](Puesto& p) { return "Seguro desea eliminar el camion " + p.camiones->matricula + "?"; },
        "Camion eliminado correctamente", &edito_camion};
    return m;
}

const Maestro& tipos() {
    static const Maestro m{
        "Nuevo Tipo", "Modificar Tipo", &TfrmSeleccion::TfrmSelTipoCamiones,
        [](Puesto& p) { p.tiposCamiones->inicializar(); },
        [](Puesto& p, int id) { p.tiposCamiones->cargo_por_id(id); },
        [](Puesto& p, int id) { return p.tiposCamiones->elimino_por_id(id); },
        [](Puesto& p) { return "Seguro desea eliminar el tipo: " + p.tiposCamiones->descripcion + "?"; },
        "Tipo de Camion eliminado correctamente", &edito_con<TfrmTiposCamiones>};
    return m;
}

using Handler = void (MenuArchivo::*)();

// An action's object name is its handler's name without "Click", so a test finds it.
QAction* agrego(QMenu* menu, const QString& texto, const char* nombre, MenuArchivo* menuArchivo, Handler handler) {
    QAction* accion = menu->addAction(texto);
    accion->setObjectName(QString::fromLatin1(nombre));
    QObject::connect(accion, &QAction::triggered, menuArchivo, handler);
    return accion;
}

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

MenuArchivo::MenuArchivo(Puesto& puesto, QMenu* archivo, QWidget* ventana)
    : QObject(archivo), puesto_(puesto), ventana_(ventana) {
    armo(archivo);
}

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
    agrego(archivo, QStringLiteral("Configuracion"), "menuConfiguracion", this, &MenuArchivo::menuConfiguracionClick)
        ->setShortcut(Qt::Key_F4);
}

void MenuArchivo::nuevo(const Maestro& m) {
    m.inicializar(puesto_);
    if (m.edito(puesto_, ventana_, m.nuevo)) emit maestrosCambiados();
}

int MenuArchivo::selecciono(const Maestro& m) {
    TfrmSeleccion seleccion(m.seleccion(puesto_), ventana_);
    seleccion.cargo_form();
    return zarpel::modal::corro_dialogo(seleccion) ? seleccion.seleccionado() : 0;
}

void MenuArchivo::modifico(const Maestro& m) {
    const int id = selecciono(m);
    if (id == 0) return;
    m.cargo_por_id(puesto_, id);
    if (m.edito(puesto_, ventana_, m.modificar)) emit maestrosCambiados();
}

void MenuArchivo::elimino(const Maestro& m) {
    const int id = selecciono(m);
    if (id == 0) return;
    m.cargo_por_id(puesto_, id);
    if (!zarpel::pregunto(m.pregunta(puesto_))) return;
    if (!m.elimino_por_id(puesto_, id)) return muestro_error(kNoEliminado);
    emit maestrosCambiados();
    zarpel::informo(m.exito);
}

void MenuArchivo::menuNuevoClientesClick() { protejo(ventana_, "Nuevo Cliente", [this] { nuevo(clientes()); }); }
void MenuArchivo::menuModificarClientesClick() { protejo(ventana_, "Modificar Cliente", [this] { modifico(clientes()); }); }
void MenuArchivo::menuEliminarClientesClick() { protejo(ventana_, "Eliminar Cliente", [this] { elimino(clientes()); }); }
void MenuArchivo::menuNuevoTransportistaClick() { protejo(ventana_, "Nuevo Transportista", [this] { nuevo(transportistas()); }); }
void MenuArchivo::menuModificarTransportistaClick() {
    protejo(ventana_, "Modificar Transportista", [this] { modifico(transportistas()); });
}
void MenuArchivo::menuEliminarTransportistaClick() {
    protejo(ventana_, "Eliminar Transportista", [this] { elimino(transportistas()); });
}
void MenuArchivo::menuNuevoChoferClick() { protejo(ventana_, "Nuevo Chofer", [this] { nuevo(choferes()); }); }
void MenuArchivo::menuModificarChoferClick() { protejo(ventana_, "Modificar Chofer", [this] { modifico(choferes()); }); }
void MenuArchivo::menuEliminarChoferClick() { protejo(ventana_, "Eliminar Chofer", [this] { elimino(choferes()); }); }
void MenuArchivo::menuNuevoCamionClick() { protejo(ventana_, "Nuevo Camion", [this] { nuevo(camiones()); }); }
void MenuArchivo::menuModificarCamionClick() { protejo(ventana_, "Modificar Camion", [this] { modifico(camiones()); }); }
void MenuArchivo::menuEliminarCamionClick() { protejo(ventana_, "Eliminar Camion", [this] { elimino(camiones()); }); }
void MenuArchivo::menuNuevoTipoClick() { protejo(ventana_, "Nuevo Tipo", [this] { nuevo(tipos()); }); }
void MenuArchivo::menuModificarTipoClick() { protejo(ventana_, "Modificar Tipo", [this] { modifico(tipos()); }); }
void MenuArchivo::menuEliminarTipoClick() { protejo(ventana_, "Eliminar Tipo", [this] { elimino(tipos()); }); }

void MenuArchivo::menuConfiguracionClick() {
    protejo(ventana_, "Configuracion", [this] {
        TfrmConfiguracion d(puesto_, ventana_);
        puesto_.configuracion->cargo();
        d.cargo_form();
        if (zarpel::modal::corro_dialogo(d)) emit configuracionCambiada();
    });
}
