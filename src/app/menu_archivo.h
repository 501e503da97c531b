#pragma once
// The menu "Archivo": "Nuevo", "Modificar" and "Eliminar" of every kind of master
// data, and "Configuracion". It puts its commands into the menu it is given, lives
// as that menu's child and works on the Puesto; its dialogs open over `ventana`.
#include <QObject>
#include <optional>

class Puesto;
class QMenu;
class QWidget;
template <class Dialogo, class Almacen>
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
    template <class Dialogo, class Almacen>
    void nuevo(const Maestro<Dialogo, Almacen>& m);
    template <class Dialogo, class Almacen>
    void modifico(const Maestro<Dialogo, Almacen>& m);
    template <class Dialogo, class Almacen>
    void elimino(const Maestro<Dialogo, Almacen>& m);
    template <class Dialogo, class Almacen>
    void edito(const Maestro<Dialogo, Almacen>& m, const QString& titulo, const typename Dialogo::Valor& valor);
    // The record chosen in the kind's selection dialog; none when it was closed
    // without "Seleccionar" or the record is no longer stored.
    template <class Dialogo, class Almacen>
    std::optional<typename Dialogo::Valor> selecciono(const Maestro<Dialogo, Almacen>& m);

    Puesto& puesto_;
    QWidget* ventana_;
};
