#pragma once
// The real main window on the offscreen platform, over fresh gate and deposit
// databases of the engine under test, with the sandbox's DUA service and customs
// relay inside the test process, a company certificate in the personal store,
// the demo voucher template, and every dialog answered through the seams.
#include "dropping_relay.h"
#include "dua_xml.h"
#include "frm_principal.h"
#include "sandbox_server.h"
#include "two_database_test.h"

#include <QComboBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <deque>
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

    // Recorders and answers of the seams.
    QStringList errors;            // error boxes
    QStringList informations;      // information boxes
    QStringList questions;         // yes/no questions asked
    std::deque<bool> answers;      // answers to the next questions (No when empty)
    int printDialogs = 0;          // print dialogs shown
    bool printAnswer = false;      // whether the operator confirms the print dialog
    QString printedPdf;            // a confirmed print goes to this PDF file
    int previews = 0;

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
