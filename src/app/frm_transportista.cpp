#include "frm_transportista.h"

#include "dialogo_edicion.h"
#include "protejo.h"
#include "puesto.h"
#include "ui_frm_transportista.h"
#include "pt_transportistas.h"

TfrmTransportista::TfrmTransportista(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmTransportista>()) {
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->txtNombre, ui->txtDireccion, ui->txtTelefono}) zarpel::en_mayusculas(campo);
    enlazo(ui->c, &QPushButton::clicked, this, &TfrmTransportista::cClick, "Datos del transportista");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTransportista::~TfrmTransportista() = default;

void TfrmTransportista::cargo_form() {
    const Transportistas& t = *puesto_.transportistas;
    if (t.Id() <= 0) return;
    ui->txtNombre->setText(t.nombre);
    ui->txtDireccion->setText(t.direccion);
    ui->txtTelefono->setText(t.telefono);
}

void TfrmTransportista::cClick() {
    if (zarpel::rechazo(ui->txtNombre->text().trimmed().isEmpty(), "Falta ingresar el nombre", ui->txtNombre)) return;
    Transportistas& t = *puesto_.transportistas;
    t.nombre = ui->txtNombre->text();
    t.direccion = ui->txtDireccion->text();
    t.telefono = ui->txtTelefono->text();
    zarpel::guardo_y_cierro(*this, t, {});
}
