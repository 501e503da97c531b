#pragma once
// The selection dialogs of "Modificar" and "Eliminar": one pick list and the
// button "Seleccionar". The five kinds (TfrmSelCliente, TfrmSelTransportista,
// TfrmSelChofere, TfrmSelCamiones, TfrmSelTipoCamiones) differ only in their
// texts and in what fills the list, so they are one dialog made per kind.
#include "listas.h"

#include <QDialog>
#include <functional>
#include <memory>

namespace Ui {
class TfrmSeleccion;
}
class Puesto;

class TfrmSeleccion : public QDialog {
    Q_OBJECT
public:
    using Llenado = std::function<void(zarpel::PickList&)>;

    // The kind's object name, caption, list label, the message when nothing is
    // selected, and what fills the list.
    struct Clase {
        QString nombre;
        QString titulo;
        QString etiqueta;
        QString sinSeleccion;
        Llenado llenado;
    };

    explicit TfrmSeleccion(Clase clase, QWidget* parent = nullptr);
    ~TfrmSeleccion() override;

    static Clase TfrmSelCliente(Puesto& p);
    static Clase TfrmSelTransportista(Puesto& p);
    static Clase TfrmSelChofere(Puesto& p);
    static Clase TfrmSelCamiones(Puesto& p);
    static Clase TfrmSelTipoCamiones(Puesto& p);

    // Fills the list; nothing is selected.
    void cargo_form();
    // The record id of the selected item, after the dialog closed with "Seleccionar".
    int seleccionado() const;
    void cClick();

private:
    Clase clase_;
    std::unique_ptr<Ui::TfrmSeleccion> ui;
};
