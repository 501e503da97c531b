#include "bitacora.h"
#include "dialogos.h"
#include "frm_principal.h"
#include "progreso.h"
#include "settings.h"
#include "web_transport.h"
#include "pt_movimientos.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <cstring>

namespace {

// Qt would stop with a long message about platform plugins; the operator gets one line.
bool hay_pantalla() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

// --help and --version answer from a terminal, before anything needs a display.
bool respondo_opcion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--version")) {
            std::printf("zarpel %s\n", ZARPEL_VERSION);
            return true;
        }
        if (!std::strcmp(argv[i], "--help") || !std::strcmp(argv[i], "-h")) {
            std::printf("uso: zarpel [opciones de Qt]\n"
                        "Puesto de porteria del deposito aduanero: abre la ventana \"Movimientos en Zarpel\".\n"
                        "  -h, --help   muestra este resumen\n"
                        "  --version    muestra la version\n"
                        "  --verbose    cada intercambio y error tambien en la salida de errores\n"
                        "Los origenes de datos se revisan con: zarpelctl check (ver zarpel(1), zarpelctl(1))\n");
            return true;
        }
    }
    return false;
}

// Qt's own dialogs (the print dialog, the file chooser, the buttons of a message box)
// speak Spanish like the rest of the window, from the distribution's translations
// (qt6-translations-l10n). Without them they stay in English.
void traduzco_dialogos_de_qt(QApplication& app) {
    auto* traductor = new QTranslator(&app);
    if (traductor->load(QLocale(QLocale::Spanish), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(traductor);
}

}  // namespace

int main(int argc, char** argv) {
    if (respondo_opcion(argc, argv)) return 0;
    if (!hay_pantalla()) {
        std::fprintf(stderr, "zarpel: no hay pantalla (DISPLAY vacio); en un equipo sin pantalla use: xvfb-run %s\n",
                     argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zarpel"));
    traduzco_dialogos_de_qt(app);
    zarpel::set_program_name("zarpel");
    zarpel::bitacora::set_programa("zarpel");
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--verbose")) zarpel::bitacora::set_detallado(true);
    zarpel::install_web_transport();
    zarpel::modal::instalo_dialogos();
    zarpel::instalo_progreso();
    TfrmPrincipal ventana;
    ventana.show();
    return app.exec();
}
