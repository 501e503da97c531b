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

TfrmTransportista::~TfrmTransportista() = default;

void TfrmTransportista::cargo_form(const Transportista& t) {
    valor_ = t;
    if (t.id > 0) muestro(t);
}

void TfrmTransportista::cClick() {
    if (zarpel::rechazo(ui->txtNombre->text().trimmed().isEmpty(), "Falta ingresar el nombre", ui->txtNombre)) return;
    guardo_y_cierro(*puesto_.transportistas, leido(), {});
}
