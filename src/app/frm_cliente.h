#pragma once
// A client (importer): name, address and identity document.
#include "dialogo_edicion.h"
#include "pt_clientes.h"

namespace Ui {
class TfrmCliente;
}
class Puesto;

class TfrmCliente : public zarpel::DialogoEdicion<Cliente, Ui::TfrmCliente> {
    Q_OBJECT
public:
    explicit TfrmCliente(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmCliente() override;

    // Fills the identity types and, for a stored client, copies it into the fields.
    void cargo_form(const Cliente& cliente);
    void OKBtnClick();
};
