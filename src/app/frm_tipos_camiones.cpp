#include "frm_tipos_camiones.h"

#include "dialogo_edicion.h"
#include "protejo.h"
#include "puesto.h"
#include "ui_frm_tipos_camiones.h"
#include "pt_tipos_camiones.h"

TfrmTiposCamiones::TfrmTiposCamiones(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmTiposCamiones>()) {
    ui->setupUi(this);
    zarpel::en_mayusculas(ui->txtDescripcion);
    enlazo(ui->OKBtn, &QPushButton::clicked, this, &TfrmTiposCamiones::OKBtnClick, "Datos del tipo de camion");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
}

TfrmTiposCamiones::~TfrmTiposCamiones() = default;

void TfrmTiposCamiones::cargo_form() {
    const TiposCamiones& t = *puesto_.tiposCamiones;
    if (t.Id() <= 0) return;
    ui->txtDescripcion->setText(t.descripcion);
    (t.tipo == kClaseCamion ? ui->chkCamiones : ui->chkSemi)->setChecked(true);
}

void TfrmTiposCamiones::fijo_clase(int clase) {
    (clase == kClaseCamion ? ui->chkCamiones : ui->chkSemi)->setChecked(true);
    ui->grpVisualizar->setEnabled(false);
}

void TfrmTiposCamiones::OKBtnClick() {
    // Blanks count as a description here: only a field left untouched is refused.
    if (zarpel::rechazo(ui->txtDescripcion->text().isEmpty(), "Es necesario ingresar la descripcion", ui->txtDescripcion) ||
        zarpel::rechazo(!ui->chkCamiones->isChecked() && !ui->chkSemi->isChecked(),
                        "Es necesario seleccionar una de las opciones de visualizacion", nullptr))
        return;
    TiposCamiones& t = *puesto_.tiposCamiones;
    t.tipo = ui->chkCamiones->isChecked() ? kClaseCamion : kClaseSemi;
    t.descripcion = ui->txtDescripcion->text();
    zarpel::guardo_y_cierro(*this, t, zarpel::kDatosIngresados);
}
