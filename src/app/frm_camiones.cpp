#include "frm_camiones.h"

#include "abro_edicion.h"
#include "codigos.h"
#include "frm_choferes.h"
#include "frm_tipos_camiones.h"
#include "frm_transportista.h"
#include "iconos.h"
#include "matricula.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "texto.h"
#include "ui_frm_camiones.h"

#include <QDate>

using zarpel::rechazo;

TfrmCamiones::TfrmCamiones(Puesto& puesto, QWidget* parent)
    : DialogoEdicion(puesto, parent) {
    armo({ui->txtMatricula, ui->txtMarca, ui->txtModelo}, ui->OKBtn, ui->CancelBtn, "Datos del camion",
         [this] { OKBtnClick(); });
    asocio({{ui->txtMatricula, &Camion::matricula}, {ui->txtMarca, &Camion::marca}, {ui->txtModelo, &Camion::modelo}},
           {{ui->cboChoferes, &Camion::chofer}, {ui->cboTransportistas, &Camion::empresa}, {ui->cboTipo, &Camion::tipo}});
    for (QToolButton* b : {ui->btnNuevoTipo, ui->btnNuevoChofer, ui->btnNuevaEmpresa})
        b->setIcon(zarpel::icono_boton(zarpel::kBotonAgregar));
    enlazo(ui->btnNuevoTipo, &QToolButton::clicked, this, &TfrmCamiones::SpeedButton7Click, "Nuevo tipo");
    enlazo(ui->btnNuevoChofer, &QToolButton::clicked, this, &TfrmCamiones::btnNuevoChoferClick, "Nuevo chofer");
    enlazo(ui->btnNuevaEmpresa, &QToolButton::clicked, this, &TfrmCamiones::btnNuevaEmpresaClick, "Nuevo transportista");
}

TfrmCamiones::~TfrmCamiones() = default;

// Read by cargo_tipos and by the new-type dialog, so camion must be set before cargo_form runs; a
// later change would leave the other class's types in the list.
int TfrmCamiones::clase() const { return camion ? kClaseCamion : kClaseSemi; }

void TfrmCamiones::cargo_tipos() {
    zarpel::ComboPickList tipos(ui->cboTipo);
    puesto_.tiposCamiones->cargo_combo(tipos, clase());
}

void TfrmCamiones::cargo_choferes() {
    zarpel::ComboPickList choferes(ui->cboChoferes);
    puesto_.choferes->cargo_combo(choferes);
}

void TfrmCamiones::cargo_empresas() {
    zarpel::ComboPickList empresas(ui->cboTransportistas);
    puesto_.transportistas->cargo_combo(empresas);
}

void TfrmCamiones::cargo_form(const Camion& c) {
    valor_ = c;
    cargo_choferes();
    cargo_empresas();
    cargo_tipos();
    ui->txtAno->setText(QDate::currentDate().toString("yyyy"));
    if (c.id <= 0) return;
    muestro(c);
    // A truck first seen at the gate has no year: the field stays blank rather than showing 0.
    ui->txtAno->setText(c.ano > 0 ? QString::number(c.ano) : QString());
}

// Call it after cargo_form, which refills this list and would lose the preset.
void TfrmCamiones::selecciono_empresa(int id) { zarpel::selecciono_id(ui->cboTransportistas, id); }

void TfrmCamiones::bloqueo_empresa(bool tambienAgregar) {
    // Disabling stops the operator, not the code: OKBtnClick still reads the selected company, so
    // a locked preset is saved like a typed choice.
    ui->cboTransportistas->setEnabled(false);
    if (tambienAgregar) ui->btnNuevaEmpresa->setEnabled(false);
}

void TfrmCamiones::bloqueo_chofer() {
    ui->cboChoferes->setEnabled(false);
    ui->btnNuevoChofer->setEnabled(false);
}

void TfrmCamiones::bloqueo_matricula() { ui->txtMatricula->setEnabled(false); }

void TfrmCamiones::OKBtnClick() {
    Camion c = leido();
    // Kept as every other way in keeps plates, so that the gate finds the truck by it.
    c.matricula = zarpel::normalizo_matricula(c.matricula);
    // The gate finds trucks by plate: a plate may belong to one active vehicle only,
    // whether the vehicle is new or renamed (the vehicle itself does not count).
    if (rechazo(c.matricula.isEmpty(), kFaltaMatricula, ui->txtMatricula) ||
        rechazo(puesto_.camiones->existeMatricula(c.matricula, c.id), "Ya existe esa matricula", ui->txtMatricula) ||
        rechazo(c.tipo == 0, "Falta seleccionar el tipo", ui->cboTipo) ||
        rechazo(camion && c.chofer == 0, "Falta seleccionar el chofer", ui->cboChoferes) ||
        rechazo(c.empresa == 0, "Falta seleccionar la empresa", ui->cboTransportistas))
        return;
    c.ano = static_cast<int>(zarpel::leading_decimal(ui->txtAno->text()));
    guardo_y_cierro(*puesto_.camiones, c, zarpel::kDatosIngresados);
}

namespace {

// The record just added from the vehicle dialog, in its list filled again: selected
// by key rather than by text (two records may read alike) and focused.
void selecciono_nuevo(QComboBox* lista, int id) {
    zarpel::selecciono_id(lista, id);
    lista->setFocus();
}

}  // namespace

void TfrmCamiones::SpeedButton7Click() {
    const int claseDelModo = clase();
    const auto tipo = abro_edicion<TfrmTiposCamiones>(
        puesto_, this, "Nuevo Tipo", TipoCamion{}, {}, [claseDelModo](TfrmTiposCamiones& d) { d.fijo_clase(claseDelModo); });
    if (!tipo) return;
    cargo_tipos();
    selecciono_nuevo(ui->cboTipo, tipo->id);
}

void TfrmCamiones::btnNuevoChoferClick() {
    const auto chofer = abro_edicion<TfrmChoferes>(puesto_, this, "Nuevo Chofer", Chofer{});
    if (!chofer) return;
    cargo_choferes();
    selecciono_nuevo(ui->cboChoferes, chofer->id);
}

void TfrmCamiones::btnNuevaEmpresaClick() {
    const auto empresa = abro_edicion<TfrmTransportista>(puesto_, this, "Nuevo Transportista", Transportista{});
    if (!empresa) return;
    cargo_empresas();
    selecciono_nuevo(ui->cboTransportistas, empresa->id);
}
