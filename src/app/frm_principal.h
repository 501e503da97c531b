#pragma once
// The main window: the menu "Archivo", the four tabs, and the start-up that
// opens the databases and makes the workstation's shared objects. The tabs and
// the menu's commands are made once the Puesto is open, on it.
#include "puesto.h"

#include <QMainWindow>
#include <memory>

class QLabel;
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

private:
    // Fills the entry tab's pick lists.
    void cargo_ingreso();
    // Reloads the configuration and shows the tabs it enables.
    void aplico_configuracion();
    void armo_ventana();
    void ubico_en_pantalla();
    void teclas_de_pestanas();
    void arranco(const AliasBases& alias);
    void armo_pestanas(Puesto& p);
    void armo_pestanas_inactivas();
    void segunda_fase();
    // The one line that tells the outcome of the operator's last action, on any tab.
    void digo_estado(const QString& linea);
    // The tab just shown takes the keyboard in its first field.
    void enfoco_pagina(int indice);
    void pido_empresa_si_falta();

    static constexpr int kAncho = 1082;
    static constexpr int kAlto = 519;
    static constexpr int kMarcoVentana = 8;
    static constexpr int kTituloVentana = 32;

    std::unique_ptr<Puesto> puesto_;
    QString fallo_;
    QTabWidget* paginas_ = nullptr;
    QMenu* archivo_ = nullptr;
    QLabel* estado_ = nullptr;
    // Made with the Puesto: null after a failed start.
    TabIngreso* tabIngreso_ = nullptr;
    TabOperacion* tabOperaciones_ = nullptr;
    TabMovimientos* tabMovimientos_ = nullptr;
    TabAdministracion* tabAdministracion_ = nullptr;
};
