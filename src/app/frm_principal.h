#pragma once
// The main window: the menu "Archivo", the four tabs, and the start-up that
// opens the databases and makes the workstation's shared objects.
#include "puesto.h"
#include "voucher_form.h"

#include <QMainWindow>
#include <memory>

class QMenu;
class QTabWidget;
class TabAdministracion;
class TabIngreso;
class TabMovimientos;
class TabOperacion;

class TfrmPrincipal : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmPrincipal(const AliasBases& alias = {}, QWidget* parent = nullptr);
    ~TfrmPrincipal() override;

    // Null when the start-up could not open a database; the tabs and the menu are then disabled.
    Puesto* puesto() const { return puesto_.get(); }
    // Why the start-up stopped; empty after a good start.
    const QString& fallo_arranque() const { return fallo_; }

    // Fills the entry tab's pick lists.
    void cargo_ingreso();
    // Reloads the configuration and shows the tabs it enables.
    void aplico_configuracion();
    // Writes the operations trace log (see Puesto::salvo_log).
    void salvo_log(const QString& directorio);

    TVoucher& voucher() { return voucher_; }
    TabIngreso* ingreso() const { return tabIngreso_; }
    TabOperacion* operacion() const { return tabOperaciones_; }
    TabMovimientos* movimientosTab() const { return tabMovimientos_; }
    TabAdministracion* administracion() const { return tabAdministracion_; }

private:
    void armo_ventana();
    void armo_menu_archivo(QMenu* archivo);  // frm_principal_menu.cpp
    void arranco(const AliasBases& alias);
    void segunda_fase();
    void muestro_pestana(QWidget* pestana, const QString& titulo, bool visible);

    std::unique_ptr<Puesto> puesto_;
    QString fallo_;
    TVoucher voucher_;
    QTabWidget* paginas_ = nullptr;
    QMenu* archivo_ = nullptr;
    TabIngreso* tabIngreso_ = nullptr;
    TabOperacion* tabOperaciones_ = nullptr;
    TabMovimientos* tabMovimientos_ = nullptr;
    TabAdministracion* tabAdministracion_ = nullptr;
};
