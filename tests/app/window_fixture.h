#pragma once
// The real main window on the offscreen platform, over fresh gate and deposit
// databases of the engine under test, with the sandbox's DUA service and customs
// relay inside the test process, a company certificate in the personal store,
// the demo voucher template, and every dialog answered through the dialog seam.
#include "dialogos.h"
#include "dropping_relay.h"
#include "dua_xml.h"
#include "frm_principal.h"
#include "sandbox_server.h"
#include "two_database_test.h"

#include <QComboBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>
#include <mutex>

class WindowTest : public zt::TwoDatabaseTest {
public:
    // The common name of the company certificate, which the setting "CERT" + RUT names.
    static constexpr const char* kCompanyName = "Empresa Demo SA";

protected:
    void SetUp() override;
    void TearDown() override;

    // What the window is started with; change before openWindow().
    struct Setup {
        bool tabs = true;               // the four tab settings on
        bool relayTrustsCompany = true; // false: the relay refuses the company's signature
    } setup;

    // Makes the window (its creation runs the start-up).
    void openWindow();
    // Makes the window over other data-source names (a start that fails, say).
    void openWindow(const AliasBases& alias);

    // A control of the window by its name; fails the test when there is none.
    template <class T>
    T* control(const QString& name) {
        T* found = window->findChild<T*>(name);
        if (!found) ADD_FAILURE() << "no control " << qPrintable(name);
        return found;
    }

    // Answers of the DUA service for a number and year.
    void serveDua(const QString& numero, int ano, const DuaXml& dua);
    // The trip messages the relay received, unzipped, in order.
    QStringList receivedTrips();

    // The rows of a gate-database query, each as its columns joined by "|".
    QStringList rows(const QString& sql);
    QString text(const QString& sql) { return rows(sql).value(0, "<none>"); }
    void exec(const QString& sql);

    // What the window asked through the dialog seam. Answers are set before the action
    // with zarpel::modal::proxima_* (a question without one is answered "No", a print
    // dialog without one is cancelled).
    QStringList errors;            // error and warning boxes
    QStringList informations;      // information boxes
    QStringList questions;         // yes/no questions asked
    int printDialogs = 0;          // print dialogs shown
    int previews = 0;              // previews shown
    QString printedPdf;            // where the answers below print

    // The next print dialog is confirmed, printing into printedPdf.
    void answerPrint() { zarpel::modal::proxima_impresion(printedPdf); }
    // The next preview paints its pages into printedPdf.
    void answerPreview() { zarpel::modal::proxima_vista_previa(printedPdf); }
    // Every dialog the window asks about goes through here first.
    virtual void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido);

    QString voucherDir() const { return env->path("voucher"); }

    // Starts the sandbox and points the workstation's settings at it (openWindow does it too).
    void startSandbox();
    // A relay host in front of the sandbox that passes on everything but loses the answer
    // of the uploads after the first `answered` (it closes their connection unanswered);
    // the settings point at it.
    std::unique_ptr<zt::DroppingRelay> relayThatDrops(int answered = 0);

    std::unique_ptr<SandboxServer> sandbox;
    std::unique_ptr<TfrmPrincipal> window;

private:
    std::mutex tripsLock_;
    QList<QByteArray> trips_;
};
