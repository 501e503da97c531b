#pragma once
// The lower layers report to the operator through these handlers; the window
// installs real dialogs, tests install recorders. Without a handler the text
// goes to standard error, so nothing is ever lost silently.
#include <QString>
#include <functional>

namespace zarpel {

// Modal error message with one OK button.
using ErrorHandler = std::function<void(const QString& texto)>;
// Error-report window: form, description, error text (may be empty), other data.
using ErrorReportHandler = std::function<void(const QString& formulario, const QString& descripcion,
                                              const QString& error, const QString& otrosDatos)>;
// Busy pointer on or off around long work.
using BusyHandler = std::function<void(bool ocupado)>;
// Yes/no question; true for "Si".
using QuestionHandler = std::function<bool(const QString& texto)>;
// Modal message with the information icon and one OK button.
using InformationHandler = std::function<void(const QString& texto)>;

void set_error_handler(ErrorHandler h);
void set_error_report_handler(ErrorReportHandler h);
void set_busy_handler(BusyHandler h);
void set_question_handler(QuestionHandler h);
void set_information_handler(InformationHandler h);

// Without a handler nobody can answer, and nothing is done without a "Si": false.
bool pregunto(const QString& texto);
void informo(const QString& texto);

// Every report also goes to the technician's log, with the database's SQLSTATE when given.
void report_error_window(const QString& formulario, const QString& descripcion, const QString& error,
                         const QString& otrosDatos, const QString& sqlstate = {});
void set_busy(bool ocupado);

// Keeps the busy pointer on for the lifetime of the object.
class BusyCursor {
public:
    BusyCursor() { set_busy(true); }
    ~BusyCursor() { set_busy(false); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace zarpel

// The program's own name for the modal error message.
void muestro_error(const QString& texto);

namespace zarpel {

// A warning that does not stop the work (e.g. a voucher template with leftover tags):
// the window shows it without blocking, zarpelctl writes it to standard error.
using WarningHandler = std::function<void(const QString& texto)>;
void set_warning_handler(WarningHandler h);
void avisar(const QString& texto);

}  // namespace zarpel
