/*
 * Passes messages for the operator to the installed handler, or to a standard stream when there is
 * none. Each handler sits in a function-local static that its setter replaces and the reporting
 * calls read, so setting an empty one brings the fallback back. The two error reports write to the
 * log before they look for a handler; warnings, questions and information are not logged.
 */
#include "message_seam.h"

#include "bitacora.h"

#include <cstdio>

namespace zarpel {
namespace {
// Built on first use, so a setter called during another file's static initialisation still finds a
// constructed object.
ErrorHandler& errorHandler() { static ErrorHandler h; return h; }
ErrorReportHandler& reportHandler() { static ErrorReportHandler h; return h; }
BusyHandler& busyHandler() { static BusyHandler h; return h; }
QuestionHandler& questionHandler() { static QuestionHandler h; return h; }
InformationHandler& informationHandler() { static InformationHandler h; return h; }
}  // namespace

void set_error_handler(ErrorHandler h) { errorHandler() = std::move(h); }
void set_error_report_handler(ErrorReportHandler h) { reportHandler() = std::move(h); }
void set_busy_handler(BusyHandler h) { busyHandler() = std::move(h); }
void set_question_handler(QuestionHandler h) { questionHandler() = std::move(h); }
void set_information_handler(InformationHandler h) { informationHandler() = std::move(h); }

bool pregunto(const QString& texto) {
    if (questionHandler()) return questionHandler()(texto);
    std::fprintf(stderr, "Pregunta sin respuesta (No): %s\n", qPrintable(texto));
    return false;
}

void informo(const QString& texto) {
    if (informationHandler()) {
        informationHandler()(texto);
        return;
    }
    // Information goes to standard output, while the fallbacks for questions, warnings and errors
    // use standard error.
    std::fprintf(stdout, "%s\n", qPrintable(texto));
}

void report_error_window(const QString& formulario, const QString& descripcion, const QString& error,
                         const QString& otrosDatos, const QString& sqlstate) {
    // The log entry leaves out formulario and otrosDatos, which reach only the handler or standard
    // error.
    bitacora::error(descripcion + ": " + error, sqlstate);
    if (reportHandler()) {
        reportHandler()(formulario, descripcion, error, otrosDatos);
        return;
    }
    std::fprintf(stderr, "Formulario: %s\nDescripción: %s\n%s\nOtros Datos: %s\n", qPrintable(formulario),
                 qPrintable(descripcion), error.isEmpty() ? "" : qPrintable("Error: " + error),
                 qPrintable(otrosDatos));
}

void set_busy(bool ocupado) {
    // Calls are not counted: two nested BusyCursor objects send true, true, false, false.
    if (busyHandler()) busyHandler()(ocupado);
}

}  // namespace zarpel

void muestro_error(const QString& texto) {
    zarpel::bitacora::error(texto);
    if (zarpel::errorHandler()) {
        zarpel::errorHandler()(texto);
        return;
    }
    std::fprintf(stderr, "Error: %s\n", qPrintable(texto));
}

namespace zarpel {
namespace {
WarningHandler& warningHandler() { static WarningHandler h; return h; }
}  // namespace

void set_warning_handler(WarningHandler h) { warningHandler() = std::move(h); }

void avisar(const QString& texto) {
    if (warningHandler()) {
        warningHandler()(texto);
        return;
    }
    std::fprintf(stderr, "Aviso: %s\n", qPrintable(texto));
}

}  // namespace zarpel
