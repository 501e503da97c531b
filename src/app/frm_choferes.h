#pragma once
// A driver: name, address, identity document and telephone.
#include "dialogo_edicion.h"
#include "pt_choferes.h"

class TfrmChoferes : public zarpel::DialogoEdicion<Chofer, class Ui_TfrmChoferes> {
    Q_OBJECT
public:
    explicit TfrmChoferes(Puesto& puesto, QWidget* parent = nullptr);
    void OKBtnClick();
};
