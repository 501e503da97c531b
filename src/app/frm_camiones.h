#pragma once
// A vehicle: a truck or a semi-trailer (or trailer), with its type, driver,
// make, model, year and carrier. Its plate is the key the gate finds it by.
#include "dialogo_edicion.h"
#include "pt_camiones.h"

class TfrmCamiones : public zarpel::DialogoEdicion<Camion, class Ui_TfrmCamiones> {
    Q_OBJECT
public:
    explicit TfrmCamiones(Puesto& puesto, QWidget* parent = nullptr);

    // True: truck mode (truck types, a driver required); false: semi-trailer mode.
    // Set before cargo_form.
    bool camion = false;

    // Fills the drivers, carriers and the mode's vehicle types, proposes the
    // current year and, for a stored vehicle, copies it into the fields.
    void cargo_form(const Camion& camion);

    // Presets of the entry tab's buttons, after cargo_form.
    void selecciono_empresa(int id);
    // The carrier list, and with `tambienAgregar` the add-carrier button, cannot be changed.
    void bloqueo_empresa(bool tambienAgregar);
    void bloqueo_chofer();
    void bloqueo_matricula();

    void OKBtnClick();
    void SpeedButton7Click();  // a new vehicle type of the dialog's mode
    void btnNuevoChoferClick();
    void btnNuevaEmpresaClick();

private:
    int clase() const;
    void cargo_tipos();
    void cargo_choferes();
    void cargo_empresas();
};
