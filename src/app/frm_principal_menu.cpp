// The menu "Archivo": the master-data dialogs and the configuration.
#include "frm_principal.h"
#include "menu_archivo.h"

#include <QAction>
#include <QMenu>

namespace {

using Handler = void (MenuArchivo::*)();

// An action's object name is its handler's name without "Click", so a test finds it.
QAction* agrego(QMenu* menu, const QString& texto, const char* nombre, MenuArchivo* menuArchivo, Handler handler) {
    // The menu owns the action. The handler takes no argument, so Qt drops the checked flag that
    // triggered sends, and menuArchivo as receiver ends the connection when it is destroyed.
    QAction* accion = menu->addAction(texto);
    accion->setObjectName(QString::fromLatin1(nombre));
    QObject::connect(accion, &QAction::triggered, menuArchivo, handler);
    return accion;
}

// One row of the table below: a submenu and its three commands, each an object name followed by
// its handler. Rows are filled by position and the handlers share one type, so two swapped
// handlers would still compile and "Eliminar" could run the code of "Modificar".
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

void TfrmPrincipal::armo_menu_archivo(QMenu* archivo) {
    // Created with new because the actions call it long after this function has returned.
    auto* m = new MenuArchivo(*this, archivo);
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
    // The first row, for example, gives the submenu "menuClientes", whose "Nuevo" is the action
    // menuNuevoClientes and runs menuNuevoClientesClick. The five rows make fifteen actions, in
    // the order of the table.
    for (const Submenu& s : submenus) {
        QMenu* sub = archivo->addMenu(QString::fromLatin1(s.titulo));
        sub->setObjectName(QString::fromLatin1(s.nombre));
        agrego(sub, QStringLiteral("Nuevo"), s.nuevo, m, s.alNuevo);
        agrego(sub, QStringLiteral("Modificar"), s.modificar, m, s.alModificar);
        agrego(sub, QStringLiteral("Eliminar"), s.eliminar, m, s.alEliminar);
    }
    // Added after the loop so that it stands below the submenus; agrego returns the action so the
    // shortcut can be set on it.
    agrego(archivo, QStringLiteral("Configuracion"), "menuConfiguracion", m, &MenuArchivo::menuConfiguracionClick)
        ->setShortcut(Qt::Key_F4);
}
