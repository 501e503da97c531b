/*
 * Ties three text fields to a Transportista and saves it on confirmation, with the name as the one
 * field checked here.
 */
#include "frm_transportista.h"

#include "puesto.h"
#include "ui_frm_transportista.h"

TfrmTransportista::TfrmTransportista(Puesto& puesto, QWidget* parent)
    : DialogoEdicion(puesto, parent) {
    armo({ui->txtNombre, ui->txtDireccion, ui->txtTelefono}, ui->c, ui->CancelBtn, "Datos del transportista",
         [this] { cClick(); });
    asocio({{ui->txtNombre, &Transportista::nombre}, {ui->txtDireccion, &Transportista::direccion},
            {ui->txtTelefono, &Transportista::telefono}});
}

void TfrmTransportista::cClick() {
    // Trimmed before the test, so a name of blanks alone is refused too.
    if (zarpel::rechazo(ui->txtNombre->text().trimmed().isEmpty(), "Falta ingresar el nombre", ui->txtNombre)) return;
    guardo_y_cierro(*puesto_.transportistas, leido(), {});
}
