#include "window_fixture.h"

#include "settings.h"
#include "voucher_form.h"

#include <QPrinter>

void WindowTest::SetUp() {
    GateTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    printedPdf = env->path("impreso.pdf");
    TVoucher::set_print_chooser([this](QPrinter& printer, QWidget*) {
        ++printDialogs;
        if (!printAnswer) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPdf);
        return true;
    });
    TVoucher::set_preview_shower([this](QPrinter& printer, QWidget*, const std::function<void(QPrinter*)>& paint) {
        ++previews;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(printedPdf);
        paint(&printer);
    });
}

void WindowTest::TearDown() {
    window.reset();
    TVoucher::set_print_chooser({});
    TVoucher::set_preview_shower({});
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
