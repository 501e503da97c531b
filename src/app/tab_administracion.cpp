#include "tab_administracion.h"

#include "tinta.h"

#include "desplazable.h"

#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "registro_factura.h"
#include "ui_tab_administracion.h"
#include "pt_clientes.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"

#include <QShowEvent>

namespace {


}  // namespace

TabAdministracion::TabAdministracion(Puesto& puesto, QWidget* parent)
    : QWidget(parent), puesto_(puesto), ui(std::make_unique<Ui::TabAdministracion>()) {
    auto* contenido = new QWidget;
    ui->setupUi(contenido);
    zarpel::desplazable(this, contenido);
    setObjectName(QStringLiteral("tabAdministracion"));
    // Green: the invoice recorded.
    zarpel::tinta_legible(ui->lineaAdministracion, QColor(0x1a, 0x6b, 0x1a), QColor(120, 220, 120));
    int columna = 0;
    // The client, last, takes what is left: the list fits 1024 pixels without scrolling.
    for (int ancho : {120, 90, 140, 300}) ui->lisDocumentos->header()->resizeSection(columna++, ancho);
    enlazo(ui->cboNoFacturados, &QComboBox::activated, this, &TabAdministracion::cboNoFacturadosChange, "Seleccion de documento");
    const auto acepto = [this] { protejo(this, "Registro de factura", [this] { btnAceptarClick(); }); };
    connect(ui->btnAceptar, &QPushButton::clicked, this, acepto);
    connect(ui->txtFactura, &QLineEdit::returnPressed, this, acepto);
}

TabAdministracion::~TabAdministracion() = default;

void TabAdministracion::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The documents waiting change at the gate: the list is read whenever the tab is shown.
    if (!event->spontaneous())
        protejo(this, "Documentos sin factura", [this] { cargo_administracion(); });
}

void TabAdministracion::cargo_administracion() {
    zarpel::ComboPickList documentos(ui->cboNoFacturados);
    Documentos& d = *puesto_.documentos;
    d.cargo_combo_no_facturados(documentos);
    // The same number comes back every year: each document is named with its year.
    for (int i = 0; i < documentos.count(); ++i)
        if (const auto documento = d.cargo_por_id(documentos.itemId(i)))
            ui->cboNoFacturados->setItemText(i, documento->numero_y_ano());
    ui->txtFactura->clear();
    ui->lisDocumentos->clear();
    // The first document waiting is the one shown: the operator sees at once that
    // there is work, and which.
    if (documentos.count() > 0) {
        documentos.setCurrentIndex(0);
        cboNoFacturadosChange();
    }
    ui->cboNoFacturados->setFocus();
}

void TabAdministracion::cboNoFacturadosChange() {
    const int id = zarpel::doy_id(ui->cboNoFacturados);
    if (id == 0) return;
    Puesto& p = puesto_;
    ui->lisDocumentos->clear();
    const std::optional<DocumentoDua> documento = p.documentos->cargo_por_id(id);
    if (!documento) return;
    const DocumentoDua& d = *documento;
    // A broker or client that is not stored leaves its column empty.
    const QString despachante = p.despachantes->cargo_por_id(d.despachante).value_or(Despachante{}).nombre;
    const QString cliente = p.clientes->cargo_por_id(d.cliente).value_or(Cliente{}).nombre;
    new QTreeWidgetItem(ui->lisDocumentos, {d.numero, QString::number(d.ano), d.viaje, despachante, cliente});
}

void TabAdministracion::btnAceptarClick() {
    const ResultadoFactura r = registro_factura(puesto_, zarpel::doy_id(ui->cboNoFacturados), ui->txtFactura->text());
    ui->lineaAdministracion->setText(r.registrada() ? r.confirmacion : QString());
    if (!r.mensaje.isEmpty()) muestro_error(r.mensaje);
    if (r.estado == ResultadoFactura::FaltaFactura) return ui->txtFactura->setFocus();
    if (r.estado == ResultadoFactura::FaltaDocumento) return ui->cboNoFacturados->setFocus();
    // Recorded here or by another workstation: the document no longer waits.
    cargo_administracion();
}
