#include "tab_operacion.h"

#include "paso_operacion.h"
#include "protejo.h"
#include "ui_tab_operacion.h"
#include "codigos.h"

#include <QShowEvent>

namespace {

// A scanner that reads a code twice sends it twice within this time; an operator who
// means to record reads it again later, or presses Enter on the number shown.
constexpr qint64 kLecturaRepetidaMs = 2000;

}  // namespace

TabOperacion::TabOperacion(Puesto& puesto, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TabOperacion>()), paso_(std::make_unique<PasoOperacion>(puesto)) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("tabOperaciones"));
    // Enter in the date or the time runs the step as Enter in the number does.
    for (QLineEdit* campo : {ui->txtCodVerificacion, ui->txtFecha, ui->txthora})
        connect(campo, &QLineEdit::returnPressed, this,
                [this] { protejo("Operacion del movimiento", [this] { txtCodVerificacionKeyPress(); }); });
    connect(ui->txtCodVerificacion, &QLineEdit::textEdited, this, [this] { tecleado_ = true; });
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
    for (QLabel* l : etiquetas_del_movimiento()) l->clear();
    ui->confirmacionOperacion->clear();
    paso_->limpio();
    tecleado_ = false;
    pendienteMostrado_ = false;
    ui->txtCodVerificacion->setFocus();
}

bool TabOperacion::es_lectura_repetida(int N) const {
    return N != 0 && N == paso_->mostrado() && tecleado_ && desdeQueMostre_.isValid() &&
           desdeQueMostre_.elapsed() < kLecturaRepetidaMs;
}

void TabOperacion::digo(const QString& linea) {
    ui->confirmacionOperacion->setText(linea);
    emit estadoOperacion(linea);
}

void TabOperacion::txtCodVerificacionKeyPress() {
    const int N = numero_de_movimiento(ui->txtCodVerificacion->text());
    if (es_lectura_repetida(N)) {
        tecleado_ = false;
        digo(QStringLiteral("Lectura repetida: movimiento %1 ya mostrado").arg(codigo_movimiento(N)));
        ui->txtCodVerificacion->selectAll();
        return;
    }
    const bool registra = N != 0 && N == paso_->mostrado();
    const bool eraPendiente = registra && pendienteMostrado_;
    VistaOperacion vista;
    {
        const zarpel::BusyCursor ocupado;  // the last truck's stock posting takes a moment
        // The mask leaves "10:30:" for a time typed without its seconds: that is 10:30:00.
        QString hora = ui->txthora->text();
        while (hora.endsWith(QLatin1Char(':'))) hora.chop(1);
        vista = paso_->proceso_movimiento(N, ui->txtFecha->text(), hora);
    }
    // The show of a pending truck took it to "ING", a state the operator never saw; the
    // Enter after it says what to do instead.
    if (eraPendiente && !vista.registrado && vista.mensaje.isEmpty())
        vista.confirmacion = QStringLiteral("Movimiento %1 no transmitido a DNA: lea el numero otra vez para iniciar "
                                            "la verificacion")
                                 .arg(codigo_movimiento(N));
    tecleado_ = false;
    if (vista.mostrado && !registra) {
        desdeQueMostre_.start();
        pendienteMostrado_ = vista.operacion.startsWith(QStringLiteral("Inicio Verificacion (No transmitido"));
    } else if (!vista.mostrado) {
        pendienteMostrado_ = false;
    }
    muestro(vista);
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
    if (vista.mostrado && vista.confirmacion.isEmpty() && !vista.operacion.isEmpty())
        emit estadoOperacion(QStringLiteral("Movimiento %1: %2").arg(codigo_movimiento(vista.idMovimiento), vista.operacion));
    else if (!vista.mostrado && vista.confirmacion.isEmpty() && !vista.operacion.isEmpty())
        emit estadoOperacion(vista.operacion);
    else
        emit estadoOperacion(vista.confirmacion);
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
