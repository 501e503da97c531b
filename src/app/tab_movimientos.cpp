#include "tab_movimientos.h"
#include "auditoria.h"
#include "historial.h"
#include "voucher_movimiento.h"

#include "desplazable.h"
#include "aviso_lista.h"
#include "carga_movimientos.h"
#include "csv.h"
#include "dialogos.h"
#include "dlg_conciliacion.h"
#include "dlg_historial.h"
#include "dlg_numero_dna.h"
#include "dlg_reenvio_dna.h"
#include "dlg_respuestas_dna.h"
#include "fecha.h"
#include "codigos.h"
#include "db_conn.h"
#include "modelo_movimientos.h"
#include "movimiento_stock.h"
#include "protejo.h"
#include "puesto.h"
#include "registro_ingreso.h"
#include "transmision_dna.h"
#include "ui_tab_movimientos.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"

#include <QDir>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QProgressBar>
#include <QShortcut>
#include <QStandardPaths>
#include <QTreeView>
#include <algorithm>

namespace {

// Each column as wide as its caption or its usual content, whichever is wider, so
// that all of them are in sight at 1024 pixels. The operator may change them, and
// the last one takes what is left.
constexpr int kMargenTitulo = 10;
const char* const kContenidoTipico[] = {"000000", "", "000000", "0000", "000000", "", "PEN", "SBA 1234", "", "", ""};

QString titulo(const QTreeView* lista, int columna) {
    return lista->model()->headerData(columna, Qt::Horizontal).toString();
}

void anchos_iniciales(QTreeView* lista) {
    QHeaderView* cabecera = lista->header();
    cabecera->setSectionResizeMode(QHeaderView::Interactive);
    cabecera->setStretchLastSection(true);
    // The stretched last column never gets narrower than this.
    cabecera->setDefaultSectionSize(cabecera->fontMetrics().horizontalAdvance(titulo(lista, kColEnvioDna)) +
                                    kMargenTitulo);
    for (int c = 0; c < kColumnasMovimiento - 1; ++c) {
        const int titulo = cabecera->fontMetrics().horizontalAdvance(::titulo(lista, c));
        const int contenido = lista->fontMetrics().horizontalAdvance(QString::fromLatin1(kContenidoTipico[c]));
        cabecera->resizeSection(c, std::max(titulo, contenido) + kMargenTitulo);
    }
}

// What the row's trip owes customs after a resend, as the list will show it now.
void envio_tras_reenvio(FilaMovimiento& f, const ResultadoIngreso& r) {
    const bool sinRespuesta = r.enviado && !r.respuesta.leida;
    f.debeViaje = r.numeroDna <= 0;
    f.envioDna = sinRespuesta ? zarpel::now_tdatetime() : 0;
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

}  // namespace

TabMovimientos::TabMovimientos(Puesto& puesto, QWidget* parent)
    : QWidget(parent), puesto_(puesto), ui(std::make_unique<Ui::TabMovimientos>()) {
    auto* contenido = new QWidget;
    ui->setupUi(contenido);
    zarpel::desplazable(this, contenido);
    setObjectName(QStringLiteral("TabMovimientos"));
    ui->SpeedButton1->setIcon(lupa(ui->SpeedButton1->palette().color(QPalette::ButtonText)));
    modelo_ = new ModeloMovimientos(this);
    ui->listaMovimientos->setModel(modelo_);
    aviso_ = new AvisoLista(*ui->listaMovimientos, QStringLiteral("Buscando movimientos"));
    anchos_iniciales(ui->listaMovimientos);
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
    RegistrarNumeroDNA1 = PopupMovimientos->addAction(QStringLiteral("Registrar numero DNA..."));
    RegistrarNumeroDNA1->setObjectName(QStringLiteral("RegistrarNumeroDNA1"));
    QAction* conciliacion = PopupMovimientos->addAction(QStringLiteral("Conciliacion con DNA..."));
    conciliacion->setObjectName(QStringLiteral("ConciliacionDNA1"));
    QAction* historial = PopupMovimientos->addAction(QStringLiteral("Historial"));
    historial->setObjectName(QStringLiteral("Historial1"));
    QAction* foto = PopupMovimientos->addAction(QStringLiteral("Ver foto de la camara"));
    foto->setObjectName(QStringLiteral("VerFoto1"));
    QAction* exportar = PopupMovimientos->addAction(QStringLiteral("Exportar..."));
    exportar->setObjectName(QStringLiteral("Exportar1"));
    enlazo(imprimir, &QAction::triggered, this, &TabMovimientos::ImprimirVoucher1Click, "Imprimir Voucher");
    enlazo(stock, &QAction::triggered, this, &TabMovimientos::GenerarMovimientodeStock1Click, "Generar Movimiento de Stock");
    enlazo(RetransmitirDNA1, &QAction::triggered, this, &TabMovimientos::RetransmitirDNA1Click, "Retransmitir a DNA");
    enlazo(exportar, &QAction::triggered, this, &TabMovimientos::Exportar1Click, "Exportar movimientos");
    enlazo(historial, &QAction::triggered, this, &TabMovimientos::Historial1Click, "Historial");
    enlazo(RegistrarNumeroDNA1, &QAction::triggered, this, &TabMovimientos::RegistrarNumeroDNA1Click,
           "Registrar numero DNA");
    enlazo(conciliacion, &QAction::triggered, this, &TabMovimientos::ConciliacionDNA1Click, "Conciliacion con DNA");
    enlazo(foto, &QAction::triggered, this, &TabMovimientos::VerFoto1Click, "Ver foto de la camara");
    habilito_comandos();
}

// Only a trip customs has not accepted can be sent again, whatever the movement's state.
void TabMovimientos::habilito_comandos() {
    const int fila = fila_seleccionada();
    RetransmitirDNA1->setEnabled(fila >= 0 && modelo_->fila(fila).debeViaje);
    RegistrarNumeroDNA1->setEnabled(RetransmitirDNA1->isEnabled());
}

void TabMovimientos::conecto() {
    const auto busco = [this] { protejo(this, "Busqueda de movimientos", [this] { SpeedButton1Click(); }); };
    connect(ui->SpeedButton1, &QToolButton::clicked, this, busco);
    // The list follows the state the operator picks.
    connect(ui->estados, &QComboBox::activated, this, busco);
    // A closed pick list hands Enter on to the tab; here it searches, as in the dates.
    for (const Qt::Key enter : {Qt::Key_Return, Qt::Key_Enter})
        connect(new QShortcut(enter, ui->estados, nullptr, nullptr, Qt::WidgetShortcut), &QShortcut::activated, this, busco);
    connect(ui->txtDesde, &QLineEdit::returnPressed, this, busco);
    connect(ui->txtHasta, &QLineEdit::returnPressed, this, busco);
    connect(ui->listaMovimientos->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { habilito_comandos(); });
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
    ui->barra->setRange(0, 100);
    ui->barra->setValue(0);
    ui->barra->setVisible(true);
    // "Hasta" is a day the operator wants to see: the list's bound is the day after.
    // "-- Todos los estados --" is every state: a finished movement is looked for too
    // (a reprint at the gate's exit), and "Finalizados" alone lists those.
    const int estado = ui->estados->currentIndex();
    carga().busco(PedidoLista{estado <= 0 ? FiltroEstado::Todos : filtro_de_estado(estado), desde, hasta + 1});
    aviso_->empiezo();
    habilito_comandos();
}

bool TabMovimientos::buscando() const { return carga_ && carga_->cargando(); }

// The reading opens the gate's data source again, on its own thread, at the first search.
CargaMovimientos& TabMovimientos::carga() {
    if (!carga_) {
        const zarpel::odbc::Connection* gate = puesto_.baseZarpel().odbc();
        if (!gate) throw std::runtime_error("La base zarpel no es un origen de datos ODBC");
        carga_ = new CargaMovimientos(*gate, *modelo_, this);
        connect(carga_, &CargaMovimientos::avance, this, [this](int hechas, int total) {
            // A progress bar repaints itself at once on every new value; painted with
            // the rest of the window instead, it never holds the rows back.
            ui->barra->setUpdatesEnabled(false);
            ui->barra->setValue(total > 0 ? std::min(100, static_cast<int>(qint64(hechas) * 100 / total)) : 100);
            ui->barra->setUpdatesEnabled(true);
        });
        connect(carga_, &CargaMovimientos::terminada, this, [this](std::exception_ptr fallo) {
            aviso_->termino();
            ui->barra->setValue(0);
            ui->barra->setVisible(false);
            habilito_comandos();
            if (fallo) return protejo(this, "Busqueda de movimientos", [&] { std::rethrow_exception(fallo); });
            // The window's status line says what the search found, not what another tab did before.
            const int filas = modelo_->rowCount();
            digo(filas == 1 ? QStringLiteral("1 movimiento listado")
                 : filas == 0 ? QStringLiteral("Ningun movimiento listado")
                              : QStringLiteral("%1 movimientos listados").arg(filas));
        });
    }
    return *carga_;
}

int TabMovimientos::fila_seleccionada() const {
    const QModelIndexList filas = ui->listaMovimientos->selectionModel()->selectedRows();
    return filas.isEmpty() ? -1 : filas.first().row();
}

int TabMovimientos::movimiento_seleccionado() const {
    const int fila = fila_seleccionada();
    return fila >= 0 ? modelo_->fila(fila).id : 0;
}

// Who did what and when with the movement, as the audit trail keeps it.
void TabMovimientos::Historial1Click() {
    const int id = movimiento_seleccionado();
    if (!id) return;
    const HistorialMovimiento historial = leo_historial(*puesto_.baseZarpel().odbc(), id);
    if (historial.lineas.isEmpty()) {
        zarpel::informo("El movimiento " + codigo_movimiento(id) + " no tiene historial en la auditoria");
        return;
    }
    std::function<void()> verFoto;
    if (historial.conFoto) verFoto = [this, id] { protejo(this, "Ver foto de la camara", [this, id] { muestro_foto(id); }); };
    DlgHistorial dialogo(codigo_movimiento(id), historial.lineas, verFoto, this);
    zarpel::modal::corro_dialogo(dialogo);
}

void TabMovimientos::ImprimirVoucher1Click() {
    const int id = movimiento_seleccionado();
    if (!id) return;
    // A reprint changes nothing stored, yet the auditor sees who printed which voucher again.
    if (Auditoria* auditoria = puesto_.baseZarpel().auditoria())
        auditoria->registro(QStringLiteral("reimpresion"), QStringLiteral("movimientos"), QString::number(id));
    imprimo_voucher(id, true);
}

// The preview or the print dialog as the configuration says, or the print dialog as
// after an entry. The voucher form removes the file afterwards, printed or not.
void TabMovimientos::imprimo_voucher(int idMovimiento, bool segunConfiguracion) {
    Puesto& p = puesto_;
    QString archivo;
    {
        const zarpel::BusyCursor ocupado;
        const VoucherGenerado voucher = ::imprimo_voucher(p.baseZarpel(), p.configuracion().dir_voucher, idMovimiento);
        if (!voucher.aviso.isEmpty()) zarpel::avisar(voucher.aviso);
        archivo = voucher.archivo;
    }
    if (segunConfiguracion && p.configuracion().vista_previa) voucher_.vista_previa(this, archivo);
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
    const int id = movimiento_seleccionado();
    if (id == 0) return;
    ResultadoIngreso resultado;
    {
        const zarpel::BusyCursor ocupado;
        resultado = envio_viaje(puesto_, id);
    }
    // A trip sent before without an answer may be registered at customs already: the
    // operator may send it again, or record the number read on the authority's site.
    if (resultado.por_confirmar()) {
        const DecisionReenvio decision = pregunto_reenvio(resultado.pregunta, this);
        if (decision == DecisionReenvio::Cancelar) return;
        if (decision == DecisionReenvio::RegistrarNumero) return RegistrarNumeroDNA1Click();
        const zarpel::BusyCursor ocupado;
        resultado = envio_viaje(puesto_, id, true);
    }
    if (!resultado.mensaje.isEmpty()) muestro_error(resultado.mensaje);
    for (const QString& aviso : resultado.avisos) muestro_error(aviso);
    // The row shows the state as it is now, which may be another workstation's doing.
    if (const int fila = modelo_->busco(id); fila >= 0) {
        modelo_->cambio(fila, [&](FilaMovimiento& f) {
            if (!resultado.estado.isEmpty()) f.estado = resultado.estado;
            if (resultado.enviado || resultado.enEspera || resultado.numeroDna > 0) envio_tras_reenvio(f, resultado);
        });
    }
    habilito_comandos();
    if (!resultado.enviado) {
        if (!resultado.mensaje.isEmpty()) digo(resultado.mensaje);
        return;
    }
    const QString movimiento = codigo_movimiento(id);
    digo(linea_reenvio(resultado, movimiento));
    emit viajeRetransmitido(id, resultado.respuesta);
    if (!respuestas_) respuestas_ = new DlgRespuestasDna(this);
    respuestas_->muestro(movimiento, resultado.respuesta);
    if (resultado.estado == kIngresado) imprimo_voucher(id, false);
}

void TabMovimientos::RegistrarNumeroDNA1Click() {
    const int id = movimiento_seleccionado();
    if (id == 0) return;
    const std::optional<ResultadoNumeroDna> r = pido_numero_dna(puesto_, id, this);
    if (!r) return;
    if (const int fila = modelo_->busco(id); fila >= 0) {
        modelo_->cambio(fila, [&](FilaMovimiento& f) {
            if (!r->estado.isEmpty()) f.estado = r->estado;
            if (r->registrado) f.debeViaje = false;
        });
    }
    ui->lineaMovimientos->setText(r->mensaje);
    habilito_comandos();
}

void TabMovimientos::ConciliacionDNA1Click() {
    muestro_conciliacion(puesto_, zarpel::parse_short_date(ui->txtDesde->text()),
                         zarpel::parse_short_date(ui->txtHasta->text()), this);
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
    if (const QString error = zarpel::escribo_csv(ruta, modelo_->filas_mostradas()); !error.isEmpty()) {
        muestro_error(QStringLiteral("No se pudo escribir %1: %2").arg(ruta, error));
        return;
    }
    const int filas = modelo_->rowCount();
    digo(filas == 1 ? QStringLiteral("Se exporto 1 movimiento a %1").arg(ruta)
                    : QStringLiteral("Se exportaron %1 movimientos a %2").arg(filas).arg(ruta));
}
