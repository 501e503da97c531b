#include "frm_principal.h"

#include "tab_administracion.h"
#include "tab_ingreso.h"
#include "tab_movimientos.h"
#include "tab_operacion.h"
#include "message_seam.h"

#include <QDate>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>

namespace {

const QString kSinPestanas = QStringLiteral(
    "Este puesto no tiene ninguna pestaña habilitada.\n"
    "Abra Archivo > Configuracion (F4) y elija las pestañas que usa.");

QString mensaje_de_fallo(const QString& fallo) {
    return fallo + QStringLiteral(
                       "\n\nEl programa no puede trabajar sin sus bases de datos. Revise el origen de datos "
                       "nombrado (usuario y clave en DBUSER / DBPASS) y compruebe con \"zarpelctl check\".");
}

}  // namespace

TfrmPrincipal::TfrmPrincipal(const AliasBases& alias, QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("TfrmPrincipal"));
    setWindowTitle(QStringLiteral("Movimientos en Zarpel"));
    armo_ventana();
    arranco(alias);
}

TfrmPrincipal::~TfrmPrincipal() = default;

void TfrmPrincipal::armo_ventana() {
    archivo_ = menuBar()->addMenu(QStringLiteral("Archivo"));
    archivo_->setObjectName(QStringLiteral("mnuArchivo"));
    armo_menu_archivo(archivo_);

    paginas_ = new QTabWidget;
    paginas_->setObjectName(QStringLiteral("paginas"));
    tabIngreso_ = new TabIngreso(*this);
    tabOperaciones_ = new TabOperacion(*this);
    tabMovimientos_ = new TabMovimientos(*this);
    tabAdministracion_ = new TabAdministracion(*this);
    paginas_->addTab(tabIngreso_, QStringLiteral("Ingreso Zarpel"));
    paginas_->addTab(tabOperaciones_, QStringLiteral("Operacion"));
    paginas_->addTab(tabMovimientos_, QStringLiteral("Movimientos"));
    paginas_->addTab(tabAdministracion_, QStringLiteral("Administracion"));

    auto* aviso = new QLabel(kSinPestanas);
    aviso->setObjectName(QStringLiteral("lblSinPestanas"));
    aviso->setAlignment(Qt::AlignCenter);
    auto* centro = new QStackedWidget;
    centro->setObjectName(QStringLiteral("centro"));
    centro->addWidget(paginas_);
    centro->addWidget(aviso);
    setCentralWidget(centro);

    resize(1082, 519 + menuBar()->sizeHint().height());
    if (const QScreen* pantalla = QGuiApplication::primaryScreen())
        move(pantalla->availableGeometry().center() - rect().center());
}

void TfrmPrincipal::arranco(const AliasBases& alias) {
    puesto_ = Puesto::abro(alias, fallo_);
    if (!puesto_) {
        // Without both databases no command can work: they stay disabled.
        paginas_->setEnabled(false);
        archivo_->setEnabled(false);
        muestro_error(mensaje_de_fallo(fallo_));
        return;
    }
    segunda_fase();
}

void TfrmPrincipal::segunda_fase() {
    cargo_ingreso();
    paginas_->setCurrentWidget(tabIngreso_);
    aplico_configuracion();
    tabMovimientos_->fechas_iniciales(QDate::currentDate().addDays(-5), QDate::currentDate());
}

void TfrmPrincipal::cargo_ingreso() { tabIngreso_->cargo_ingreso(); }

void TfrmPrincipal::aplico_configuracion() {
    Configuracion& c = *puesto_->configuracion;
    c.cargo();
    paginas_->setTabVisible(paginas_->indexOf(tabIngreso_), c.ingresos);
    paginas_->setTabVisible(paginas_->indexOf(tabOperaciones_), c.operaciones);
    paginas_->setTabVisible(paginas_->indexOf(tabMovimientos_), c.movimientos);
    paginas_->setTabVisible(paginas_->indexOf(tabAdministracion_), c.administracion);
    const bool alguna = c.ingresos || c.operaciones || c.movimientos || c.administracion;
    auto* centro = static_cast<QStackedWidget*>(centralWidget());
    centro->setCurrentIndex(alguna ? 0 : 1);
}

void TfrmPrincipal::salvo_log(const QString& directorio) {
    if (puesto_) puesto_->salvo_log(directorio);
}
