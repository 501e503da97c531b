/*
 * Edits one driver's record: the constructor ties each control to a field of the record, and OK
 * reads them back, checks them and saves. The binding, reading and closing come from the base
 * class, so a new field needs its entry in the constructor's lists.
 */
#include "frm_choferes.h"

#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_choferes.h"
#include "pt_tipos_documentos.h"

using zarpel::rechazo;

TfrmChoferes::TfrmChoferes(Puesto& puesto, QWidget* parent)
    : DialogoEdicion(puesto, parent) {
    armo({ui->txtNombre, ui->txtDireccion}, ui->OKBtn, ui->CancelBtn, "Datos del chofer", [this] { OKBtnClick(); });
    asocio({{ui->txtNombre, &Chofer::nombre}, {ui->txtDireccion, &Chofer::direccion},
            {ui->txtDocumento, &Chofer::documento}, {ui->txtTelefono, &Chofer::telefono}},
           {{ui->cboTipoDoc, &Chofer::tipoDoc}});
    relleno(ui->cboTipoDoc, [this](zarpel::PickList& tipos) { puesto_.tiposDeDocumentos->cargo_combo(tipos); });
}

void TfrmChoferes::OKBtnClick() {
    const Choferes& choferes = *puesto_.choferes;
    const Chofer c = leido();
    // The checks run in field order and stop at the first that fails, leaving the dialog open with
    // nothing saved. The duplicate search applies only to a new driver, whose id is 0: one stored
    // with id 7 would otherwise be refused for holding his own document.
    if (rechazo(c.nombre.trimmed().isEmpty(), "Es necesario ingresar el nombre", ui->txtNombre) ||
        rechazo(c.tipoDoc == 0, "Falta seleccionar el tipo de Documento", ui->cboTipoDoc) ||
        rechazo(c.documento.trimmed().isEmpty(), "Es necesario ingresar el documento", ui->txtDocumento) ||
        // A driver is one person whatever the kind of document shown: the number alone decides.
        rechazo(c.id == 0 && choferes.existe_chofer(c.documento), "Ya existe un chofer con ese documento",
                ui->txtDocumento))
        return;
    guardo_y_cierro(choferes, c, zarpel::kDatosIngresados);
}
