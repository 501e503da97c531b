#include "window_fixture.h"

#include "progreso.h"
#include "settings.h"

void WindowTest::SetUp() {
    GateTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    printedPdf = env->path("impreso.pdf");
    // The dialog seam takes over the message seam GateTest answers, so that the window's
    // boxes and the lower layers' reach the same record.
    zarpel::modal::respondo([this](zarpel::modal::Clase clase, const QString& texto, bool respondido) {
        asked(clase, texto, respondido);
    });
    // The exchanges wait as in the program: off the window's thread, behind the progress dialog.
    zarpel::instalo_progreso();
}

void WindowTest::asked(zarpel::modal::Clase clase, const QString& texto, bool) {
    using zarpel::modal::Clase;
    switch (clase) {
    case Clase::Error:
    case Clase::Advertencia: errors << texto; break;
    case Clase::Informacion: informations << texto; break;
    case Clase::Pregunta: questions << texto; break;
    case Clase::Impresora: ++printDialogs; break;
    case Clase::VistaPrevia: ++previews; break;
    default: break;
    }
}

void WindowTest::TearDown() {
    window.reset();
    zarpel::quito_progreso();
    zarpel::modal::dejo_de_responder();
    GateTest::TearDown();
}

void WindowTest::openWindow() { openWindow(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS_de_prueba"}); }

void WindowTest::openWindow(const AliasBases& alias) {
    for (const char* tab : {"INGRESOS", "OPERACIONES", "MOVIMIENTOS", "ADMINISTRACION"})
        salvo_registro_entero(tab, setup.tabs ? 1 : 0);
    if (!sandbox) startSandbox();
    window = std::make_unique<TfrmPrincipal>(alias);
    window->show();
}
