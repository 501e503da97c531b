#pragma once
// The tab "Ingreso Zarpel": a DUA searched and downloaded, one of its planned
// exits picked, and the truck registered and reported to customs.
#include "documento_dua.h"
#include "respuesta_dna.h"
#include "voucher_form.h"

#include <QWidget>
#include <memory>
#include <vector>

namespace Ui {
class TabIngreso;
}
class Puesto;
class ModeloContenedores;
class ModeloRespuestas;
class ModeloSalidas;
class PanelCamara;
class TMovimientoDua;
struct DatosIngreso;
namespace zarpel::vision {
struct Lectura;
}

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
    // The DUA number takes the focus with its text selected, so a number typed or
    // scanned next replaces it whole.
    void enfoco_numero();
    // Master data changed elsewhere (the menu "Archivo"): the carriers, drivers and
    // clients are listed again, each selection kept where its record still is.
    void recargo_maestros();
    // The trip of movement `idMovimiento` went out again from the movement list: when the
    // answers shown are that movement's, the new ones take their place.
    void respuestas_retransmitidas(int idMovimiento, const zarpel::RespuestaDna& respuesta);

    // The handlers of the operator's actions.
    void cboTipoDocChange();
    void btnBuscarClick();
    void chkSalidosClick();
    void listaClick();
    void cboClienteChange();
    void cboEmpresasChange();
    void cboCamionesChange();
    void OKBtnClick();
    void btnLeerCamaraClick();

signals:
    // What came of "Ingresar", in one line for the window's status bar.
    void estadoIngreso(const QString& linea);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    Puesto& puesto() const;
    void conecto();
    void conecto_botones();  // the master-data speed buttons (tab_ingreso_botones.cpp)
    // The gate camera, when the workstation has one (tab_ingreso_camara.cpp).
    void conecto_camara();
    void propongo_camara(const std::vector<zarpel::vision::Lectura>& lecturas);
    // With no exit picked: the waiting exit the readings fit is picked; false when none is.
    bool elijo_salida_por_camara(std::vector<zarpel::vision::Lectura>& lecturas, QStringList& lineas);
    bool selecciono_salida(int ordinal);
    // Selects the plate's truck from the carrier's, or offers the plate bare; the line that says which.
    QString propongo_matricula(const QString& matricula, bool esperada);
    // Before another truck than the planned one is registered on the camera's word; false: not now.
    bool confirmo_camion_de_camara(const TMovimientoDua& prevista, DatosIngreso& datos);
    void guardo_foto_de_camara(int idMovimiento);
    void olvido_camara();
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
    // What a search shows of the document found before: nothing of it may stay.
    void vacio_documento();
    // The vehicle lists of the planned exit for the carrier selected.
    void cargo_vehiculos_de_salida(const TMovimientoDua& prevista, int empresa);
    QString placas() const;
    void recargo_vehiculos_de_empresa();
    const TMovimientoDua* salida_seleccionada() const;
    // The exit with that ordinal picked again, as a click on its row does.
    void vuelvo_a_elegir(int ordinal);
    // The exits' column of gate movements read again; the exit picked stays picked.
    void muestro_movimientos_de_salidas();
    void busco();
    void ingreso();
    void ingreso_interno();
    bool es_dua() const;
    DatosIngreso datos_de_ingreso(int ordinal) const;
    void imprimo_voucher(int idMovimiento);
    // A truck with a movement that has not ended is registered again only when the operator says so.
    bool confirmo_camion_adentro(const QString& matricula, int idDocumento, int ordinal);
    // An exit the DUA has not let out of the port ("PEN") is registered only when the operator says so.
    bool confirmo_salida_del_puerto(const TMovimientoDua& prevista);
    void conecto_teclas();

    Puesto& puesto_;
    TVoucher voucher_;
    PanelCamara* camara_ = nullptr;
    int anchoDosColumnas_ = 0;  // the narrowest the form is with its two columns side by side
    int idRespuestas_ = 0;  // the movement whose customs answers are shown; 0 for none
    ModeloSalidas* salidas_ = nullptr;            // the document's planned movements listed
    ModeloContenedores* contenedores_ = nullptr;  // the containers of the exit picked
    ModeloRespuestas* respuestas_ = nullptr;      // customs' answers to the last trip
    std::unique_ptr<Ui::TabIngreso> ui;
    DocumentoDua documento_;  // the document the last search found; key 0 when none
};
