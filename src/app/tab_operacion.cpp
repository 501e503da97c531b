#include "tab_operacion.h"

#include "paso_operacion.h"
#include "protejo.h"
#include "ui_tab_operacion.h"

#include <QShowEvent>

TabOperacion::TabOperacion(Puesto& puesto, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TabOperacion>()), paso_(std::make_unique<PasoOperacion>(puesto)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("tabOperaciones"));
    connect(ui->txtCodVerificacion, &QLineEdit::returnPressed, this,
            [this] { protejo("Operacion del movimiento", [this] { txtCodVerificacionKeyPress(); }); });
}

TabOperacion::~TabOperacion() = default;

void TabOperacion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Coming back to the tab starts afresh; a window restored by the system does not.
    if (!event->spontaneous())
        protejo("Limpieza de la operacion", [this] { limpio_operacion(); });
}

void TabOperacion::limpio_operacion() {
    ui->txtCodVerificacion->clear();
    for (QLabel* l : {ui->operacionMovimiento, ui->contenedorMovimiento, ui->verificador, ui->despachante}) l->clear();
    paso_->limpio();
    ui->txtCodVerificacion->setFocus();
}

void TabOperacion::txtCodVerificacionKeyPress() {
    const zarpel::BusyCursor ocupado;  // the last truck's stock posting takes a moment
    muestro(paso_->proceso_movimiento(numero_de_movimiento(ui->txtCodVerificacion->text()), ui->txtFecha->text(),
                                      ui->txthora->text()));
}

void TabOperacion::muestro(const VistaOperacion& vista) {
    ui->operacionMovimiento->setText(vista.operacion);
    ui->contenedorMovimiento->setText(vista.contenedores);
    ui->despachante->setText(vista.despachante);
    ui->verificador->setText(vista.verificador);
    if (!vista.fecha.isEmpty()) {
        ui->txtFecha->setText(vista.fecha);
        ui->txthora->setText(vista.hora);
    }
    if (!vista.mostrado) ui->txtCodVerificacion->clear();
    if (!vista.mensaje.isEmpty()) muestro_error(vista.mensaje);
    switch (vista.foco) {
    case CampoOperacion::Fecha: ui->txtFecha->setFocus(); break;
    case CampoOperacion::Hora: ui->txthora->setFocus(); break;
    case CampoOperacion::Movimiento:
        ui->txtCodVerificacion->setFocus();
        // The same number again records the operation shown.
        ui->txtCodVerificacion->selectAll();
        break;
    }
}
