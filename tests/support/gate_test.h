#pragma once
// A gate as a workstation finds it, without the window: fresh gate and deposit
// databases of the engine under test, the sandbox's DUA service and customs relay
// inside the test process, a company certificate in the personal store, the demo
// voucher template, and the message boxes and questions answered through the seams.
#include "dua_xml.h"
#include "sandbox_server.h"
#include "two_database_test.h"

#include <QStringList>
#include <deque>
#include <memory>
#include <mutex>

class GateTest : public zt::TwoDatabaseTest {
public:
    // The common name of the company certificate, which the setting "CERT" + RUT names.
    static constexpr const char* kCompanyName = "Empresa Demo SA";

protected:
    void SetUp() override;
    void TearDown() override;

    // What the sandbox is started with; change before startSandbox().
    struct Setup {
        bool tabs = true;               // the four tab settings on (for the window)
        bool relayTrustsCompany = true; // false: the relay refuses the company's signature
    } setup;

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

    QString voucherDir() const { return env->path("voucher"); }

    // Starts the sandbox and points the workstation's settings at it.
    void startSandbox();

    std::unique_ptr<SandboxServer> sandbox;

private:
    std::mutex tripsLock_;
    QList<QByteArray> trips_;
};
