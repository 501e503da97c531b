#include "frm_configuracion.h"

#include "dialogo_edicion.h"
#include "message_seam.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "settings.h"
#include "ui_frm_configuracion.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"
#include "x509_certificate.h"

using zarpel::rechazo;

TfrmConfiguracion::TfrmConfiguracion(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmConfiguracion>()) {
    ui->setupUi(this);
    enlazo(ui->BitBtn1, &QPushButton::clicked, this, &TfrmConfiguracion::BitBtn1Click, "Configuracion");
    connect(ui->BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    FormCreate();
}

TfrmConfiguracion::~TfrmConfiguracion() = default;

void TfrmConfiguracion::FormCreate() {
    zarpel::ComboPickList certificados(ui->certificados);
    puesto_.certificado->cargo_combo_certificados(certificados, true, true);
}

void TfrmConfiguracion::cargo_form() {
    const Configuracion& c = puesto_.configuracion();
    zarpel::selecciono_texto(ui->certificados, leo_registro_texto("CERT" + c.rut));
    ui->txtRUT->setText(c.rut);
    ui->txtCodDepo->setText(c.codDepo);
    ui->ingresos->setChecked(c.ingresos);
    ui->operaciones->setChecked(c.operaciones);
    ui->movimientos->setChecked(c.movimientos);
    ui->administracion->setChecked(c.administracion);
    ui->directorio_voucher->setText(c.dir_voucher);
    ui->vista_previa->setChecked(c.vista_previa);
}

void TfrmConfiguracion::BitBtn1Click() {
    // The RUT names the company in every trip and its certificate setting; with an
    // empty deposit code every DUA would read as assigned to another deposit.
    const QString rut = ui->txtRUT->text().trimmed();
    const QString codDepo = ui->txtCodDepo->text().trimmed();
    if (rechazo(rut.isEmpty(), QStringLiteral("Falta ingresar el RUT de la empresa"), ui->txtRUT) ||
        rechazo(codDepo.isEmpty(), QStringLiteral("Falta ingresar el codigo del deposito"), ui->txtCodDepo))
        return;
    Configuracion c = puesto_.configuracion();
    c.rut = rut;
    c.codDepo = codDepo;
    c.ingresos = ui->ingresos->isChecked();
    c.operaciones = ui->operaciones->isChecked();
    c.movimientos = ui->movimientos->isChecked();
    c.administracion = ui->administracion->isChecked();
    c.dir_voucher = ui->directorio_voucher->text();
    c.vista_previa = ui->vista_previa->isChecked();
    if (const QString motivo = Configuraciones::texto_rehusado(c); rechazo(!motivo.isEmpty(), motivo, nullptr)) return;
    const ConfiguracionGuardada guardada = puesto_.configuraciones->salvo(c);
    // The settings are written whatever the shared row gave: the workstation works with what was typed.
    puesto_.uso_configuracion(c);
    // The certificate is a setting of this workstation: it is kept even when the
    // shared row could not be written, as the tab and voucher settings are.
    const zarpel::RegistryWrite certificado = salvo_registro("CERT" + rut, ui->certificados->currentText());
    const QString ajustes = guardada.ajustes.isEmpty() ? certificado.fault : guardada.ajustes;
    if (!ajustes.isEmpty())
        return muestro_error(QStringLiteral("No se guardaron los ajustes de este puesto: %1").arg(ajustes));
    zarpel::cierro_si_salvo(*this, guardada.fila, {});
}
