#pragma once
// A client (importer): name, address and identity document.
#include "dialogo_edicion.h"
#include "pt_clientes.h"

class TfrmCliente : public zarpel::DialogoEdicion<Cliente, class Ui_TfrmCliente> {
    Q_OBJECT
public:
    explicit TfrmCliente(Puesto& puesto, QWidget* parent = nullptr);
    void OKBtnClick();
};
