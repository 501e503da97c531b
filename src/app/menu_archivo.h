#pragma once
// The handlers of the menu "Archivo": "Nuevo", "Modificar" and "Eliminar" of
// every kind of master data, and "Configuracion". It lives as a child of the
// menu and works on the frame's Puesto.
#include <QObject>

class TfrmPrincipal;
struct Maestro;

class MenuArchivo : public QObject {
    Q_OBJECT
public:
    MenuArchivo(TfrmPrincipal& marco, QObject* parent);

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

private:
    // The one family of flows, told what kind they work on.
    void nuevo(const Maestro& m);
    void modifico(const Maestro& m);
    void elimino(const Maestro& m);
    // The selection dialog of the kind; 0 when it was closed without "Seleccionar".
    int selecciono(const Maestro& m);

    TfrmPrincipal& marco_;
};
