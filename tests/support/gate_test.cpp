/*
 * Prepares a workstation's surroundings for each test and takes them down again. SetUp() adds the
 * certificate, the voucher template and the settings to what the base fixture made, and sends the
 * message seams into the fixture's lists. startSandbox() then runs the services and stores their
 * address as RELAYHOST; relayThatDrops() puts a second host in front and overwrites that setting,
 * so the later of the two calls decides where requests go. Uploaded trips are recorded on a server
 * thread and read by the test, with tripsLock_ guarding the list.
 */
#include "gate_test.h"

#include "cert_store_seam.h"
#include "dua_service.h"
#include "folders.h"
#include "message_seam.h"
#include "relay_service.h"
#include "settings.h"
#include "zip_entry_reader.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <httplib.h>

namespace {

// A company certificate with its authority, made once per test program: keys take a while.
struct Certificates {
    QString companyP12;
    QString companyCa;
    QString otherCa;  // an authority the company's certificate does not come from
};

// Runs the script with no time limit and returns the first .p12 it left in the folder. The
// authority's file goes to the path given in `ca`.
QString makeDemoCertificate(const QString& folder, const QString& ca) {
    QProcess p;
    p.start("bash", {ZARPEL_SOURCE_DIR "/scripts/make_demo_cert.sh", folder, ca, GateTest::kCompanyName});
    p.waitForFinished(-1);
    if (p.exitCode() != 0) throw std::runtime_error("make_demo_cert.sh failed: " + p.readAllStandardError().toStdString());
    const QStringList made = QDir(folder).entryList({"*.p12"});
    if (made.isEmpty()) throw std::runtime_error("make_demo_cert.sh made no certificate");
    return folder + "/" + made.first();
}

const Certificates& certificates() {
    // The static's initialiser runs on the first call; if it throws, nothing is kept and the next
    // call tries again.
    static const Certificates made = [] {
        auto* dir = new QTemporaryDir;  // lives as long as the program
        Certificates c;
        c.companyCa = dir->filePath("ca.pem");
        c.companyP12 = makeDemoCertificate(dir->filePath("empresa"), c.companyCa);
        c.otherCa = dir->filePath("otra-ca.pem");
        // Run just for its authority file; the certificate made with it is not used.
        makeDemoCertificate(dir->filePath("otra"), c.otherCa);
        return c;
    }();
    return made;
}

void copy(const QString& from, const QString& to) {
    // QFile::copy refuses to overwrite an existing file, so the target goes first.
    QFile::remove(to);
    if (!QFile::copy(from, to)) throw std::runtime_error("cannot copy " + from.toStdString());
}

}  // namespace

void GateTest::SetUp() {
    TwoDatabaseTest::SetUp();
    // A skip or fatal failure in the base SetUp() returns only from that function, so it has to be
    // checked here before anything below uses the environment.
    if (IsSkipped() || HasFatalFailure()) return;
    const QString store = zarpel::data_dir() + "/certs/MY";
    QDir().mkpath(store);
    copy(certificates().companyP12, store + "/empresa.p12");
    salvo_registro("CERT210000000012", kCompanyName);

    QDir().mkpath(voucherDir());
    copy(ZARPEL_SOURCE_DIR "/assets/voucher/voucherzarpel.rtf", voucherDir() + "/voucherzarpel.rtf");
    salvo_ini(QString(), "DIRECTORIO", "VOUCHER", voucherDir());
    // serveDua() writes into this folder, and opening a file for writing does not create missing
    // folders.
    QDir().mkpath(env->path("dua"));

    // These handlers capture the fixture, so TearDown() has to replace them before it is
    // destroyed.
    zarpel::set_error_handler([this](const QString& t) { errors << t; });
    zarpel::set_information_handler([this](const QString& t) { informations << t; });
    zarpel::set_question_handler([this](const QString& t) {
        questions << t;
        return false;
    });
    zarpel::set_pkcs12_password_handler([](const QString&) { return std::optional<QString>(); });
    // Store warnings share the list of the error boxes, so a test that expects no errors also
    // notices them.
    zarpel::set_cert_store_warning_handler([this](const QString& t) { errors << t; });
}

void GateTest::TearDown() {
    // Goes first: it joins the server thread, whose routing handler writes to this fixture's
    // members.
    sandbox.reset();
    zarpel::set_error_handler({});
    zarpel::set_information_handler({});
    zarpel::set_question_handler({});
    zarpel::set_pkcs12_password_handler({});
    zarpel::set_cert_store_warning_handler({});
    TwoDatabaseTest::TearDown();
}

void GateTest::startSandbox() {
    sandbox::Options o;
    o.duaDir = env->path("dua");
    o.trustedCa = setup.relayTrustsCompany ? certificates().companyCa : certificates().otherCa;
    // The wiring function runs inside the constructor, before the server listens, so the routes
    // and the handler are in place for the first request.
    sandbox = std::make_unique<SandboxServer>([this, o](httplib::Server& s) {
        sandbox::add_dua_service(s, o);
        sandbox::add_relay_service(s, o);
        // Kept before the answer goes out, so that the test sees it as soon as the workstation does.
        s.set_post_routing_handler([this](const httplib::Request& req, httplib::Response&) {
            if (req.has_file("userfile")) {
                const auto entry =
                    sandbox::only_zip_entry(QByteArray::fromStdString(req.get_file_value("userfile").content));
                const std::lock_guard<std::mutex> hold(tripsLock_);
                // An upload whose zip entry cannot be read is kept as an empty trip, so the list
                // still has one item per upload.
                trips_ << (entry ? entry->content : QByteArray());
            }
        });
    });
    salvo_registro("RELAYHOST", sandbox->url());
}

std::unique_ptr<zt::DroppingRelay> GateTest::relayThatDrops(int answered) {
    if (!sandbox) startSandbox();
    // The port is copied into the answerer, which then needs nothing from the fixture while it
    // runs.
    const int port = sandbox->port();
    auto relay = std::make_unique<zt::DroppingRelay>(
        [port](const zt::RawRequest& r) {
            httplib::Client sandboxClient("127.0.0.1", port);
            const auto res = r.method == "GET" ? sandboxClient.Get(r.path)
                                               : sandboxClient.Post(r.path, r.body, r.contentType);
            // No response at all, as opposed to an error status, becomes a 502; a status the
            // sandbox did send is passed on as it is.
            if (!res) return zt::RawAnswer{502, "text/plain", "sandbox unreachable"};
            return zt::RawAnswer{res->status, res->get_header_value("Content-Type"), res->body};
        },
        zt::DroppingRelay::uploadsAfter(answered));
    salvo_registro("RELAYHOST", relay->url());
    return relay;
}

// Number "1234" and year 2024 give the file 1234-2024.xml. Truncating lets a test replace an
// earlier answer for the same pair.
void GateTest::serveDua(const QString& numero, int ano, const DuaXml& dua) {
    QFile f(env->path("dua") + "/" + numero + "-" + QString::number(ano) + ".xml");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write a DUA answer");
    f.write(dua.toXml().toUtf8());
}

QStringList GateTest::receivedTrips() {
    const std::lock_guard<std::mutex> hold(tripsLock_);
    QStringList out;
    // Latin-1 maps each byte to one character, so the message's bytes survive the conversion
    // whatever its encoding.
    for (const QByteArray& t : trips_) out << QString::fromLatin1(t);
    return out;
}

QStringList GateTest::rows(const QString& sql) {
    QStringList out;
    for (const QStringList& row : table(gate.get(), sql)) out << row.join("|");
    return out;
}

void GateTest::exec(const QString& sql) { TwoDatabaseTest::exec(gate.get(), {sql}); }
