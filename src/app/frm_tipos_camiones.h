#pragma once
// A vehicle type: its description and whether it lists with trucks or with
// semi-trailers and trailers.
#include "dialogo_edicion.h"
#include "pt_tipos_camiones.h"

class TfrmTiposCamiones : public zarpel::DialogoEdicion<TipoCamion, class Ui_TfrmTiposCamiones> {
    Q_OBJECT
public:
    explicit TfrmTiposCamiones(Puesto& puesto, QWidget* parent = nullptr);

    // For a stored type, copies it into the fields.
    void cargo_form(const TipoCamion& tipo);
    // Ticks the class (1 "Camiones", 2 "Semi / Acoplados") and locks the choice:
    // a type added from the vehicle dialog belongs to that dialog's mode.
    void fijo_clase(int clase);
    void OKBtnClick();
};
