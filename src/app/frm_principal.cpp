#include "frm_principal.h"

#include "aviso_actualizacion.h"
#include "bitacora.h"
#include "bandeja_ventana.h"
#include "menu_archivo.h"
#include "message_seam.h"
#include "registry.h"
#include "tab_administracion.h"
#include "tab_ingreso.h"
#include "tab_movimientos.h"
#include "tab_operacion.h"
#include "ui_tab_administracion.h"
#include "ui_tab_ingreso.h"
#include "ui_tab_movimientos.h"
#include "ui_tab_operacion.h"
#include "pt_configuracion.h"
#include "pt_movimientos.h"

#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QStackedWidget>
#include <QStatusBar>
#include <QSizePolicy>
#include <QTabWidget>
#include <QTimer>
#include <QAction>
#include <algorithm>

namespace {

const QString kSinPestanas = QStringLiteral(
    "Este puesto no tiene ninguna pestaña habilitada.\n"
    "Abra Archivo > Configuracion (F4) y elija las pestañas que usa.");

const QString kPaginaIngreso = QStringLiteral("Ingreso Zarpel");
const QString kPaginaOperacion = QStringLiteral("Operacion");
const QString kPaginaMovimientos = QStringLiteral("Movimientos");
const QString kPaginaAdministracion = QStringLiteral("Administracion");

const QString kSinEmpresa = QStringLiteral(
    "Este puesto todavia no tiene el RUT de la empresa ni el codigo del deposito.\n"
    "Ingreselos en Archivo > Configuracion (F4) antes del primer ingreso.");

QString mensaje_de_fallo(const QString& fallo) {
    QString texto = fallo + QStringLiteral(
                                "\n\nEl programa no puede trabajar sin sus bases de datos. Revise el origen de datos "
                                "nombrado (usuario y clave en DBUSER / DBPASS) y compruebe con \"zarpelctl check\".");
    // A workstation just installed has no data source at all: the demo is one command away.
    if (fallo.contains(QStringLiteral("no esta definido")))
        texto += QStringLiteral("\n\nPara probar el programa con un puesto de demostracion (bases SQLite propias, "
                                "certificado y servicios de prueba) ejecute en una terminal: zarpelctl demo\n"
                                "Para un deposito, siga \"Several workstations on PostgreSQL\" del README.");
    return texto;
}

QString mensaje_de_ajustes(const QString& fallo) {
    return fallo + QStringLiteral(
                       "\n\nEl programa no trabaja sin su configuracion entera. Corrija o reemplace el archivo "
                       "y compruebe con \"zarpelctl check\".");
}

// A tab's form without its handlers: what a workstation that could not start shows, disabled.
template <class Formulario>
QWidget* forma_inactiva() {
    auto* pagina = new QWidget;
    Formulario().setupUi(pagina);
    return pagina;
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(const AliasBases& alias, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(QStringLiteral("Movimientos en Zarpel"));
    armo_ventana();
    arranco(alias);
}

// The tabs and the menu's commands work on the Puesto: they go before it does.
TfrmPrincipal::~TfrmPrincipal() {
    delete takeCentralWidget();
    delete archivo_;
}

void TfrmPrincipal::armo_ventana() {
    // Alt+A opens it by its underlined letter, F10 as in most desktop programs.
    archivo_ = menuBar()->addMenu(QStringLiteral("&Archivo"));
    archivo_->setObjectName(QStringLiteral("mnuArchivo"));
    auto* f10 = new QShortcut(Qt::Key_F10, this);
    connect(f10, &QShortcut::activated, this, [this] {
        if (archivo_->isEnabled()) menuBar()->setActiveAction(archivo_->menuAction());
    });
    statusBar()->setObjectName(QStringLiteral("barraEstado"));
    // A permanent label: the menu's and the tooltips' passing texts never wipe it.
    estado_ = new QLabel;
    estado_->setObjectName(QStringLiteral("lblEstado"));
    estado_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    estado_->setMinimumWidth(0);
    estado_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    statusBar()->addPermanentWidget(estado_, 1);

    paginas_ = new QTabWidget;
    paginas_->setObjectName(QStringLiteral("paginas"));
    auto* aviso = new QLabel(kSinPestanas);
    aviso->setObjectName(QStringLiteral("lblSinPestanas"));
    aviso->setAlignment(Qt::AlignCenter);
    auto* centro = new QStackedWidget;
    centro->setObjectName(QStringLiteral("centro"));
    centro->addWidget(paginas_);
    centro->addWidget(aviso);
    setCentralWidget(centro);

    teclas_de_pestanas();
    ubico_en_pantalla();
}

// The tab bar's own Ctrl+Tab reaches it only from controls that leave the key to their
// parent, and a list keeps it: the window's keys move between the tabs from any control.
void TfrmPrincipal::teclas_de_pestanas() {
    // Past the tabs the configuration hides, round from the last to the first.
    const auto paso = [this](int delta) {
        if (!paginas_->isEnabled()) return;
        const int n = paginas_->count();
        for (int i = paginas_->currentIndex(), vueltas = 1; vueltas < n; ++vueltas) {
            i = (i + delta + n) % n;
            if (paginas_->isTabVisible(i) && paginas_->isTabEnabled(i)) return paginas_->setCurrentIndex(i);
        }
    };
    connect(new QShortcut(Qt::CTRL | Qt::Key_Tab, this), &QShortcut::activated, this, [paso] { paso(1); });
    for (const QKeyCombination atras : {Qt::CTRL | Qt::SHIFT | Qt::Key_Tab, Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab})
        connect(new QShortcut(atras, this), &QShortcut::activated, this, [paso] { paso(-1); });
}

// The designed size where the screen has room; on a smaller screen the window fits
// the area the desktop leaves free, title bar and all, so every control stays reachable.
void TfrmPrincipal::ubico_en_pantalla() {
    QSize tamano(kAncho, kAlto + menuBar()->sizeHint().height() + statusBar()->sizeHint().height());
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    if (!pantalla) return resize(tamano);
    const QRect libre = pantalla->availableGeometry();
    // The frame the window manager adds is not known before the window shows: a margin for it.
    const QSize marco(kMarcoVentana, kMarcoVentana + kTituloVentana);
    tamano = tamano.boundedTo(libre.size() - marco);
    resize(tamano);
    const QSize conMarco = tamano + marco;
    move(libre.x() + std::max(0, (libre.width() - conMarco.width()) / 2),
         libre.y() + std::max(0, (libre.height() - conMarco.height()) / 2));
}

void TfrmPrincipal::arranco(const AliasBases& alias) {
    // With its settings cut short the workstation would send to default addresses.
    fallo_ = zarpel::registry_file_fault();
    const bool ajustes_rotos = !fallo_.isEmpty();
    if (!ajustes_rotos) {
        AvisoActualizacion aviso;
        AperturaPuesto apertura = Puesto::abro(alias, aviso.avance());
        puesto_ = std::move(apertura.puesto);
        fallo_ = apertura.fallo;
    }
    if (!puesto_) {
        // Without its settings or both databases no command can work: the tabs show, disabled,
        // and so does the menu.
        armo_pestanas_inactivas();
        paginas_->setEnabled(false);
        archivo_->setEnabled(false);
        muestro_error(ajustes_rotos ? mensaje_de_ajustes(fallo_) : mensaje_de_fallo(fallo_));
        return;
    }
    armo_pestanas(*puesto_);
    segunda_fase();
}

void TfrmPrincipal::armo_pestanas(Puesto& p) {
    tabIngreso_ = new TabIngreso(p);
    tabOperaciones_ = new TabOperacion(p);
    tabMovimientos_ = new TabMovimientos(p);
    tabAdministracion_ = new TabAdministracion(p);
    paginas_->addTab(tabIngreso_, kPaginaIngreso);
    paginas_->addTab(tabOperaciones_, kPaginaOperacion);
    paginas_->addTab(tabMovimientos_, kPaginaMovimientos);
    paginas_->addTab(tabAdministracion_, kPaginaAdministracion);
    auto* menu = new MenuArchivo(p, archivo_, this);
    connect(menu, &MenuArchivo::configuracionCambiada, this, &TfrmPrincipal::aplico_configuracion);
    connect(menu, &MenuArchivo::maestrosCambiados, tabIngreso_, &TabIngreso::recargo_maestros);
    connect(tabIngreso_, &TabIngreso::estadoIngreso, this, &TfrmPrincipal::digo_estado);
    auto* bandeja = new BandejaVentana(p, statusBar(), this);
    connect(tabIngreso_, &TabIngreso::estadoIngreso, bandeja, &BandejaVentana::reviso);
    connect(tabOperaciones_, &TabOperacion::estadoOperacion, this, &TfrmPrincipal::digo_estado);
    connect(tabMovimientos_, &TabMovimientos::estadoMovimientos, this, &TfrmPrincipal::digo_estado);
    // A trip sent again from the list is the one the entry tab may still be showing the answers of.
    connect(tabMovimientos_, &TabMovimientos::viajeRetransmitido, tabIngreso_, &TabIngreso::respuestas_retransmitidas);
    connect(paginas_, &QTabWidget::currentChanged, this, &TfrmPrincipal::enfoco_pagina);
}

void TfrmPrincipal::digo_estado(const QString& linea) {
    estado_->setText(linea);
    estado_->setToolTip(linea);
    // Every tab's outcome reaches the technician's log too.
    zarpel::bitacora::accion(paginas_->tabText(paginas_->currentIndex()), linea);
}

void TfrmPrincipal::enfoco_pagina(int indice) {
    QWidget* pagina = paginas_->widget(indice);
    if (!pagina) return;
    if (pagina == tabIngreso_) return tabIngreso_->enfoco_numero();
    // The first field of the tab in its Tab order.
    for (QWidget* w = pagina->nextInFocusChain(); w && w != pagina; w = w->nextInFocusChain()) {
        if (!pagina->isAncestorOf(w)) continue;
        if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && w->isVisibleTo(pagina)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void TfrmPrincipal::armo_pestanas_inactivas() {
    paginas_->addTab(forma_inactiva<Ui::TabIngreso>(), kPaginaIngreso);
    paginas_->addTab(forma_inactiva<Ui::TabOperacion>(), kPaginaOperacion);
    paginas_->addTab(forma_inactiva<Ui::TabMovimientos>(), kPaginaMovimientos);
    paginas_->addTab(forma_inactiva<Ui::TabAdministracion>(), kPaginaAdministracion);
}

void TfrmPrincipal::segunda_fase() {
    cargo_ingreso();
    paginas_->setCurrentWidget(tabIngreso_);
    // A number typed or scanned as soon as the window opens goes into the DUA number.
    tabIngreso_->enfoco_numero();
    aplico_configuracion();
    tabMovimientos_->fechas_iniciales(QDate::currentDate().addDays(-5), QDate::currentDate());
    // Once the window shows: the question is about this window.
    QTimer::singleShot(0, this, &TfrmPrincipal::pido_empresa_si_falta);
}

// A new gate has neither the company's RUT nor the deposit's code: every DUA would read as
// bound for another deposit and no trip could be signed. F4 asks for them first.
void TfrmPrincipal::pido_empresa_si_falta() {
    const Configuracion& c = puesto_->configuracion();
    if (!c.rut.trimmed().isEmpty() && !c.codDepo.trimmed().isEmpty()) return;
    zarpel::informo(kSinEmpresa);
    if (auto* configuracion = findChild<QAction*>(QStringLiteral("menuConfiguracion"))) configuracion->trigger();
}

void TfrmPrincipal::cargo_ingreso() { tabIngreso_->cargo_ingreso(); }

void TfrmPrincipal::aplico_configuracion() {
    const Configuracion& c = puesto_->leo_configuracion();
    paginas_->setTabVisible(paginas_->indexOf(tabIngreso_), c.ingresos);
    paginas_->setTabVisible(paginas_->indexOf(tabOperaciones_), c.operaciones);
    paginas_->setTabVisible(paginas_->indexOf(tabMovimientos_), c.movimientos);
    paginas_->setTabVisible(paginas_->indexOf(tabAdministracion_), c.administracion);
    const bool alguna = c.ingresos || c.operaciones || c.movimientos || c.administracion;
    auto* centro = static_cast<QStackedWidget*>(centralWidget());
    centro->setCurrentIndex(alguna ? 0 : 1);
}
