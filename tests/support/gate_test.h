#pragma once
// A gate as a workstation finds it, without the window: fresh gate and deposit
// databases of the engine under test, the sandbox's DUA service and customs relay
// inside the test process, a company certificate in the personal store, the demo
// voucher template, and the message boxes and questions of the lower layers
// recorded through util's message seam.
#include "dropping_relay.h"
#include "dua_xml.h"
#include "sandbox_server.h"
#include "two_database_test.h"

#include <QStringList>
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

    // What the lower layers told the operator. A question is answered "No"; the
    // window's tests answer through the dialog seam instead (WindowTest).
    QStringList errors;            // error and warning boxes
    QStringList informations;      // information boxes
    QStringList questions;         // yes/no questions asked

    QString voucherDir() const { return env->path("voucher"); }

    // Starts the sandbox and points the workstation's settings at it.
    void startSandbox();
    // A relay host in front of the sandbox that passes on everything but loses the answer
    // of the uploads after the first `answered` (it closes their connection unanswered);
    // the settings point at it.
    std::unique_ptr<zt::DroppingRelay> relayThatDrops(int answered = 0);

    std::unique_ptr<SandboxServer> sandbox;

private:
    std::mutex tripsLock_;
    QList<QByteArray> trips_;
};
