#include "frm_cliente.h"

#include "dialogo_edicion.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_cliente.h"
#include "pt_clientes.h"
#include "pt_tipos_documentos.h"

using zarpel::rechazo;

TfrmCliente::TfrmCliente(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmCliente>()) {
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->txtNombre, ui->txtDireccion, ui->txtDocumento}) zarpel::en_mayusculas(campo);
    enlazo(ui->OKBtn, &QPushButton::clicked, this, &TfrmCliente::OKBtnClick, "Datos del cliente");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmCliente::~TfrmCliente() = default;

void TfrmCliente::cargo_form() {
    zarpel::ComboPickList tipos(ui->cboTipoDoc);
    puesto_.tiposDeDocumentos->cargo_combo(tipos);
    const Clientes& c = *puesto_.clientes;
    if (c.Id() <= 0) return;
    ui->txtNombre->setText(c.nombre);
    ui->txtDocumento->setText(c.documento);
    ui->txtDireccion->setText(c.direccion);
    selecciono_por_id(c.tipoDoc, tipos);
}

void TfrmCliente::OKBtnClick() {
    Clientes& c = *puesto_.clientes;
    const int tipo = zarpel::doy_id(ui->cboTipoDoc);
    const QString documento = ui->txtDocumento->text();
    if (rechazo(ui->txtNombre->text().trimmed().isEmpty(), "Falta ingresar el nombre del cliente", ui->txtNombre) ||
        rechazo(tipo == 0, "Falta seleccionar el tipo de documento", ui->cboTipoDoc) ||
        rechazo(documento.trimmed().isEmpty(), "Falta ingresar el numero del documento", ui->txtDocumento) ||
        // A modified client keeps its document without being tested again.
        rechazo(c.Id() == 0 && c.existe_cliente(tipo, documento), "Ya existe un cliente con ese documento",
                ui->txtDocumento))
        return;
    c.nombre = ui->txtNombre->text();
    c.direccion = ui->txtDireccion->text();
    c.tipoDoc = tipo;
    c.documento = documento;
    zarpel::guardo_y_cierro(*this, c, zarpel::kDatosIngresados);
}
