#pragma once
// The tab "Ingreso Zarpel": a DUA searched and downloaded, one of its planned
// exits picked, and the truck registered and reported to customs.
#include "respuesta_dna.h"
#include "voucher_form.h"

#include <QWidget>
#include <memory>

namespace Ui {
class TabIngreso;
}
class Puesto;
class QTreeWidgetItem;
class TMovimientoDua;
struct DatosIngreso;

class TabIngreso : public QWidget {
    Q_OBJECT
public:
    explicit TabIngreso(Puesto& puesto, QWidget* parent = nullptr);
    ~TabIngreso() override;

    // Fills the tab's pick lists at start (drivers, carriers, year, entry types
    // with the DUA type selected, identity-document types).
    void cargo_ingreso();
    // Shows the customs answers with their icons.
    void muestro_respuestas(const zarpel::RespuestaDna& respuesta);

    // The handlers of the operator's actions.
    void cboTipoDocChange();
    void btnBuscarClick();
    void chkSalidosClick();
    void listaClick();
    void cboClienteChange();
    void cboEmpresasChange();
    void cboCamionesChange();
    void OKBtnClick();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Puesto& puesto() const;
    void conecto();
    void conecto_botones();  // the master-data speed buttons (tab_ingreso_botones.cpp)
    // The speed buttons' handlers: each opens a master-data dialog and refreshes the tab after "Aceptar".
    void btnNuevaEmpresaClick();
    void btnModEmpresaClick();
    void btnNuevoCamionClick();
    void btnModCamionClick();
    void btnNuevoSemiClick();
    void btnModSemiClick();
    void btnNuevoChoferClick();
    void btnModChoferClick();
    void btnNuevoClienteClick();
    void btnModificarClienteClick();
    void btnNuevoContenedorClick();
    void vacio_respuestas();
    TMovimientoDua* salida_seleccionada() const;
    void busco();
    void ingreso();
    void ingreso_interno();
    bool es_dua() const;
    DatosIngreso datos_de_ingreso(int ordinal) const;
    void imprimo_voucher(int idMovimiento);

    Puesto& puesto_;
    TVoucher voucher_;
    std::unique_ptr<Ui::TabIngreso> ui;
};
