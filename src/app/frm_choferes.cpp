#include "frm_choferes.h"

#include "dialogo_edicion.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_choferes.h"
#include "pt_choferes.h"
#include "pt_tipos_documentos.h"

using zarpel::rechazo;

TfrmChoferes::TfrmChoferes(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmChoferes>()) {
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->txtNombre, ui->txtDireccion}) zarpel::en_mayusculas(campo);
    enlazo(ui->OKBtn, &QPushButton::clicked, this, &TfrmChoferes::OKBtnClick, "Datos del chofer");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmChoferes::~TfrmChoferes() = default;

void TfrmChoferes::cargo_form() {
    zarpel::ComboPickList tipos(ui->cboTipoDoc);
    puesto_.tiposDeDocumentos->cargo_combo(tipos);
    const Choferes& c = *puesto_.choferes;
    if (c.Id() <= 0) return;
    ui->txtNombre->setText(c.nombre);
    ui->txtDocumento->setText(c.documento);
    ui->txtDireccion->setText(c.direccion);
    ui->txtTelefono->setText(c.telefono);
    selecciono_por_id(c.tipoDoc, tipos);
}

void TfrmChoferes::OKBtnClick() {
    Choferes& c = *puesto_.choferes;
    const int tipo = zarpel::doy_id(ui->cboTipoDoc);
    const QString documento = ui->txtDocumento->text();
    if (rechazo(ui->txtNombre->text().trimmed().isEmpty(), "Es necesario ingresar el nombre", ui->txtNombre) ||
        rechazo(tipo == 0, "Falta seleccionar el tipo de Documento", ui->cboTipoDoc) ||
        rechazo(documento.trimmed().isEmpty(), "Es necesario ingresar el documento", ui->txtDocumento) ||
        // A driver is one person whatever the kind of document shown: the number alone decides.
        rechazo(c.Id() == 0 && c.existe_chofer(documento), "Ya existe un chofer con ese documento", ui->txtDocumento))
        return;
    c.nombre = ui->txtNombre->text();
    c.direccion = ui->txtDireccion->text();
    c.tipoDoc = tipo;
    c.documento = documento;
    c.telefono = ui->txtTelefono->text();
    zarpel::guardo_y_cierro(*this, c, zarpel::kDatosIngresados);
}
