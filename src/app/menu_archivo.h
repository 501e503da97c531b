#pragma once
// The menu "Archivo": "Nuevo", "Modificar" and "Eliminar" of every kind of master
// data, and "Configuracion". It puts its commands into the menu it is given, lives
// as that menu's child and works on the Puesto; its dialogs open over `ventana`.
#include <QObject>

class Puesto;
class QMenu;
class QWidget;
struct Maestro;

class MenuArchivo : public QObject {
    Q_OBJECT
public:
    MenuArchivo(Puesto& puesto, QMenu* archivo, QWidget* ventana);

    void menuNuevoClientesClick();
    void menuModificarClientesClick();
    void menuEliminarClientesClick();
    void menuNuevoTransportistaClick();
    void menuModificarTransportistaClick();
    void menuEliminarTransportistaClick();
    void menuNuevoChoferClick();
    void menuModificarChoferClick();
    void menuEliminarChoferClick();
    void menuNuevoCamionClick();
    void menuModificarCamionClick();
    void menuEliminarCamionClick();
    void menuNuevoTipoClick();
    void menuModificarTipoClick();
    void menuEliminarTipoClick();
    void menuConfiguracionClick();

signals:
    // The configuration dialog closed with "Aceptar": the tabs it shows may have changed.
    void configuracionCambiada();
    // A master-data record was saved or deactivated: the lists that show them are old.
    void maestrosCambiados();

private:
    void armo(QMenu* archivo);
    // The one family of flows, told what kind they work on.
    void nuevo(const Maestro& m);
    void modifico(const Maestro& m);
    void elimino(const Maestro& m);
    // The selection dialog of the kind; 0 when it was closed without "Seleccionar".
    int selecciono(const Maestro& m);

    Puesto& puesto_;
    QWidget* ventana_;
};
