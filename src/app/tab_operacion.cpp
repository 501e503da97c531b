#include "tab_operacion.h"

#include "desplazable.h"

#include "paso_operacion.h"
#include "protejo.h"
#include "ui_tab_operacion.h"
#include "codigos.h"

#include <QLabel>
#include <QShowEvent>

namespace {

// A scanner that reads a code twice sends it twice within this time; an operator who
// means to record reads it again later, or presses Enter on the number shown.
constexpr qint64 kLecturaRepetidaMs = 2000;

}  // namespace

TabOperacion::TabOperacion(Puesto& puesto, QWidget* parent)
    : QWidget(parent), ui(std::make_unique<Ui::TabOperacion>()), paso_(std::make_unique<PasoOperacion>(puesto)) {
    auto* contenido = new QWidget;
    ui->setupUi(contenido);
    zarpel::desplazable(this, contenido);
    setObjectName(QStringLiteral("tabOperaciones"));
    pinto_etiquetas();
    // Enter in the date or the time runs the step as Enter in the number does.
    for (QLineEdit* campo : {ui->txtCodVerificacion, ui->txtFecha, ui->txthora})
        enlazo(campo, &QLineEdit::returnPressed, this, &TabOperacion::txtCodVerificacionKeyPress, "Operacion del movimiento");
    connect(ui->txtCodVerificacion, &QLineEdit::textEdited, this, [this] { tecleado_ = true; });
}

TabOperacion::~TabOperacion() = default;

// The movement's data read as fields do, in the field colours of the desktop's palette,
// light or dark; the three lines that speak keep their meaning (red: the operation due,
// amber: customs, green: recorded) in a shade that reads on the window's background.
void TabOperacion::pinto_etiquetas() {
    for (QLabel* l : {ui->despachante, ui->verificador, ui->camion, ui->semi, ui->transportista}) {
        l->setAutoFillBackground(true);
        l->setBackgroundRole(QPalette::Base);
        l->setForegroundRole(QPalette::Text);
        l->setMargin(3);
    }
    const bool oscuro = palette().color(QPalette::Window).lightness() < 128;
    const auto tinta = [](QLabel* l, const QColor& color) {
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, color);
        l->setPalette(p);
    };
    tinta(ui->operacionMovimiento, oscuro ? QColor(255, 110, 110) : QColor(200, 0, 0));
    tinta(ui->avisoDna, oscuro ? QColor(255, 190, 90) : QColor(0xb3, 0x59, 0x00));
    tinta(ui->confirmacionOperacion, oscuro ? QColor(120, 220, 120) : QColor(0x1a, 0x6b, 0x1a));
    QFont negrita = ui->avisoDna->font();
    negrita.setBold(true);
    ui->avisoDna->setFont(negrita);
}

void TabOperacion::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The desktop switched between a light and a dark palette.
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) && !pintando_) {
        pintando_ = true;
        pinto_etiquetas();
        pintando_ = false;
    }
}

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
