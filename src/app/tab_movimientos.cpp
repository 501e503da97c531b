#include "tab_movimientos.h"
#include "voucher_movimiento.h"

#include "desplazable.h"

#include "csv.h"
#include "dialogos.h"
#include "dlg_respuestas_dna.h"
#include "fecha.h"
#include "movimiento_stock.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "registro_ingreso.h"
#include "transmision_dna.h"
#include "ui_tab_movimientos.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {

// The numeric columns read right-aligned, like figures on paper: Numero, Año,
// Documento, Ordinal DNA and the two turnaround times.
constexpr int kColumnasNumericas[] = {2, 3, 4, 5, 9, 10};
constexpr int kColumnaEstado = 6;
constexpr int kColumnaEnvioDna = 11;  // what the trip still owes customs; blank when nothing

// Each column as wide as its caption or its usual content, whichever is wider, so
// that all of them are in sight at 1024 pixels. The operator may change them, and
// the last one takes what is left.
constexpr int kMargenTitulo = 10;
const char* const kContenidoTipico[] = {"000000", "", "000000", "0000", "000000", "", "PEN", "SBA 1234", "", "", ""};

void anchos_iniciales(QTreeWidget* lista) {
    QHeaderView* cabecera = lista->header();
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    cabecera->setStretchLastSection(true);
    // The stretched last column never gets narrower than this.
    cabecera->setDefaultSectionSize(cabecera->fontMetrics().horizontalAdvance(lista->headerItem()->text(kColumnaEnvioDna)) +
                                    kMargenTitulo);
    for (int c = 0; c < lista->columnCount() - 1; ++c) {
        const int titulo = cabecera->fontMetrics().horizontalAdvance(lista->headerItem()->text(c));
        const int contenido = lista->fontMetrics().horizontalAdvance(QString::fromLatin1(kContenidoTipico[c]));
        cabecera->resizeSection(c, std::max(titulo, contenido) + kMargenTitulo);
    }
}

// What the row's trip owes customs after a resend, as the list would show it now.
QString envio_tras_reenvio(const ResultadoIngreso& r) {
    const bool sinRespuesta = r.enviado && !r.respuesta.leida;
    return viaje_pendiente(TIPO_DUA, r.numeroDna, sinRespuesta ? zarpel::now_tdatetime() : 0);
}

// The line under the list after a resend that went out.
QString linea_reenvio(const ResultadoIngreso& r, const QString& movimiento) {
    if (r.numeroDna > 0)
        return QStringLiteral("DNA acepto el viaje del movimiento %1 (movimiento DNA %2); queda en estado %3")
            .arg(movimiento)
            .arg(r.numeroDna)
            .arg(r.estado);
    if (!r.respuesta.leida)
        return QStringLiteral("Viaje del movimiento %1 enviado a DNA sin respuesta").arg(movimiento);
    return QStringLiteral("DNA no acepto el viaje del movimiento %1").arg(movimiento);
}

// The list as the operator sees it: the column captions, then each row.
QList<QStringList> filas_mostradas(const QTreeWidget* lista) {
    QList<QStringList> filas;
    QStringList titulos;
    for (int c = 0; c < lista->columnCount(); ++c) titulos << lista->headerItem()->text(c);
    filas << titulos;
    for (int i = 0; i < lista->topLevelItemCount(); ++i) {
        QStringList fila;
        for (int c = 0; c < lista->columnCount(); ++c) fila << lista->topLevelItem(i)->text(c);
        filas << fila;
    }
    return filas;
}

class Alineacion : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        for (int c : kColumnasNumericas)
            if (index.column() == c) option->displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
};

// A magnifying glass for the search button, drawn in the button's text colour so that
// it reads on a light and on a dark desktop alike.
QIcon lupa(const QColor& tinta) {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(tinta, 2));
    g.drawEllipse(QRectF(2, 2, 8, 8));
    g.setPen(QPen(tinta, 3, Qt::SolidLine, Qt::RoundCap));
    g.drawLine(QPointF(10, 10), QPointF(14, 14));
    return QIcon(p);
}

// While the list fills: the bar shown, the list painted once at the end, also
// when the search fails half-way.
class Llenando {
public:
    Llenando(QTreeWidget* lista, QProgressBar* barra) : lista_(lista), barra_(barra) {
        barra_->setVisible(true);
        lista_->setUpdatesEnabled(false);
    }
    ~Llenando() {
        lista_->setUpdatesEnabled(true);
        barra_->setVisible(false);
    }
    Llenando(const Llenando&) = delete;
    Llenando& operator=(const Llenando&) = delete;

private:
    QTreeWidget* lista_;
    QProgressBar* barra_;
};

}  // namespace

TabMovimientos::TabMovimientos(Puesto& puesto, QWidget* parent)
    : QWidget(parent), puesto_(puesto), ui(std::make_unique<Ui::TabMovimientos>()) {
    auto* contenido = new QWidget;
    ui->setupUi(contenido);
    zarpel::desplazable(this, contenido);
    setObjectName(QStringLiteral("TabMovimientos"));
    ui->SpeedButton1->setIcon(lupa(ui->SpeedButton1->palette().color(QPalette::ButtonText)));
    QTreeWidget* lista = ui->listaMovimientos;
    lista->setItemDelegate(new Alineacion(lista));
    anchos_iniciales(lista);
    for (int c : kColumnasNumericas) lista->headerItem()->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    armo_popup();
    conecto();
}

TabMovimientos::~TabMovimientos() = default;

void TabMovimientos::armo_popup() {
    PopupMovimientos = new QMenu(this);
    PopupMovimientos->setObjectName(QStringLiteral("PopupMovimientos"));
    QAction* imprimir = PopupMovimientos->addAction(QStringLiteral("Imprimir Voucher"));
    imprimir->setObjectName(QStringLiteral("ImprimirVoucher1"));
    PopupMovimientos->addSeparator();
    QAction* stock = PopupMovimientos->addAction(QStringLiteral("Generar Movimiento de Stock"));
    stock->setObjectName(QStringLiteral("GenerarMovimientodeStock1"));
    PopupMovimientos->addSeparator();
    RetransmitirDNA1 = PopupMovimientos->addAction(QStringLiteral("Retransmitir a DNA"));
    RetransmitirDNA1->setObjectName(QStringLiteral("RetransmitirDNA1"));
    QAction* exportar = PopupMovimientos->addAction(QStringLiteral("Exportar..."));
    exportar->setObjectName(QStringLiteral("Exportar1"));
    enlazo(imprimir, &QAction::triggered, this, &TabMovimientos::ImprimirVoucher1Click, "Imprimir Voucher");
    enlazo(stock, &QAction::triggered, this, &TabMovimientos::GenerarMovimientodeStock1Click, "Generar Movimiento de Stock");
    enlazo(RetransmitirDNA1, &QAction::triggered, this, &TabMovimientos::RetransmitirDNA1Click, "Retransmitir a DNA");
    enlazo(exportar, &QAction::triggered, this, &TabMovimientos::Exportar1Click, "Exportar movimientos");
    habilito_comandos();
}

// Only a trip customs has not accepted can be sent again, whatever the movement's state.
void TabMovimientos::habilito_comandos() {
    const QTreeWidgetItem* fila = fila_seleccionada();
    RetransmitirDNA1->setEnabled(fila && !fila->text(kColumnaEnvioDna).isEmpty());
}

void TabMovimientos::conecto() {
    const auto busco = [this] { protejo(this, "Busqueda de movimientos", [this] { SpeedButton1Click(); }); };
    connect(ui->SpeedButton1, &QToolButton::clicked, this, busco);
    // The list follows the state the operator picks.
    connect(ui->estados, &QComboBox::activated, this, busco);
    connect(ui->txtDesde, &QLineEdit::returnPressed, this, busco);
    connect(ui->txtHasta, &QLineEdit::returnPressed, this, busco);
    connect(ui->listaMovimientos, &QTreeWidget::itemSelectionChanged, this, [this] { habilito_comandos(); });
    connect(ui->listaMovimientos, &QWidget::customContextMenuRequested, this, [this](const QPoint& donde) {
        PopupMovimientos->popup(ui->listaMovimientos->viewport()->mapToGlobal(donde));
    });
}

void TabMovimientos::digo(const QString& linea) {
    ui->lineaMovimientos->setText(linea);
    emit estadoMovimientos(linea);
}

void TabMovimientos::fechas_iniciales(const QDate& desde, const QDate& hasta) {
    ui->txtDesde->setText(desde.toString("dd/MM/yyyy"));
    ui->txtHasta->setText(hasta.toString("dd/MM/yyyy"));
}

void TabMovimientos::SpeedButton1Click() {
    const TDateTime desde = zarpel::parse_short_date(ui->txtDesde->text());
    if (desde == 0) {
        muestro_error(QStringLiteral("Fecha desde incorrecta"));
        ui->txtDesde->setFocus();
        return;
    }
    const TDateTime hasta = zarpel::parse_short_date(ui->txtHasta->text());
    if (hasta == 0) {
        muestro_error(QStringLiteral("Fecha hasta incorrecta"));
        ui->txtHasta->setFocus();
        return;
    }
    if (desde > hasta) {
        muestro_error(QStringLiteral("La fecha desde es posterior a la fecha hasta"));
        ui->txtDesde->setFocus();
        ui->txtDesde->selectAll();
        return;
    }
    ui->lineaMovimientos->clear();
    const zarpel::BusyCursor ocupado;
    const Llenando llenando(ui->listaMovimientos, ui->barra);
    zarpel::TreeReportList lista(ui->listaMovimientos, false);
    zarpel::BarProgress barra(ui->barra);
    // "Hasta" is a day the operator wants to see: the list's bound is the day after.
    // "-- Todos los estados --" is every state: a finished movement is looked for too
    // (a reprint at the gate's exit), and "Finalizados" alone lists those.
    const int estado = ui->estados->currentIndex();
    const FiltroEstado filtro = estado <= 0 ? FiltroEstado::Todos : filtro_de_estado(estado);
    puesto_.movimientos->listo_movimientos(lista, filtro, desde, hasta + 1, barra);
    // The narrow last column reads whole under the pointer.
    for (int i = 0; i < ui->listaMovimientos->topLevelItemCount(); ++i) {
        QTreeWidgetItem* fila = ui->listaMovimientos->topLevelItem(i);
        fila->setToolTip(kColumnaEnvioDna, fila->text(kColumnaEnvioDna));
    }
}

QTreeWidgetItem* TabMovimientos::fila_seleccionada() const {
    const QList<QTreeWidgetItem*> filas = ui->listaMovimientos->selectedItems();
    return filas.isEmpty() ? nullptr : filas.first();
}

int TabMovimientos::movimiento_seleccionado() const {
    const QTreeWidgetItem* fila = fila_seleccionada();
    return fila ? fila->data(0, Qt::UserRole).toInt() : 0;
}

void TabMovimientos::ImprimirVoucher1Click() {
    if (const int id = movimiento_seleccionado()) imprimo_voucher(id, true);
}

// The preview or the print dialog as the configuration says, or the print dialog as
// after an entry. The voucher form removes the file afterwards, printed or not.
void TabMovimientos::imprimo_voucher(int idMovimiento, bool segunConfiguracion) {
    Puesto& p = puesto_;
    QString archivo;
    {
        const zarpel::BusyCursor ocupado;
        const VoucherGenerado voucher = ::imprimo_voucher(p.baseZarpel(), p.configuracion->dir_voucher, idMovimiento);
        if (!voucher.aviso.isEmpty()) zarpel::avisar(voucher.aviso);
        archivo = voucher.archivo;
    }
    if (segunConfiguracion && p.configuracion->vista_previa) voucher_.vista_previa(this, archivo);
    else voucher_.imprimir(this, archivo, pdf_de_voucher(idMovimiento));
}

void TabMovimientos::GenerarMovimientodeStock1Click() {
    const int id = movimiento_seleccionado();
    if (id == 0) return;
    Puesto& p = puesto_;
    const zarpel::Resultado pregunta = pregunta_movimiento_stock(p, id);
    if (pregunta.rehusado()) return muestro_error(pregunta.mensaje);
    if (!zarpel::pregunto(pregunta.pregunta)) return;
    zarpel::Resultado hecho;
    {
        const zarpel::BusyCursor ocupado;
        hecho = genero_movimiento_stock(p, id);
    }
    if (hecho.rehusado()) return muestro_error(hecho.mensaje);
    digo(hecho.confirmacion);
    zarpel::informo(hecho.confirmacion);
}

void TabMovimientos::RetransmitirDNA1Click() {
    QTreeWidgetItem* fila = fila_seleccionada();
    if (!fila) return;
    const int id = fila->data(0, Qt::UserRole).toInt();
    ResultadoIngreso resultado;
    {
        const zarpel::BusyCursor ocupado;
        resultado = envio_viaje(puesto_, id);
    }
    // A trip sent before without an answer may be registered at customs already.
    if (resultado.por_confirmar()) {
        if (!zarpel::pregunto(resultado.pregunta)) return;
        const zarpel::BusyCursor ocupado;
        resultado = envio_viaje(puesto_, id, true);
    }
    if (!resultado.mensaje.isEmpty()) muestro_error(resultado.mensaje);
    for (const QString& aviso : resultado.avisos) muestro_error(aviso);
    // The row shows the state as it is now, which may be another workstation's doing.
    if (!resultado.estado.isEmpty()) fila->setText(kColumnaEstado, resultado.estado);
    if (resultado.enviado || resultado.numeroDna > 0) fila->setText(kColumnaEnvioDna, envio_tras_reenvio(resultado));
    habilito_comandos();
    if (!resultado.enviado) {
        if (!resultado.mensaje.isEmpty()) digo(resultado.mensaje);
        return;
    }
    digo(linea_reenvio(resultado, fila->text(0)));
    emit viajeRetransmitido(id, resultado.respuesta);
    if (!respuestas_) respuestas_ = new DlgRespuestasDna(this);
    respuestas_->muestro(fila->text(0), resultado.respuesta);
    if (resultado.estado == kIngresado) imprimo_voucher(id, false);
}

QString ruta_de_exportacion(const QDate& dia) {
    // Never the program's working folder: the documents folder, made when missing, else home.
    QString carpeta = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (carpeta.isEmpty() || !QDir().mkpath(carpeta)) carpeta = QDir::homePath();
    return QDir(carpeta).filePath("movimientos_" + dia.toString("yyyyMMdd") + ".csv");
}

void TabMovimientos::Exportar1Click() {
    const QString ruta = zarpel::modal::elijo_archivo_a_guardar(this, QStringLiteral("Exportar movimientos"),
                                                                ruta_de_exportacion(QDate::currentDate()),
                                                                QStringLiteral("CSV (*.csv)"));
    if (ruta.isEmpty()) return;
    if (const QString error = zarpel::escribo_csv(ruta, filas_mostradas(ui->listaMovimientos)); !error.isEmpty()) {
        muestro_error(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, error));
        return;
    }
    const int filas = ui->listaMovimientos->topLevelItemCount();
    digo(filas == 1 ? QStringLiteral("Se exporto 1 movimiento a %1").arg(ruta)
                    : QStringLiteral("Se exportaron %1 movimientos a %2").arg(filas).arg(ruta));
}
