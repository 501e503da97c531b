/*
 * Opens the window's message boxes, questions, print, file and edit dialogs, or answers them from
 * queues while a test runs. Each kind that needs an answer follows the same order: a queued answer
 * is taken first; with none, a test gets the refusal or nothing at all; otherwise the real dialog
 * opens. The queues and the test's recorder live in one shared state. instalo_dialogos ties the
 * lower layers' handlers to these functions, respondo ties the message ones again for a test, and
 * dejo_de_responder empties both state and handlers.
 */
#include "dialogos.h"

#include "cert_store_seam.h"
#include "message_seam.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <deque>

namespace zarpel::modal {
namespace {

// One queue for each kind of dialog that gives something back; the plain messages have none.
struct Respuestas {
    Registro registro;  // set while a test answers
    std::deque<bool> preguntas;
    std::deque<std::optional<QString>> claves;
    std::deque<QString> impresiones;
    std::deque<QString> vistasPrevias;
    std::deque<QString> archivos;
    std::deque<std::function<void(QDialog&)>> guiones;
};

Respuestas& respuestas() {
    // Built on first use and shared by every function here, with no lock around it.
    static Respuestas r;
    return r;
}

bool en_pruebas() { return static_cast<bool>(respuestas().registro); }

// The answer waiting for a dialog of the kind, taken once; the dialog is recorded while a test answers.
template <class T>
std::optional<T> tomo(std::deque<T>& cola, Clase clase, const QString& texto) {
    std::optional<T> respuesta;
    // A queued answer is used even when no recorder is set; the recorder decides only whether the
    // dialog is noted and what an empty queue means.
    if (!cola.empty()) {
        respuesta = std::move(cola.front());
        cola.pop_front();
    }
    // Recorded also when no answer waited: the last argument is then false, which lets the test
    // notice a dialog it did not foresee.
    if (en_pruebas()) respuestas().registro(clase, texto, respuesta.has_value());
    return respuesta;
}

void caja(QMessageBox::Icon icono, const QString& texto, const QString& detalle = {}) {
    QMessageBox box(icono, QApplication::applicationDisplayName(), texto, QMessageBox::Ok, QApplication::activeWindow());
    if (!detalle.isEmpty()) box.setDetailedText(detalle);
    box.exec();
}

// A warning must not hold the gate: the box stays open beside the window until read.
void aviso_sin_esperar(const QString& texto) {
    // On the heap because the function returns while the box is still open; WA_DeleteOnClose frees
    // it once the operator closes it.
    auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), texto, QMessageBox::Ok,
                                QApplication::activeWindow());
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void mensaje(Clase clase, const QString& texto) {
    // A message needs no answer, so it is recorded as answered and no box opens.
    if (en_pruebas()) return respuestas().registro(clase, texto, true);
    switch (clase) {
    case Clase::Error: return caja(QMessageBox::Critical, texto);
    case Clase::Informacion: return caja(QMessageBox::Information, texto);
    case Clase::Advertencia: return caja(QMessageBox::Warning, texto);
    default: return aviso_sin_esperar(texto);
    }
}

bool pregunta(const QString& texto) {
    if (const auto si = tomo(respuestas().preguntas, Clase::Pregunta, texto)) return *si;
    // A question the test did not foresee is answered "No", the same as Enter or Escape in the
    // real box.
    if (en_pruebas()) return false;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* si = box.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
    // Every question asks before something that cannot be taken back: Enter answers "No".
    QPushButton* no = box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.setDefaultButton(no);
    // Escape and the box's close button also count as "No", so only a click on "Si" gives true.
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == si;
}

std::optional<QString> clave(const QString& archivo) {
    // Two optionals are nested here: the outer one is empty when no answer was queued, the inner
    // one when the queued answer is a cancelled prompt. Hence a queued nullopt returns at this
    // line and does not open the real prompt.
    if (const auto dada = tomo(respuestas().claves, Clase::Clave, archivo)) return *dada;
    if (en_pruebas()) return std::nullopt;
    bool ok = false;
    const QString texto = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Certificado"),
                                                QStringLiteral("Clave del certificado ") + archivo + ":",
                                                QLineEdit::Password, {}, &ok);
    // Cancel gives nullopt, while OK on an empty field gives an empty text: the caller can tell
    // the two apart.
    if (!ok) return std::nullopt;
    return texto;
}

void informe_de_error(const QString& formulario, const QString& descripcion, const QString& error,
                      const QString& otros) {
    QString detalle = QStringLiteral("Formulario: ") + formulario;
    if (!otros.isEmpty()) detalle += QStringLiteral("\nOtros Datos: ") + otros;
    caja(QMessageBox::Critical, error.isEmpty() ? descripcion : descripcion + "\n\n" + error, detalle);
}

// The lower layers speak to the operator through util's message seam; here they reach these dialogs.
void conecto_mensajes() {
    set_error_handler([](const QString& t) { mensaje(Clase::Error, t); });
    set_information_handler([](const QString& t) { mensaje(Clase::Informacion, t); });
    set_question_handler(&pregunta);
    set_warning_handler([](const QString& t) { mensaje(Clase::Aviso, t); });
    // Certificate store warnings go to the modal box, which waits to be read; the general warnings
    // above open the box that does not wait.
    set_cert_store_warning_handler([](const QString& t) { mensaje(Clase::Advertencia, t); });
    set_pkcs12_password_handler(&clave);
}

void imprimo_en_pdf(QPrinter& impresora, const QString& pdf) {
    impresora.setOutputFormat(QPrinter::PdfFormat);
    impresora.setOutputFileName(pdf);
}

}  // namespace

void instalo_dialogos() {
    conecto_mensajes();
    set_error_report_handler(&informe_de_error);
    set_busy_handler([](bool ocupado) {
        // Qt stacks override cursors, so each call with true needs its own call with false. One
        // left over keeps the wait pointer on, and BandejaVentana::ocupado then holds back the
        // outbox.
        if (ocupado) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    });
}

bool elijo_impresora(QPrinter& impresora, QWidget* padre, const QString& pdf) {
    const QString texto = pdf.isEmpty() ? impresora.docName() : impresora.docName() + "|" + pdf;
    if (const auto destino = tomo(respuestas().impresiones, Clase::Impresora, texto)) {
        // An empty queued path stands for a cancelled print dialog; any other path sends the
        // printing to that PDF file.
        if (destino->isEmpty()) return false;
        imprimo_en_pdf(impresora, *destino);
        return true;
    }
    if (en_pruebas()) return false;
    QPrintDialog dialogo(&impresora, padre);
    // Qt proposes the document name in the working folder; its field is named "filename".
    if (auto* archivo = dialogo.findChild<QLineEdit*>(QStringLiteral("filename")); archivo && !pdf.isEmpty())
        archivo->setText(pdf);
    return dialogo.exec() == QDialog::Accepted;
}

void muestro_vista_previa(QPrinter& impresora, QWidget* padre, const std::function<void(QPrinter*)>& pinto) {
    if (const auto pdf = tomo(respuestas().vistasPrevias, Clase::VistaPrevia, impresora.docName())) {
        imprimo_en_pdf(impresora, *pdf);
        // The painting runs once, straight into the PDF, with no preview window.
        pinto(&impresora);
        return;
    }
    if (en_pruebas()) return;
    QPrintPreviewDialog vista(&impresora, padre);
    vista.setWindowTitle(impresora.docName());
    // The preview asks for the painting whenever it needs the pages again, for instance after a
    // change of page setup, so pinto must be able to run more than once.
    QObject::connect(&vista, &QPrintPreviewDialog::paintRequested, &vista, pinto);
    vista.exec();
}

QString elijo_archivo_a_guardar(QWidget* padre, const QString& titulo, const QString& nombre, const QString& filtro) {
    if (const auto ruta = tomo(respuestas().archivos, Clase::Archivo, titulo + "|" + nombre)) return *ruta;
    // An empty path means that nothing was chosen, just as getSaveFileName answers a cancelled
    // dialog.
    if (en_pruebas()) return {};
    return QFileDialog::getSaveFileName(padre, titulo, nombre, filtro);
}

bool corro_dialogo(QDialog& dialogo) {
    const QString texto = dialogo.objectName() + "|" + dialogo.windowTitle();
    if (const auto guion = tomo(respuestas().guiones, Clase::Dialogo, texto)) {
        // Shown without a modal loop: the script runs at once on the visible dialog, and control
        // comes back when it returns.
        dialogo.show();
        dialogo.activateWindow();
        (*guion)(dialogo);
        // A script that leaves the dialog open counts as a cancel, so the result is Rejected and
        // the dialog does not stay on screen.
        if (dialogo.isVisible()) dialogo.reject();
        return dialogo.result() == QDialog::Accepted;
    }
    if (en_pruebas()) return false;
    return dialogo.exec() == QDialog::Accepted;
}

void respondo(Registro registro) {
    // The recorder is what turns the test mode on. Answers queued before this call are kept.
    respuestas().registro = std::move(registro);
    conecto_mensajes();
}

void dejo_de_responder() {
    // Drops the recorder and the answers nobody took, so that none reaches a later test.
    respuestas() = Respuestas{};
    // The handlers are left empty, not tied to the real dialogs; that takes another call to
    // instalo_dialogos.
    set_error_handler({});
    set_information_handler({});
    set_question_handler({});
    set_warning_handler({});
    set_cert_store_warning_handler({});
    set_pkcs12_password_handler({});
}

// Answers are taken in the order they were queued, each kind on its own: after true and then
// false, the first question gets "Si" and the second "No", whatever other dialogs open in between.
void proxima_respuesta(bool si) { respuestas().preguntas.push_back(si); }
void proxima_clave(const std::optional<QString>& c) { respuestas().claves.push_back(c); }
void proxima_impresion(const QString& pdf) { respuestas().impresiones.push_back(pdf); }
void proxima_vista_previa(const QString& pdf) { respuestas().vistasPrevias.push_back(pdf); }
void proximo_archivo(const QString& ruta) { respuestas().archivos.push_back(ruta); }
void proximo_dialogo(std::function<void(QDialog&)> guion) { respuestas().guiones.push_back(std::move(guion)); }

// Counts the answers of a kind not yet taken: two queued and one question asked leave 1. Kinds
// without a queue give 0.
int respuestas_pendientes(Clase clase) {
    const Respuestas& r = respuestas();
    switch (clase) {
    case Clase::Pregunta: return static_cast<int>(r.preguntas.size());
    case Clase::Clave: return static_cast<int>(r.claves.size());
    case Clase::Impresora: return static_cast<int>(r.impresiones.size());
    case Clase::VistaPrevia: return static_cast<int>(r.vistasPrevias.size());
    case Clase::Archivo: return static_cast<int>(r.archivos.size());
    case Clase::Dialogo: return static_cast<int>(r.guiones.size());
    default: return 0;
    }
}

}  // namespace zarpel::modal
