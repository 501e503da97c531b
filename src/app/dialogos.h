#pragma once
// Every modal dialog of the window opens here: the message boxes and the yes/no
// question (which the lower layers reach through util's message seam), the
// certificate password, the print dialog, the preview, the save-file chooser and
// the window's own dialogs (master data, selection, configuration).
//
// The program shows the real dialogs. A test takes the operator's place with
// `respondo`: from then on no dialog opens; each one asked is recorded and takes
// the next answer set for its kind, once, in the order the answers were set. A
// dialog with no answer waiting is cancelled ("No" for a question).
#include <QString>
#include <functional>
#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace zarpel::modal {

enum class Clase {
    Error,        // error box
    Informacion,  // information box
    Advertencia,  // warning box that waits for OK
    Aviso,        // warning that does not hold the work (stays open beside the window)
    Pregunta,     // yes/no question
    Clave,        // the certificate's password
    Impresora,    // print dialog
    VistaPrevia,  // preview window
    Archivo,      // save-file chooser
    Dialogo,      // one of the window's own dialogs
};

// Installs the real dialogs behind util's message seam, the error-report window
// and the busy pointer. Called before the main window exists, so that a failed
// start-up is shown; each dialog belongs to the window active when it opens.
void instalo_dialogos();

// The print dialog: true when the operator confirmed, with `impresora` set to the chosen printer.
// `pdf`, when given, is the file proposed for printing to a file (the record gets
// "document name|pdf").
bool elijo_impresora(QPrinter& impresora, QWidget* padre, const QString& pdf = {});
// The preview window, captioned with the printer's document name: `pinto` draws the
// pages onto the printer it is given; the operator may also print from it.
void muestro_vista_previa(QPrinter& impresora, QWidget* padre, const std::function<void(QPrinter*)>& pinto);
// The save-file dialog; empty when the operator cancelled.
QString elijo_archivo_a_guardar(QWidget* padre, const QString& titulo, const QString& nombre, const QString& filtro);
// Shows one of the window's dialogs modally; true when it closed with its OK button
// (its handler let it close).
bool corro_dialogo(QDialog& dialogo);

// A test in the operator's place. The record gets every dialog asked: its kind, its
// text (a dialog's "object name|caption", a chooser's "caption|file proposed", a box's message) and
// whether an answer was waiting for it.
using Registro = std::function<void(Clase clase, const QString& texto, bool respondido)>;
void respondo(Registro registro);
// The real dialogs again; answers not taken are dropped.
void dejo_de_responder();

// The answers of the next dialogs of each kind, one dialog each.
void proxima_respuesta(bool si);
void proxima_clave(const std::optional<QString>& clave);  // nullopt: "Cancelar"
void proxima_impresion(const QString& pdf);             // confirmed, printing into this PDF file
void proxima_vista_previa(const QString& pdf);          // the preview's pages go into this PDF file
void proximo_archivo(const QString& ruta);
// The script fills the dialog by control name and presses its buttons as the operator
// would; a dialog it leaves open is closed as with "Cancelar".
void proximo_dialogo(std::function<void(QDialog&)> guion);
// Answers set for that kind and not taken yet.
int respuestas_pendientes(Clase clase);

}  // namespace zarpel::modal
