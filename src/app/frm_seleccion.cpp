/*
 * One dialog serves five kinds of record, each described by a Clase that carries its texts and the
 * function that fills its list. A caller gets a Clase from one of the static makers, builds the
 * dialog with it and calls cargo_form to fill the list. Once the dialog is accepted, seleccionado
 * gives the chosen record's id.
 */
#include "frm_seleccion.h"

#include "dialogo_edicion.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_seleccion.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_tipos_camiones.h"
#include "pt_transportistas.h"

TfrmSeleccion::TfrmSeleccion(Clase clase, QWidget* parent)
    : QDialog(parent), clase_(std::move(clase)), ui(std::make_unique<Ui::TfrmSeleccion>()) {
    // From here on only clase_ may be read: the parameter was moved from in the initializer list.
    ui->setupUi(this);
    setObjectName(clase_.nombre);
    setWindowTitle(clase_.titulo);
    ui->lblLista->setText(clase_.etiqueta);
    enlazo(ui->c, &QPushButton::clicked, this, &TfrmSeleccion::cClick, clase_.titulo);
}

// Defined here, where Ui::TfrmSeleccion is a complete type, as the unique_ptr needs to delete it.
TfrmSeleccion::~TfrmSeleccion() = default;

TfrmSeleccion::Clase TfrmSeleccion::TfrmSelCliente(Puesto& p) {
    // The lambda keeps a reference to the Puesto, which must outlive the Clase and the dialog
    // holding it.
    return {"TfrmSelCliente", "Seleccionar Cliente", "Clientes: ", "No selecciono ningun cliente",
            [&p](zarpel::PickList& l) { p.clientes->cargo_combo(l, 0); }};
}

TfrmSeleccion::Clase TfrmSeleccion::TfrmSelTransportista(Puesto& p) {
    return {"TfrmSelTransportista", "Seleccionar Transportista", "Transportistas: ",
            "Es necesario seleccionar un transportista", [&p](zarpel::PickList& l) { p.transportistas->cargo_combo(l); }};
}

TfrmSeleccion::Clase TfrmSeleccion::TfrmSelChofere(Puesto& p) {
    return {"TfrmSelChofere", "Seleccionar Chofer", "Choferes: ", "Es necesario seleccionar el chofer",
            [&p](zarpel::PickList& l) { p.choferes->cargo_combo(l); }};
}

TfrmSeleccion::Clase TfrmSeleccion::TfrmSelCamiones(Puesto& p) {
    return {"TfrmSelCamiones", "Seleccionar Camion", "Camiones: ", "Es necesario seleccionar el camion",
            [&p](zarpel::PickList& l) { p.camiones->cargo_combo(l); }};
}

TfrmSeleccion::Clase TfrmSeleccion::TfrmSelTipoCamiones(Puesto& p) {
    return {"TfrmSelTipoCamiones", "Seleccionar Tipo de Camiones", "Tipos: ",
            "Es necesario seleccionar una de las opciones", [&p](zarpel::PickList& l) { p.tiposCamiones->cargo_combo(l, 0); }};
}

void TfrmSeleccion::cargo_form() {
    zarpel::ComboPickList lista(ui->cboSeleccion);
    clase_.llenado(lista);
}

int TfrmSeleccion::seleccionado() const { return zarpel::doy_id(ui->cboSeleccion); }

void TfrmSeleccion::cClick() {
    // The index is -1 with nothing selected; 0 is the first item and passes.
    if (zarpel::rechazo(ui->cboSeleccion->currentIndex() < 0, clase_.sinSeleccion, ui->cboSeleccion)) return;
    accept();
}
