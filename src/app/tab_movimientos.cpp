#include "tab_movimientos.h"

#include "fecha.h"
#include "frm_principal.h"
#include "movimiento_stock.h"
#include "protejo.h"
#include "qt_listas.h"
#include "ui_tab_movimientos.h"

#include <QMenu>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The numeric columns read right-aligned, like figures on paper.
constexpr int kColumnasNumericas[] = {2, 3, 4, 5};  // Numero, Año, Documento, Ordinal DNA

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

// A magnifying glass for the search button, the same on every desktop theme.
QIcon lupa() {
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(40, 40, 40), 2));
    g.drawEllipse(QRectF(2, 2, 8, 8));
    g.setPen(QPen(QColor(40, 40, 40), 3, Qt::SolidLine, Qt::RoundCap));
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

TabMovimientos::TabMovimientos(TfrmPrincipal& marco, QWidget* parent)
    : QWidget(parent), marco_(marco), ui(std::make_unique<Ui::TabMovimientos>()) {
    ui->setupUi(this);
    setObjectName(QStringLiteral("TabMovimientos"));
    ui->SpeedButton1->setIcon(lupa());
    QTreeWidget* lista = ui->listaMovimientos;
    lista->setItemDelegate(new Alineacion(lista));
    int columna = 0;
    for (int ancho : {100, 120, 80, 60, 80, 80, 60, 100, 220}) lista->header()->resizeSection(columna++, ancho);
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
    connect(imprimir, &QAction::triggered, this, [this] { protejo("Imprimir Voucher", [this] { ImprimirVoucher1Click(); }); });
    connect(stock, &QAction::triggered, this,
            [this] { protejo("Generar Movimiento de Stock", [this] { GenerarMovimientodeStock1Click(); }); });
}

void TabMovimientos::conecto() {
    connect(ui->SpeedButton1, &QToolButton::clicked, this, [this] { protejo("Busqueda de movimientos", [this] { SpeedButton1Click(); }); });
    connect(ui->listaMovimientos, &QWidget::customContextMenuRequested, this, [this](const QPoint& donde) {
        PopupMovimientos->popup(ui->listaMovimientos->viewport()->mapToGlobal(donde));
    });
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
    const zarpel::BusyCursor ocupado;
    const Llenando llenando(ui->listaMovimientos, ui->barra);
    zarpel::TreeReportList lista(ui->listaMovimientos, false);
    zarpel::BarProgress barra(ui->barra);
    // "Hasta" is a day the operator wants to see: the list's bound is the day after.
    marco_.puesto()->movimientos->listo_movimientos(lista, ui->estados->currentIndex(), desde, hasta + 1, barra);
}

int TabMovimientos::movimiento_seleccionado() const {
    const QList<QTreeWidgetItem*> filas = ui->listaMovimientos->selectedItems();
    return filas.isEmpty() ? 0 : filas.first()->data(0, Qt::UserRole).toInt();
}

void TabMovimientos::ImprimirVoucher1Click() {
    const int id = movimiento_seleccionado();
    if (id == 0) return;
    Puesto& p = *marco_.puesto();
    QString archivo;
    {
        const zarpel::BusyCursor ocupado;
        archivo = p.movimientos->imprimo_voucher(p.configuracion->dir_voucher, id);
    }
    // The voucher form removes the file afterwards, printed or not.
    if (p.configuracion->vista_previa) marco_.voucher().vista_previa(this, archivo);
    else marco_.voucher().imprimir(this, archivo);
}

void TabMovimientos::GenerarMovimientodeStock1Click() {
    const int id = movimiento_seleccionado();
    if (id == 0) return;
    Puesto& p = *marco_.puesto();
    const QString pregunta = pregunta_movimiento_stock(p, id);
    if (pregunta.isEmpty()) {
        muestro_error(QStringLiteral("El movimiento %1 o su documento ya no existen").arg(id));
        return;
    }
    if (!zarpel::pregunto(pregunta)) return;
    QString hecho;
    {
        const zarpel::BusyCursor ocupado;
        hecho = genero_movimiento_stock(p);
    }
    zarpel::informo(hecho);
}
