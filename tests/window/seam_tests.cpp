// The dialog seam while a test answers: each answer serves one dialog of its kind,
// in the order set; a dialog without one is cancelled; answers left over go when
// the test stops answering.
#include "dialogos.h"
#include "message_seam.h"
#include "protejo.h"

#include <QDialog>
#include <QPrinter>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

using zarpel::modal::Clase;

// Checks how dialogs are answered without an operator, and how errors raised in handlers are
// reported. The fixture installs a listener that logs each dialog as its kind, its text and
// whether an answer was waiting, and the tests compare that log with the values the calls
// returned. Answers are queued before the dialog that uses them and are kept apart by kind. The
// error guard test stands outside the fixture and installs a report handler of its own, which it
// has to remove itself.
class DialogSeam : public ::testing::Test {
protected:
    void SetUp() override {
        zarpel::modal::respondo([this](Clase clase, const QString& texto, bool respondido) {
            asked << QString("%1|%2|%3").arg(static_cast<int>(clase)).arg(texto).arg(respondido ? "si" : "no");
        });
    }
    // The listener captures this fixture, so it has to go before the fixture is destroyed.
    void TearDown() override { zarpel::modal::dejo_de_responder(); }
    QStringList asked;
};

TEST_F(DialogSeam, EachAnswerServesOneDialogInOrderAndNoAnswerCancels) {
    zarpel::modal::proxima_respuesta(true);
    zarpel::modal::proxima_respuesta(false);
    // The file name is queued behind two yes or no answers, yet the questions do not use it up and
    // it does not block them.
    zarpel::modal::proximo_archivo("/tmp/a.csv");
    EXPECT_TRUE(zarpel::pregunto("uno"));
    EXPECT_FALSE(zarpel::pregunto("dos"));
    // The result is the same false as for "dos"; only the log tells a given "No" ("si" in the last
    // field) from a missing answer ("no").
    EXPECT_FALSE(zarpel::pregunto("tres"));  // none left: "No"
    EXPECT_EQ(zarpel::modal::elijo_archivo_a_guardar(nullptr, "Exportar", "x.csv", "CSV (*.csv)"), "/tmp/a.csv");
    EXPECT_EQ(zarpel::modal::elijo_archivo_a_guardar(nullptr, "Exportar", "x.csv", "CSV (*.csv)"), "");
    QPrinter printer;
    // The document name is what the listener receives as the text of a printer dialog.
    printer.setDocName("Voucher");
    EXPECT_FALSE(zarpel::modal::elijo_impresora(printer, nullptr));
    muestro_error("fallo");
    const QString pregunta = QString::number(static_cast<int>(Clase::Pregunta));
    const QString archivo = QString::number(static_cast<int>(Clase::Archivo));
    // A file dialog's text holds its title and the proposed name with a bar between, so those
    // entries have four fields. The error counts as answered although nothing was queued for it.
    EXPECT_EQ(asked, (QStringList{pregunta + "|uno|si", pregunta + "|dos|si", pregunta + "|tres|no",
                                  archivo + "|Exportar|x.csv|si", archivo + "|Exportar|x.csv|no",
                                  QString::number(static_cast<int>(Clase::Impresora)) + "|Voucher|no",
                                  QString::number(static_cast<int>(Clase::Error)) + "|fallo|si"}));
}

TEST_F(DialogSeam, ADialogClosesAsItsScriptLeavesItAndLeftoverAnswersAreDropped) {
    QDialog dialogo;
    dialogo.setObjectName("Prueba");
    auto* ok = new QPushButton("Aceptar", &dialogo);
    QObject::connect(ok, &QPushButton::clicked, &dialogo, &QDialog::accept);
    // The script runs while the dialog is open; its click reaches accept(), which makes the first
    // call return true.
    zarpel::modal::proximo_dialogo([ok](QDialog&) { ok->click(); });
    zarpel::modal::proximo_dialogo([](QDialog&) {});  // leaves it open: "Cancelar"
    EXPECT_TRUE(zarpel::modal::corro_dialogo(dialogo));
    EXPECT_FALSE(zarpel::modal::corro_dialogo(dialogo));
    EXPECT_FALSE(dialogo.isVisible());
    EXPECT_FALSE(zarpel::modal::corro_dialogo(dialogo));  // no script
    // The text has a bar of its own after the object name with nothing behind it, as this dialog
    // sets no title; hence the two bars.
    EXPECT_EQ(asked.last(), QString::number(static_cast<int>(Clase::Dialogo)) + "|Prueba||no");

    zarpel::modal::proxima_respuesta(true);
    EXPECT_EQ(zarpel::modal::respuestas_pendientes(Clase::Pregunta), 1);
    // TearDown calls this again, so it must bear being called when nothing is left to drop.
    zarpel::modal::dejo_de_responder();
    EXPECT_EQ(zarpel::modal::respuestas_pendientes(Clase::Pregunta), 0);
}

}  // namespace

// A handler's error names the form the operator was in: the dialog a control is on,
// the main window for a control of a tab.
TEST(ErrorGuard, TheErrorWindowNamesTheFormOfTheControl) {
    QStringList reports;
    // The handler holds a reference to the local list, so it must be reset before the test ends.
    // The fourth argument is ignored here.
    zarpel::set_error_report_handler([&](const QString& f, const QString& d, const QString& e, const QString&) {
        reports << f + "|" + d + "|" + e;
    });
    QWidget principal;
    principal.setObjectName("TfrmPrincipal");
    auto* tab = new QWidget(&principal);
    auto* buscar = new QPushButton("Buscar", tab);
    // The dialog is a child of the main window, so the search for the form must stop at the dialog
    // and not climb to the topmost parent.
    QDialog cliente(&principal);
    cliente.setObjectName("TfrmCliente");
    auto* ok = new QPushButton("Aceptar", &cliente);
    // Without an object name the report falls back on the class name, "QDialog".
    QDialog sinNombre;
    struct Fallo {
        void corro() { throw std::runtime_error("sin base"); }
    } fallo;
    const auto falla = [&fallo] { fallo.corro(); };

    protejo(buscar, "Busqueda del DUA", falla);
    protejo(ok, "Datos del cliente", falla);
    protejo(&sinNombre, "Dialogo", falla);
    EXPECT_EQ(reports, (QStringList{"TfrmPrincipal|Busqueda del DUA|sin base", "TfrmCliente|Datos del cliente|sin base",
                                    "QDialog|Dialogo|sin base"}));

    // The wiring helper guards the same way and names the receiver's form.
    reports.clear();
    struct Receptor : QDialog {
        void acepto() { throw std::runtime_error("rehusado"); }
    } receptor;
    receptor.setObjectName("TfrmChoferes");
    auto* boton = new QPushButton("OK", &receptor);
    enlazo(boton, &QPushButton::clicked, &receptor, &Receptor::acepto, "Datos del chofer");
    // click() runs the connected slot before it returns, so the report is already there on the
    // next line.
    boton->click();
    EXPECT_EQ(reports, QStringList{"TfrmChoferes|Datos del chofer|rehusado"});
    zarpel::set_error_report_handler({});
}
