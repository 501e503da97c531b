#include "frm_camiones.h"

#include "abro_edicion.h"
#include "dialogo_edicion.h"
#include "frm_choferes.h"
#include "frm_tipos_camiones.h"
#include "frm_transportista.h"
#include "iconos.h"
#include "matricula.h"
#include "protejo.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_tipos_camiones.h"
#include "pt_transportistas.h"
#include "puesto.h"
#include "qt_listas.h"
#include "texto.h"
#include "ui_frm_camiones.h"

#include <QDate>

using zarpel::rechazo;

TfrmCamiones::TfrmCamiones(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmCamiones>()) {
    ui->setupUi(this);
    for (QLineEdit* campo : {ui->txtMatricula, ui->txtMarca, ui->txtModelo}) zarpel::en_mayusculas(campo);
    for (QToolButton* b : {ui->btnNuevoTipo, ui->btnNuevoChofer, ui->btnNuevaEmpresa})
        b->setIcon(zarpel::icono_boton(zarpel::kBotonAgregar));
    enlazo(ui->OKBtn, &QPushButton::clicked, this, &TfrmCamiones::OKBtnClick, "Datos del camion");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    enlazo(ui->btnNuevoTipo, &QToolButton::clicked, this, &TfrmCamiones::SpeedButton7Click, "Nuevo tipo");
    enlazo(ui->btnNuevoChofer, &QToolButton::clicked, this, &TfrmCamiones::btnNuevoChoferClick, "Nuevo chofer");
    enlazo(ui->btnNuevaEmpresa, &QToolButton::clicked, this, &TfrmCamiones::btnNuevaEmpresaClick, "Nuevo transportista");
}

TfrmCamiones::~TfrmCamiones() = default;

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

void TfrmCamiones::cargo_form() {
    cargo_choferes();
    cargo_empresas();
    cargo_tipos();
    ui->txtAno->setText(QDate::currentDate().toString("yyyy"));
    const Camiones& c = *puesto_.camiones;
    if (c.Id() <= 0) return;
    zarpel::selecciono_id(ui->cboChoferes, c.chofer);
    zarpel::selecciono_id(ui->cboTransportistas, c.empresa);
    zarpel::selecciono_id(ui->cboTipo, c.tipo);
    ui->txtMatricula->setText(c.matricula);
    ui->txtMarca->setText(c.marca);
    ui->txtModelo->setText(c.modelo);
    // A truck first seen at the gate has no year: the field stays blank rather than showing 0.
    ui->txtAno->setText(c.ano > 0 ? QString::number(c.ano) : QString());
}

void TfrmCamiones::selecciono_empresa(int id) { zarpel::selecciono_id(ui->cboTransportistas, id); }

void TfrmCamiones::bloqueo_empresa(bool tambienAgregar) {
    ui->cboTransportistas->setEnabled(false);
    if (tambienAgregar) ui->btnNuevaEmpresa->setEnabled(false);
}

void TfrmCamiones::bloqueo_chofer() {
    ui->cboChoferes->setEnabled(false);
    ui->btnNuevoChofer->setEnabled(false);
}

void TfrmCamiones::bloqueo_matricula() { ui->txtMatricula->setEnabled(false); }

void TfrmCamiones::OKBtnClick() {
    Camiones& c = *puesto_.camiones;
    // Kept as every other way in keeps plates, so that the gate finds the truck by it.
    const QString matricula = zarpel::normalizo_matricula(ui->txtMatricula->text());
    const int tipo = zarpel::doy_id(ui->cboTipo);
    const int chofer = zarpel::doy_id(ui->cboChoferes);
    const int empresa = zarpel::doy_id(ui->cboTransportistas);
    // The gate finds trucks by plate: a plate may belong to one active vehicle only,
    // whether the vehicle is new or renamed (the vehicle itself does not count).
    if (rechazo(matricula.trimmed().isEmpty(), "Falta ingresar el numero de matricula", ui->txtMatricula) ||
        rechazo(c.existeMatricula(matricula, c.Id()), "Ya existe esa matricula", ui->txtMatricula) ||
        rechazo(tipo == 0, "Falta seleccionar el tipo", ui->cboTipo) ||
        rechazo(camion && chofer == 0, "Falta seleccionar el chofer", ui->cboChoferes) ||
        rechazo(empresa == 0, "Falta seleccionar la empresa", ui->cboTransportistas))
        return;
    c.matricula = matricula;
    c.tipo = tipo;
    c.chofer = chofer;
    c.marca = ui->txtMarca->text();
    c.modelo = ui->txtModelo->text();
    c.ano = static_cast<int>(zarpel::leading_decimal(ui->txtAno->text()));
    c.empresa = empresa;
    zarpel::guardo_y_cierro(*this, c, zarpel::kDatosIngresados);
}

void TfrmCamiones::SpeedButton7Click() {
    puesto_.tiposCamiones->inicializar();
    const int claseDelModo = clase();
    if (!abro_edicion<TfrmTiposCamiones>(puesto_, this, "Nuevo Tipo", {},
                                         [claseDelModo](TfrmTiposCamiones& d) { d.fijo_clase(claseDelModo); }))
        return;
    cargo_tipos();
    // Selected by key rather than by text: two records may read alike.
    zarpel::selecciono_id(ui->cboTipo, puesto_.tiposCamiones->Id());
    ui->cboTipo->setFocus();
}

void TfrmCamiones::btnNuevoChoferClick() {
    puesto_.choferes->inicializar();
    if (!abro_edicion<TfrmChoferes>(puesto_, this, "Nuevo Chofer")) return;
    cargo_choferes();
    zarpel::selecciono_id(ui->cboChoferes, puesto_.choferes->Id());
    ui->cboChoferes->setFocus();
}

void TfrmCamiones::btnNuevaEmpresaClick() {
    puesto_.transportistas->inicializar();
    if (!abro_edicion<TfrmTransportista>(puesto_, this, "Nuevo Transportista")) return;
    cargo_empresas();
    zarpel::selecciono_id(ui->cboTransportistas, puesto_.transportistas->Id());
    ui->cboTransportistas->setFocus();
}
