#include "tab_operacion.h"

#include "paso_operacion.h"
#include "protejo.h"
#include "ui_tab_operacion.h"

#include <QShowEvent>

TabOperacion::TabOperacion(Puesto& puesto, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TabOperacion>()), paso_(std::make_unique<PasoOperacion>(puesto)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("tabOperaciones"));
    // Enter in the date or the time runs the step as Enter in the number does.
    for (QLineEdit* campo : {ui->txtCodVerificacion, ui->txtFecha, ui->txthora})
        enlazo(campo, &QLineEdit::returnPressed, this, &TabOperacion::txtCodVerificacionKeyPress, "Operacion del movimiento");
}

TabOperacion::~TabOperacion() = default;

void TabOperacion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the tab starts afresh; a window restored by the system does not.
    if (!event->spontaneous())
        protejo(this, "Limpieza de la operacion", [this] { limpio_operacion(); });
}

void TabOperacion::limpio_operacion() {
    ui->txtCodVerificacion->clear();
    for (QLabel* l : etiquetas_del_movimiento()) l->clear();
    ui->confirmacionOperacion->clear();
    paso_->limpio();
    ui->txtCodVerificacion->setFocus();
}

void TabOperacion::txtCodVerificacionKeyPress() {
    const zarpel::BusyCursor ocupado;  // the last truck's stock posting takes a moment
    muestro(paso_->proceso_movimiento(numero_de_movimiento(ui->txtCodVerificacion->text()), ui->txtFecha->text(),
                                      ui->txthora->text()));
}

// What the tab shows of one movement; a record step or a reset empties them.
QList<QLabel*> TabOperacion::etiquetas_del_movimiento() const {
    return {ui->operacionMovimiento, ui->avisoDna, ui->contenedorMovimiento, ui->verificador,
            ui->despachante,         ui->camion,   ui->semi,                 ui->transportista};
}

void TabOperacion::muestro(const VistaOperacion& vista) {
    ui->operacionMovimiento->setText(vista.operacion);
    ui->avisoDna->setText(vista.avisoDna);
    ui->contenedorMovimiento->setText(vista.contenedores);
    ui->despachante->setText(vista.despachante);
    ui->verificador->setText(vista.verificador);
    ui->camion->setText(vista.camion);
    ui->semi->setText(vista.semi);
    ui->transportista->setText(vista.transportista);
    // The line tells what the last Enter recorded; showing a movement starts afresh.
    ui->confirmacionOperacion->setText(vista.confirmacion);
    if (!vista.fecha.isEmpty()) {
        ui->txtFecha->setText(vista.fecha);
        ui->txthora->setText(vista.hora);
    }
    if (!vista.mostrado) ui->txtCodVerificacion->clear();
    if (!vista.mensaje.isEmpty()) muestro_error(vista.mensaje);
    // A field that takes the cursor after an error is selected, ready to be typed over.
    switch (vista.foco) {
    case CampoOperacion::Fecha:
        ui->txtFecha->setFocus();
        ui->txtFecha->selectAll();
        break;
    case CampoOperacion::Hora:
        ui->txthora->setFocus();
        ui->txthora->selectAll();
        break;
    case CampoOperacion::Movimiento:
        ui->txtCodVerificacion->setFocus();
        // The same number again records the operation shown.
        ui->txtCodVerificacion->selectAll();
        break;
    }
}
