#pragma once
// A driver: name, address, identity document and telephone.
#include "dialogo_edicion.h"
#include "pt_choferes.h"

namespace Ui {
class TfrmChoferes;
}
class Puesto;

class TfrmChoferes : public zarpel::DialogoEdicion<Chofer, Ui::TfrmChoferes> {
    Q_OBJECT
public:
    explicit TfrmChoferes(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmChoferes() override;

    // Fills the identity types and, for a stored driver, copies it into the fields.
    void cargo_form(const Chofer& chofer);
    void OKBtnClick();
};
