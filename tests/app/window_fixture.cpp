/*
 * Builds a whole workstation around each window test: a certificate store, a voucher folder,
 * settings and a local server that plays the DUA service and the relay. SetUp() writes the files
 * and takes over the dialogs, which are recorded instead of waiting for a user. openWindow() saves
 * the tab settings, starts the sandbox if none is running and shows the window, so a test changes
 * setup before that call. Trips arrive on the server's threads and are read by the test, which is
 * why a mutex guards their list.
 */
#include "window_fixture.h"

#include "dialogos.h"
#include "dua_service.h"
#include "folders.h"
#include "imp_query.h"
#include "relay_service.h"
#include "settings.h"
#include "zip_entry_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>

namespace {

// A company certificate with its authority, made once per test program: keys take a while.
struct Certificates {
    QString companyP12;
    // The authority that issued companyP12; a sandbox that trusts it accepts the company's trips.
    QString companyCa;
    QString otherCa;  // an authority the company's certificate does not come from
};

// The script writes the authority to ca and the certificate into folder, and the first .p12 found
// there is returned. Failures are thrown because gtest's ASSERT macros need a function that
// returns void.
QString makeDemoCertificate(const QString& folder, const QString& ca) {
    QProcess p;
    p.start("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", folder, ca, WindowTest::kCompanyName});
    // Waits without a limit, as the default of thirty seconds could cut off the making of the
    // keys.
    p.waitForFinished(-1);
    if (p.exitCode() != 0) throw std::runtime_error("make_demo_cert.sh failed: " + p.readAllStandardError().toStdString());
    const QStringList made = QDir(folder).entryList({"*.p12"});
    if (made.isEmpty()) throw std::runtime_error("make_demo_cert.sh made no certificate");
    return folder + "/" + made.first();
}

const Certificates& certificates() {
    // Built at the first call and shared by later tests. If the script throws, the static stays
    // unset and the next call tries again.
    static const Certificates made = [] {
        auto* dir = new QTemporaryDir;  // lives as long as the program
        Certificates c;
        c.companyCa = dir->filePath("ca.pem");
        c.companyP12 = makeDemoCertificate(dir->filePath("empresa"), c.companyCa);
        c.otherCa = dir->filePath("otra-ca.pem");
        // Only the authority of this second certificate is kept; its own .p12 goes unused.
        makeDemoCertificate(dir->filePath("otra"), c.otherCa);
        return c;
    }();
    return made;
}

void copy(const QString& from, const QString& to) {
    // QFile::copy() does not overwrite, so an existing target has to go first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
}

}  // namespace

void WindowTest::SetUp() {
    TwoDatabaseTest::SetUp();
    // A skip or a fatal failure in the base ends only the base's SetUp(), so it is checked here
    // before its environment is used.
    if (IsSkipped() || HasFatalFailure()) return;
    const QString store = zarpel::data_dir() + "/certs/MY";
    QDir().mkpath(store);
    copy(certificates().companyP12, store + "/empresa.p12");
    salvo_registro("CERT210000000012", kCompanyName);

    QDir().mkpath(voucherDir());
    copy(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf", voucherDir() + "/voucherzarpel.rtf");
    salvo_ini(QString(), "DIRECTORIO", "VOUCHER", voucherDir());
    QDir().mkpath(env->path("dua"));
    printedPdf = env->path("impreso.pdf");

    // The handler holds this, so TearDown() has to withdraw it before the fixture goes away.
    zarpel::modal::respondo([this](zarpel::modal::Clase clase, const QString& texto, bool respondido) {
        asked(clase, texto, respondido);
    });
}

void WindowTest::asked(zarpel::modal::Clase clase, const QString& texto, bool) {
    using zarpel::modal::Clase;
    switch (clase) {
    case Clase::Error:
    // Warnings are kept with the errors, so a test that expects errors to be empty rules out both.
    case Clase::Advertencia: errors << texto; break;
    case Clase::Informacion: informations << texto; break;
    case Clase::Pregunta: questions << texto; break;
    case Clase::Impresora: ++printDialogs; break;
    case Clase::VistaPrevia: ++previews; break;
    default: break;
    }
}

void WindowTest::TearDown() {
    // The window goes first, while its server still runs and its dialogs are still answered; the
    // base, which owns the environment, goes last.
    window.reset();
    sandbox.reset();
    zarpel::modal::dejo_de_responder();
    TwoDatabaseTest::TearDown();
}

void WindowTest::startSandbox() {
    sandbox::Options o;
    o.duaDir = env->path("dua");
    // Trusting the other authority is what makes the relay refuse the company's trips. The choice
    // is copied into the server here, so changing setup later has no effect.
    o.trustedCa = setup.relayTrustsCompany ? certificates().companyCa : certificates().otherCa;
    sandbox = std::make_unique<SandboxServer>([this, o](httplib::Server& s) {
        sandbox::add_dua_service(s, o);
        sandbox::add_relay_service(s, o);
        // Kept before the answer goes out, so that the test sees it as soon as the window does.
        s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            // Only uploads carry this part; DUA downloads pass through unrecorded.
            if (req.has_file("userfile")) {
                const auto entry =
                    sandbox::only_zip_entry(QByteArray::fromStdString(req.get_file_value("userfile").content));
                const std::lock_guard<std::mutex> hold(tripsLock_);
                // An upload that cannot be unpacked is kept as an empty entry, so the number of
                // trips still matches the number of uploads.
                trips_ << (entry ? entry->content : QByteArray());
            }
        });
    });
    salvo_registro("RELAYHOST", sandbox->url());
}

std::unique_ptr<zt::DroppingRelay> WindowTest::relayThatDrops(int answered) {
    // startSandbox() saves its own address as RELAYHOST, so it has to run before the relay's
    // address is saved below. openWindow() then finds it running and leaves the relay in place.
    if (!sandbox) startSandbox();
    const int port = sandbox->port();
    auto relay = std::make_unique<zt::DroppingRelay>(
        [port](const zt::RawRequest& r) {
            httplib::Client sandboxClient("127.0.0.1", port);
            // Requests are passed on to the sandbox and its status, type and body are returned as
            // they come. A sandbox that cannot be reached gives a 502.
            const auto res = r.method == "GET" ? sandboxClient.Get(r.path)
                                               : sandboxClient.Post(r.path, r.body, r.contentType);
            if (!res) return zt::RawAnswer{502, "text/plain", "sandbox unreachable"};
            return zt::RawAnswer{res->status, res->get_header_value("Content-Type"), res->body};
        },
        zt::DroppingRelay::uploadsAfter(answered));
    salvo_registro("RELAYHOST", relay->url());
    // The relay lives as long as the caller keeps this pointer, so tests hold it until their last
    // check.
    return relay;
}

void WindowTest::openWindow() { openWindow(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS_de_prueba"}); }

void WindowTest::openWindow(const AliasBases& alias) {
    for (const char* tab : {"INGRESOS", "OPERACIONES", "MOVIMIENTOS", "ADMINISTRACION"})
        salvo_registro_entero(tab, setup.tabs ? 1 : 0);
    if (!sandbox) startSandbox();
    window = std::make_unique<TfrmPrincipal>(alias);
    window->show();
}

void WindowTest::serveDua(const QString& numero, int ano, const DuaXml& dua) {
    // The number goes into the file name as given, so callers pass it padded: "000123" and not
    // "123". Serving the same number and year again replaces the answer.
    QFile f(env->path("dua") + "/" + numero + "-" + QString::number(ano) + ".xml");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write a DUA answer");
    f.write(dua.toXml().toUtf8());
}

QStringList WindowTest::receivedTrips() {
    // Copies the list under the lock, in order of arrival, so the caller can inspect it while the
    // server goes on.
    const std::lock_guard<std::mutex> hold(tripsLock_);
    QStringList out;
    for (const QByteArray& t : trips_) out << QString::fromLatin1(t);
    return out;
}

QStringList WindowTest::rows(const QString& sql) {
    QStringList out;
    // Gives one string per row with its columns joined, so a movement with id 1 in state PEN reads
    // "1|PEN".
    for (const QStringList& row : table(gate.get(), sql)) out << row.join("|");
    return out;
}

// The base's exec() is hidden by this one of the same name, so it has to be called with its class.
void WindowTest::exec(const QString& sql) { TwoDatabaseTest::exec(gate.get(), {sql}); }
