/*
 * Edits a vehicle type: the description goes through the field association, while the class is
 * carried by hand between its two buttons and the record's tipo.
 */
#include "frm_tipos_camiones.h"

#include "codigos.h"
#include "puesto.h"
#include "ui_frm_tipos_camiones.h"

TfrmTiposCamiones::TfrmTiposCamiones(Puesto& puesto, QWidget* parent)
    : DialogoEdicion(puesto, parent) {
    armo({ui->txtDescripcion}, ui->OKBtn, ui->CancelBtn, "Datos del tipo de camion", [this] { OKBtnClick(); });
    asocio({{ui->txtDescripcion, &TipoCamion::descripcion}});
}

void TfrmTiposCamiones::cargo_form(const TipoCamion& t) {
    valor_ = t;
    // A new type leaves the class unticked, so the operator or fijo_clase has to choose it before
    // OK passes.
    if (t.id <= 0) return;
    muestro(t);
    (t.tipo == kClaseCamion ? ui->chkCamiones : ui->chkSemi)->setChecked(true);
}

void TfrmTiposCamiones::fijo_clase(int clase) {
    (clase == kClaseCamion ? ui->chkCamiones : ui->chkSemi)->setChecked(true);
    // Disabling the group blocks the operator but keeps the tick, which OKBtnClick still reads.
    ui->grpVisualizar->setEnabled(false);
}

void TfrmTiposCamiones::OKBtnClick() {
    // Blanks count as a description here: only a field left untouched is refused.
    if (zarpel::rechazo(ui->txtDescripcion->text().isEmpty(), "Es necesario ingresar la descripcion", ui->txtDescripcion) ||
        zarpel::rechazo(!ui->chkCamiones->isChecked() && !ui->chkSemi->isChecked(),
                        "Es necesario seleccionar una de las opciones de visualizacion", nullptr))
        return;
    TipoCamion t = leido();
    // The checks above ensure one button is ticked, so not Camiones means Semi.
    t.tipo = ui->chkCamiones->isChecked() ? kClaseCamion : kClaseSemi;
    guardo_y_cierro(*puesto_.tiposCamiones, t, zarpel::kDatosIngresados);
}
