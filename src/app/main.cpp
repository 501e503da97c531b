#include "dialogos.h"
#include "frm_principal.h"
#include "settings.h"
#include "web_transport.h"

#include <QApplication>
#include <cstdio>

namespace {

// Qt would stop with a long message about platform plugins; the operator gets one line.
bool hay_pantalla() {
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
}

}  // namespace

int main(int argc, char** argv) {
    if (!hay_pantalla()) {
        std::fprintf(stderr, "zarpel: no hay pantalla (DISPLAY vacio); en un equipo sin pantalla use: xvfb-run %s\n",
                     argv[0]);
        return 1;
    }
    QApplication app(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Zarpel"));
    zarpel::set_program_name("zarpel");
    zarpel::install_web_transport();
    instalo_dialogos();
    TfrmPrincipal ventana;
    ventana.show();
    return app.exec();
}
