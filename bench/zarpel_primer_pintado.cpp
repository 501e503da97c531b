// The gate's own start-up to its first paint, for bench_primer_pintado: the steps of
// zarpel's main (Qt's translations, the settings' program name, the web transport, the
// dialogs and the progress) and its main window on the data sources named, linked with
// what zarpel links and nothing more, so that the libraries it loads are zarpel's own.
//
//   zarpel_primer_pintado GATE DEPOSIT WS   (ZARPEL_T0_NS: the parent's clock at the start)
#include "bitacora.h"
#include "dialogos.h"
#include "frm_principal.h"
#include "primer_pintado.h"
#include "progreso.h"
#include "settings.h"
#include "web_transport.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

int main(int argc, char** argv) {
    if (argc != 4) return 2;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zarpel"));
    auto* traductor = new QTranslator(&app);
    if (traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traductor);
    zarpel::set_program_name("zarpel");
    zarpel::bitacora::set_programa("zarpel");
    zarpel::install_web_transport();
    zarpel::modal::instalo_dialogos();
    zarpel::instalo_progreso();
    TfrmPrincipal ventana(AliasBases{QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2]),
                                     QString::fromLocal8Bit(argv[3])});
    return zb::muestro_hasta_primer_pintado(app, ventana);
}
