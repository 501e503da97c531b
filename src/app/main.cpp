#include "settings.h"
#include "startup.h"
#include "web_transport.h"

#include <QCoreApplication>
#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    zarpel::install_web_transport();
    const Arranque a = abro_bases();
    if (!a.ok) {
        // A database that cannot be opened ends the start quietly; the reason is for the technician.
        const DBConn* failed = a.depo ? a.depo.get() : a.zarpel.get();
        std::fprintf(stderr, "zarpel: no se pudo abrir %s: %s\n", qPrintable(failed->Alias),
                     qPrintable(failed->LastError()));
        return 1;
    }
    std::printf("zarpel: bases abiertas (zarpel: %s, ze1920: %s), actualizacion %d\n",
                qPrintable(a.zarpel->TipoMotor), qPrintable(a.depo->TipoMotor), a.actualizacion);
    return 0;
}
