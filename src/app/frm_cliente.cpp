/*
 * Ties the client form's fields to the members of a Cliente and, on OK, runs a chain of checks
 * that must all pass before the client goes to the store to be saved.
 */
#include "frm_cliente.h"

#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_cliente.h"
#include "pt_tipos_documentos.h"

using zarpel::rechazo;

TfrmCliente::TfrmCliente(Puesto& puesto, QWidget* parent)
    : DialogoEdicion(puesto, parent) {
    armo({ui->txtNombre, ui->txtDireccion, ui->txtDocumento}, ui->OKBtn, ui->CancelBtn, "Datos del cliente",
         [this] { OKBtnClick(); });
    // The document type stands apart from the text fields because the client holds it as a number,
    // where 0 means none chosen.
    asocio({{ui->txtNombre, &Cliente::nombre}, {ui->txtDireccion, &Cliente::direccion},
            {ui->txtDocumento, &Cliente::documento}},
           {{ui->cboTipoDoc, &Cliente::tipoDoc}});
    relleno(ui->cboTipoDoc, [this](zarpel::PickList& tipos) { puesto_.tiposDeDocumentos->cargo_combo(tipos); });
}

void TfrmCliente::OKBtnClick() {
    const Clientes& clientes = *puesto_.clientes;
    const Cliente c = leido();
    // The chain stops at the first refusal, so one click gives one message, and the duplicate
    // lookup runs only with a type and a document present.
    if (rechazo(c.nombre.trimmed().isEmpty(), "Falta ingresar el nombre del cliente", ui->txtNombre) ||
        rechazo(c.tipoDoc == 0, "Falta seleccionar el tipo de documento", ui->cboTipoDoc) ||
        rechazo(c.documento.trimmed().isEmpty(), "Falta ingresar el numero del documento", ui->txtDocumento) ||
        // A modified client keeps its document without being tested again.
        rechazo(c.id == 0 && clientes.existe_cliente(c.tipoDoc, c.documento), "Ya existe un cliente con ese documento",
                ui->txtDocumento))
        return;
    guardo_y_cierro(clientes, c, zarpel::kDatosIngresados);
}
