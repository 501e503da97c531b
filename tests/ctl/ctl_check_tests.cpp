// zarpelctl check as the workstation's diagnosis: each thing a gate needs gives one line,
// "ok", "aviso" or "error" with what to do, and any error makes the exit non-zero. Each case
// breaks a sound workstation (databases, company certificate, sandbox relay, voucher
// folder) in one way a technician meets.
#include "actualizaciones.h"
#include "cert_store.h"
#include "closed_port.h"
#include "ctl_run.h"
#include "data_service.h"
#include "gate_test.h"
#include "registry.h"
#include "sandbox_server.h"
#include "settings.h"
#include "test_certificates.h"
#include "two_database_test.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <functional>

namespace {

using zt::zarpelctl;

// Runs zarpelctl check on a workstation built by the fixture, changes something and matches the
// printed line and the exit code. The command is another process, so changes reach it through the
// settings, the data-source lists, the certificate store, the voucher folder, the databases or a
// local port. lineOf takes one subject's line out of the output for the comparison. The table of
// breakages rebuilds the workstation between cases, while the smaller loops overwrite what the
// case before had set.
void write(const QString& path, const QString& text) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write " + path.toStdString());
    f.write(text.toUtf8());
}

// A grey picture as a 24-bit BMP file, the simplest one a camera folder may hold.
QByteArray gray_bmp(int width, int height) {
    // BMP rows take a multiple of four bytes. A row of 5 pixels has 15 bytes and becomes 18 / 4 *
    // 4 = 16; one of 64 pixels has 192 and stays so.
    const int row = (width * 3 + 3) / 4 * 4;
    QByteArray b;
    // BMP numbers go lowest byte first: 54 in four bytes is written as 36 00 00 00 in hexadecimal.
    auto le = [&b](quint32 v, int bytes) {
        for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xff));
    };
    b.append("BM");
    // The size of the whole file. For 64x48 it is 54 + 192 * 48 = 9270 bytes, and a reader may
    // reject a file whose length disagrees.
    le(54 + row * height, 4);
    le(0, 4);
    // The pixels begin after the 14-byte file header and the 40-byte picture header, with no
    // palette between them.
    le(54, 4);
    le(40, 4);
    le(width, 4);
    // A positive height means the rows are stored from the bottom up, which makes no difference to
    // a picture of one colour.
    le(height, 4);
    le(1, 2);
    le(24, 2);
    le(0, 4);
    le(row * height, 4);
    le(2835, 4);
    le(2835, 4);
    le(0, 4);
    le(0, 4);
    // Equal bytes for blue, green and red give grey. The padding gets the same value, which
    // readers skip.
    b.append(QByteArray(row * height, char(0x80)));
    return b;
}

}  // namespace

// The sound workstation that the cases start from: the fixture's databases and certificate, a
// running sandbox, and the three data sources zarpel, ze1920 and WS listed for the command to open
// by name.
class CtlCheck : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        // A skip or a fatal failure in the base only returns from its own SetUp, so it is checked
        // here before going on with a workstation that may be half built.
        if (IsSkipped() || HasFatalFailure()) return;
        startSandbox();
        listSources(env->path("ze1920.db"), true);
    }
    // Writes the whole list again, so a second call replaces the first. Another depositFile puts
    // the wrong database behind ze1920, and withWs false leaves WS undefined.
    void listSources(const QString& depositFile, bool withWs) {
        QString text = "[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") + "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" +
                       depositFile + "\n";
        if (withWs) text += "\n[WS]\nDriver=SQLite3\nDatabase=" + env->path("ws.db") + "\n";
        env->setSystemDataSources(text);
    }
    // The company certificate replaced by one of the same name made by the test.
    void storeCertificate(const QDateTime& notAfter, bool withKey = true, const QString& password = {}) {
        const QString store = zarpel::personal_store_dir();
        // The good certificate has to go first: the one without a key is stored under another file
        // name, and the old empresa.p12 beside it would still satisfy the check.
        QFile::remove(store + "/empresa.p12");
        zt::CertRequest request = zt::company(kCompanyName);
        request.notBefore = QDateTime::currentDateTimeUtc().addDays(-400);
        request.notAfter = notAfter;
        const auto cert = zt::authority().issue(request, zt::company_key());
        // A PKCS#12 carries the key with the certificate and may have a password. The PEM written
        // here holds the certificate alone, which is how the case without a private key is made.
        if (withKey) zt::write_p12(store + "/empresa.p12", cert.get(), zt::company_key(), {}, password);
        else zt::write_pem(store + "/empresa.pem", cert.get());
    }
    // The subject must stand as a whole second word after the level, so the name of a subject
    // inside another line's message is not taken for its line. No match gives an empty string,
    // which the tests also use to show that a subject has no line.
    QString lineOf(const QString& out, const QString& what) {
        for (const QString& line : out.split('\n'))
            if (QRegularExpression("^[a-z]+ +" + QRegularExpression::escape(what) + " ").match(line).hasMatch()) return line;
        return {};
    }
};

// One way to break the workstation and what the check must then say. An error line goes with exit
// code 1, while a line with aviso leaves it at 0.
struct Rotura {
    const char* nombre;
    std::function<void()> rompo;
    QString que;    // the line's subject
    // A regular expression tied to the start of the line. It ends in $ where nothing may follow;
    // without it the rest of the message is left open.
    QString linea;  // what the line must match, from its start
    int salida;
};

TEST_P(CtlCheck, ASoundWorkstationPassesAndEachBreakageGivesItsLineAndExitCode) {
    // One reading of the clock serves both the certificates and the dates expected in the
    // messages. The certificate close to its end has 10 days and one hour left, which counts as 10
    // or 11 days depending on whether that hour passes midnight, hence the pattern 1[01].
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // The breakages are functions called inside the loop, so each acts on the workstation just
    // built and not on the one that stood when the table was made. For the same reason the
    // expected lines have patterns in place of temporary paths and of ports chosen at run time.
    const Rotura roturas[] = {
        {"sano", [this] {}, "certificado",
         "ok +certificado +Empresa Demo SA \\(empresa.p12\\), vence el \\d\\d/\\d\\d/\\d{4}, en \\d+ dias, con clave privada$", 0},
        {"RUT de la demostracion", [this] {}, "empresa",
         "aviso +empresa +RUT 210000000012, deposito 1920: son los de la demostracion; ponga los del deposito en "
         "Archivo > Configuracion \\(F4\\)$",
         0},
        {"sin RUT", [this] { exec("update configuracion set rut = '', codDepo = '' where 1=1"); },
         "empresa", "error +empresa +faltan el RUT de la empresa y el codigo del deposito: pongalos en Archivo > Configuracion", 1},
        {"sin certificado", [this] { QFile::remove(zarpel::personal_store_dir() + "/empresa.p12"); }, "certificado",
         "error +certificado +No se encontro certificado Digital de Empresa Demo SA \\(.*\\): importe uno vigente con "
         "zarpelctl certs importar ARCHIVO.p12$",
         1},
        {"certificado vencido", [this, now] { storeCertificate(now.addDays(-3)); }, "certificado",
         "error +certificado +El certificado Empresa Demo SA vencio el " + now.addDays(-3).toLocalTime().toString("dd/MM/yyyy"), 1},
        {"certificado por vencer", [this, now] { storeCertificate(now.addDays(10).addSecs(3600)); }, "certificado",
         "aviso +certificado +Empresa Demo SA \\(empresa.p12\\), vence el .*, en 1[01] dias: pida el nuevo", 0},
        {"certificado sin clave", [this, now] { storeCertificate(now.addDays(300), false); }, "certificado",
         "error +certificado +Empresa Demo SA \\(empresa.pem\\).*: no trae la clave privada", 1},
        {"certificado con contrasena, sin terminal",
         [this, now] { storeCertificate(now.addDays(300), true, "de-la-empresa"); }, "certificado",
         "error +certificado +No se encontro certificado Digital de Empresa Demo SA \\(.*\\): empresa.p12 pide contrasena "
         "y no se abrio \\(sin una terminal no se pregunta\\): corra zarpelctl check en una terminal y dela$",
         1},
        {"sin ajuste CERT", [this] { salvo_registro("CERT210000000012", ""); }, "certificado",
         "error +certificado +el ajuste CERT210000000012 no nombra el certificado de la empresa", 1},
        {"relay cerrado", [this] { salvo_registro("RELAYHOST", QString("http://127.0.0.1:%1").arg(zt::closed_port())); },
         "relay", "error +relay +http://127.0.0.1:\\d+: conexion rechazada \\(nada atiende en el puerto \\d+\\); revise RELAYHOST", 1},
        {"RELAYHOST mal escrito", [this] { salvo_registro("RELAYHOST", "htp://127.0.0.1:8642"); }, "DUA",
         "error +DUA +htp://127.0.0.1:8642: la direccion \"htp://127.0.0.1:8642\" no empieza con http:// ni https://", 1},
        {"servidor sin nombre", [this] { salvo_registro("RELAYHOST", "http://no-existe.invalid:8642"); }, "relay",
         "error +relay +http://no-existe.invalid:8642: no se encuentra el nombre no-existe.invalid", 1},
        {"sin carpeta de voucher", [this] { salvo_ini(QString(), "DIRECTORIO", "VOUCHER", env->path("no-esta")); },
         "voucher", "error +voucher +la carpeta .*/no-esta no existe: creela o corrija con zarpelctl ini set DIRECTORIO VOUCHER", 1},
        {"voucher sin escritura", [this] { salvo_ini(QString(), "DIRECTORIO", "VOUCHER", "/proc"); }, "voucher",
         "error +voucher +no se puede escribir en /proc: de permiso de escritura", 1},
        {"voucher sin plantilla", [this] { QFile::remove(voucherDir() + "/voucherzarpel.rtf"); }, "voucher",
         "error +voucher +falta la plantilla .*/voucherzarpel.rtf", 1},
        {"plantilla con un tag partido",
         [this] { write(voucherDir() + "/voucherzarpel.rtf", "{\\rtf1 [CODIGO] [CHO}{\\rtlch FER]}\n"); }, "voucher",
         "aviso +voucher +.*CHOFER", 0},
        {"falta WS", [this] { listSources(env->path("ze1920.db"), false); }, "WS",
         "error +WS +FALLA el origen de datos \"WS\" como usuario \"sysdba\" \\(ajustes DBUSER / DBPASS\\): no esta definido ni "
         "en .* ni en .*odbc.ini: agreguelo",
         1},
        {"base del deposito equivocada", [this] { listSources(env->path("zarpel.db"), true); }, "ze1920",
         "error +ze1920 +abierta motor=SQLITE, .*actualizacion=\\? \\(la base no tiene la tabla CONFIG01: no es la base del deposito\\)$", 1},
        {"origen de usuario que tapa el del sistema",
         [this] {
             // ODBCINI names the user's own list, which unixODBC consults before the system one.
             // The system's zarpel stays sound, so the error must come from noticing that the name
             // is defined twice.
             write(qEnvironmentVariable("ODBCINI"), "[zarpel]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" +
                                                        QString::number(zt::closed_port()) + "\nDatabase=zarpel\n");
         },
         "zarpel", "error +zarpel +el origen de usuario en .*user.ini \\(driver PostgreSQL Unicode\\) tapa el del sistema en "
                   ".*odbc.ini \\(driver SQLite3\\): el puesto usa el de usuario; borre el que sobra$", 1},
        {"usuario del origen distinto de DBUSER",
         [this] {
             listSources(env->path("ze1920.db"), true);
             // The same three sources, with a user on zarpel that differs from the DBUSER setting.
             // SQLite opens the file whatever the user, so a warning is expected and the exit code
             // stays 0.
             env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nUsername=porteria\nDatabase=" + env->path("zarpel.db") +
                                       "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + env->path("ze1920.db") +
                                       "\n\n[WS]\nDriver=SQLite3\nDatabase=" + env->path("ws.db") + "\n");
         },
         "zarpel", "aviso +zarpel +.*odbc.ini nombra al usuario \"porteria\", pero el puesto entra como \"sysdba\" \\(ajuste DBUSER", 0},
        {"servidor apagado",
         [this] {
             // zarpel alone is moved to a PostgreSQL server on a port where nothing listens. The
             // other two sources stay good, so the failure can be put down to that server.
             env->setSystemDataSources("[zarpel]\nDriver=PostgreSQL Unicode\nServername=127.0.0.1\nPort=" +
                                       QString::number(zt::closed_port()) + "\nDatabase=zarpel\n\n[ze1920]\nDriver=SQLite3\nDatabase=" +
                                       env->path("ze1920.db") + "\n\n[WS]\nDriver=SQLite3\nDatabase=" + env->path("ws.db") + "\n");
         },
         "zarpel",
         "error +zarpel +FALLA servidor 127.0.0.1:\\d+: conexion rechazada \\(nada atiende en el puerto \\d+\\); el "
         "origen de datos \"zarpel\" \\(driver PostgreSQL Unicode, definido en .*odbc.ini\\) .*: compruebe que "
         "PostgreSQL corre",
         1},
        {"camara que da foto",
         [this] {
             QFile foto(env->path("porton.bmp"));
             ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
             // The expected line gives the size 64x48, so finding the file is not enough: the
             // check has to read the picture.
             foto.write(gray_bmp(64, 48));
             // Closing writes out what is still buffered before the command, a separate process,
             // reads the file.
             foto.close();
             salvo_registro("CAMARA", env->path("porton.bmp"));
         },
         "camara", "ok +camara +.*: foto de 64x48$", 0},
        {"camara que no da foto", [this] { salvo_registro("CAMARA", env->path("no-hay.jpg")); }, "camara",
         "error +camara +.*: revise CAMARA", 1},
    };
    for (const Rotura& rotura : roturas) {
        SCOPED_TRACE(rotura.nombre);
        // The breakage comes before the command starts, as the child takes its environment and
        // reads its files from then on.
        rotura.rompo();
        const zt::CtlRun r = zarpelctl({"check"});
        EXPECT_EQ(r.exitCode, rotura.salida) << qPrintable(r.out + r.err);
        const QString line = lineOf(r.out, rotura.que);
        // When the subject has no line at all, the empty string fails the pattern too, and the
        // message then shows the full output.
        EXPECT_TRUE(QRegularExpression("^" + rotura.linea).match(line).hasMatch()) << qPrintable(line + "\n---\n" + r.out);
        // Back to the sound workstation for the next case.
        TearDown();
        // The last case rebuilds as well, which leaves a workstation for the TearDown that
        // GoogleTest calls after the test body.
        SetUp();
        // An ASSERT that fails inside SetUp returns from SetUp alone. Without this line the loop
        // would go on to the next case with an unfinished workstation and report misleading
        // failures.
        ASSERT_FALSE(HasFatalFailure());
    }
}

// Every line of a sound workstation, each in its order and with its level.
TEST_P(CtlCheck, ASoundWorkstationSaysOkForEachPart) {
    // The updates run here in the test's own process, before the command, so that the deposit's
    // line has nothing pending to tell.
    Actualizaciones(gate.get(), depo.get()).actualizar();
    const zt::CtlRun r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    QStringList levels;
    // Reduces a line to its level and subject. The columns are padded with several spaces, and
    // simplified makes them single, so "ok     ajustes     leidos de" becomes "ok ajustes".
    for (const QString& line : r.out.split('\n', Qt::SkipEmptyParts)) levels << line.section(' ', 0, 0) + " " + line.simplified().section(' ', 1, 1);
    // The comparison covers the order and the number of lines, so an unexpected datos, camara or
    // impresora line fails as well. The company gets a warning because the fixture has the
    // demonstration RUT and deposit, and a warning still allows exit code 0.
    EXPECT_EQ(levels, (QStringList{"ok ajustes", "ok zarpel", "ok ze1920", "ok WS", "aviso empresa", "ok certificado", "ok DUA",
                                   "ok relay", "ok voucher"}))
        << qPrintable(r.out);
    // Matching at the end of the line shows that no text about pending updates follows the number.
    EXPECT_TRUE(lineOf(r.out, "ze1920").endsWith("actualizacion=" + QString::number(Actualizaciones::kUltimoPaso)))
        << qPrintable(r.out);
    // The line must name the list the source was read from, which tells a technician with two
    // lists which one to edit.
    EXPECT_TRUE(lineOf(r.out, "zarpel").contains("driver SQLite3 en " + env->systemOdbcIni())) << qPrintable(r.out);
}

// A data source that DATOSREMOTOS sends through the remote data service gets the service's
// line (a connection only) and its own line from the service's login; the deposit's still
// says how far the schema updates ran, read through the service.
TEST_P(CtlCheck, TheRemoteDataServiceHasItsLineWhenADataSourceGoesThroughIt) {
    sandbox::Options o;
    // The base this service offers. The case that sends WS through it relies on WS being unknown
    // there.
    o.dataDsn = "ze1920";
    // A server apart from the fixture's sandbox. It has to live until the end of the test, because
    // the steps after the loop still use it.
    SandboxServer datos([o](httplib::Server& s) { sandbox::add_data_service(s, o); });
    // The address goes into regular expressions, where an unescaped dot would match any character.
    const QString servicio = QRegularExpression::escape(datos.url() + "/ws/wsdata.exe");
    // Chosen once for the whole test, so the expected messages can name the exact port instead of
    // a pattern.
    const int cerrado = zt::closed_port();
    const QString cerrada = QString("http://127.0.0.1:%1/ws/wsdata.exe").arg(cerrado);
    // Two lines are checked in each case, since the service can accept the connection and still
    // fail to open a particular base.
    struct Caso {
        const char* nombre;
        QString remotos, webhost;
        QString que, linea;  // one line the case must show, from its start
        QString otro, otraLinea;
        int salida;
    };
    // The cases also fix how DATOSREMOTOS is read: ZE1920 still sends ze1920 through the service,
    // though the message repeats the name as written, and a list may have spaces after its commas.
    // An unknown name such as zarpel2 brings a warning and leaves ze1920 opened locally.
    const Caso casos[] = {
        {"el deposito por el servicio", "ze1920", datos.url(), "datos",
         "ok +datos +" + servicio + " acepta la conexion \\(lo usa ze1920\\)$", "ze1920",
         "ok +ze1920 +abierta por el servicio de datos remoto " + servicio +
             ", actualizacion=ninguna de \\d+: las pendientes corren al iniciar zarpel$",
         0},
        {"servicio cerrado", "ZE1920", QString("http://127.0.0.1:%1").arg(cerrado), "datos",
         "error +datos +" + QRegularExpression::escape(cerrada) + ": conexion rechazada \\(nada atiende en el puerto " +
             QString::number(cerrado) + "\\) \\(lo usa ZE1920\\); revise WEBHOST \\(zarpelctl setting set WEBHOST",
         "ze1920",
         QString("error +ze1920 +FALLA por el servicio de datos remoto: El servicio de datos no respondio "
                 "\\(http://127.0.0.1:%1.*: conexion rechazada.*: revise WEBHOST, DBUSER / DBPASS")
             .arg(cerrado),
         1},
        {"base que el servicio no tiene", "WS, ze1920", datos.url(), "datos",
         "ok +datos +" + servicio + " acepta la conexion \\(lo usan WS, ze1920\\)$", "WS",
         "error +WS +FALLA por el servicio de datos remoto: Base desconocida: WS: revise WEBHOST, DBUSER / DBPASS y que "
         "el servicio conozca la base \"WS\"$",
         1},
        {"nombre que no es del puesto", "zarpel2", datos.url(), "datos",
         "aviso +datos +DATOSREMOTOS nombra zarpel2, que no es un origen del puesto \\(zarpel, ze1920, WS\\): corrija "
         "DATOSREMOTOS",
         "ze1920", "ok +ze1920 +abierta motor=SQLITE", 0},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Both settings are written in every case, so nothing carries over from the one before and
        // the workstation need not be rebuilt.
        salvo_registro("DATOSREMOTOS", caso.remotos);
        salvo_registro("WEBHOST", caso.webhost);
        const zt::CtlRun r = zarpelctl({"check"});
        EXPECT_EQ(r.exitCode, caso.salida) << qPrintable(r.out + r.err);
        for (const auto& [que, linea] : {std::pair{caso.que, caso.linea}, std::pair{caso.otro, caso.otraLinea}})
            EXPECT_TRUE(QRegularExpression("^" + linea).match(lineOf(r.out, que)).hasMatch()) << qPrintable(r.out);
    }
    // The workstation itself opens the deposit through the service: its start runs the
    // schema updates there, and with the service gone it cannot open the deposit.
    salvo_registro("DATOSREMOTOS", "ze1920");
    salvo_registro("WEBHOST", datos.url());
    // The first case showed the deposit with no update done. After this command the next check
    // reads the last step's number through the service, which shows that the updates ran there.
    zt::CtlRun r = zarpelctl({"pendientes"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.out + r.err);
    EXPECT_TRUE(lineOf(zarpelctl({"check"}).out, "ze1920")
                    .endsWith("remoto " + datos.url() + "/ws/wsdata.exe, actualizacion=" +
                              QString::number(Actualizaciones::kUltimoPaso)));
    // The local list still defines ze1920, so a command that quietly fell back to it would succeed
    // and fail this part of the test.
    salvo_registro("WEBHOST", QString("http://127.0.0.1:%1").arg(cerrado));
    r = zarpelctl({"pendientes"});
    EXPECT_NE(r.exitCode, 0);
    EXPECT_TRUE(r.err.contains("No se pudo abrir la base de datos \"ze1920\": El servicio de datos no respondio"))
        << qPrintable(r.err);
    // Without DATOSREMOTOS no data source goes through the service, and it has no line.
    salvo_registro("DATOSREMOTOS", "");
    // WEBHOST still points at the closed port here. With no source sent through the service that
    // must not matter, and lineOf finds nothing.
    EXPECT_EQ(lineOf(zarpelctl({"check"}).out, "datos"), QString());
}

// A workstation that registers entries prints vouchers: the check asks CUPS for its
// default printer. CUPS's lpstat is played by a script printing what lpstat prints.
TEST_P(CtlCheck, AWorkstationThatPrintsVouchersHasItsPrinterLine) {
    // Kept to be put back at the end, because the change below affects the whole test process and
    // not just the command.
    const QByteArray path = qgetenv("PATH");
    const QString bin = env->path("bin");
    QDir().mkpath(bin);
    // PATH is replaced and not extended, so an lpstat installed on the machine cannot answer in
    // place of the script. The scripts still run, as they name /bin/sh in full and use only echo.
    qputenv("PATH", bin.toLocal8Bit());
    // The printer's line depends on this setting, as the last check of the test shows by turning
    // it off.
    salvo_registro_entero("INGRESOS", 1);
    const struct {
        const char* nombre;
        QString lpstat;  // the script's body; empty: no lpstat at all
        QString linea;
    } casos[] = {
        {"sin CUPS", {}, "aviso +impresora +no se pudo preguntar a CUPS \\(lpstat\\): instale cups-client"},
        {"con predeterminada", "echo 'system default destination: Oficina'", "ok +impresora +predeterminada Oficina$"},
        {"sin predeterminada", "echo 'no system default destination'",
         "aviso +impresora +CUPS no tiene impresora predeterminada: elija una \\(lpoptions -d IMPRESORA\\)"},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        // Removes the script of the case before. The first case needs the folder without any
        // lpstat.
        QFile::remove(bin + "/lpstat");
        if (!caso.lpstat.isEmpty()) {
            write(bin + "/lpstat", "#!/bin/sh\n" + caso.lpstat + "\n");
            // A file that is not executable is passed over in the search along PATH, and the case
            // would look like the one without CUPS.
            QFile::setPermissions(bin + "/lpstat", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        const zt::CtlRun r = zarpelctl({"check"});
        EXPECT_TRUE(QRegularExpression("^" + caso.linea).match(lineOf(r.out, "impresora")).hasMatch()) << qPrintable(r.out);
    }
    // Later tests in this process share the environment. The checks in the loop are EXPECTs, so a
    // failed one does not skip this line.
    qputenv("PATH", path);
    // A workstation that registers no entries prints nothing: no line.
    salvo_registro_entero("INGRESOS", 0);
    EXPECT_EQ(lineOf(zarpelctl({"check"}).out, "impresora"), QString());
}

TEST_P(CtlCheck, SaysPlainlyHowFarTheSchemaUpdatesHaveRun) {
    // The text that follows the step reached while updates remain. With step 1 recorded the line
    // ends in "actualizacion=1 de", the number of the last step and the notice that the rest run
    // when zarpel starts.
    const QString pending = QString(" de %1: las pendientes corren al iniciar zarpel").arg(Actualizaciones::kUltimoPaso);
    zt::CtlRun r = zarpelctl({"check"});
    EXPECT_TRUE(lineOf(r.out, "ze1920").endsWith("actualizacion=ninguna" + pending)) << qPrintable(r.out);
    // This is SQLite's own message for a missing column. On a deposit without updates the line
    // must say "ninguna" and not pass the database's error on to the technician.
    EXPECT_FALSE(r.out.contains("no such column")) << qPrintable(r.out);
    {
        // Step 1 is recorded directly, which gives the state between none and all. The braces end
        // the object's life before the command opens the same database.
        Actualizaciones updates(gate.get(), depo.get());
        updates.set_actualizacion(1);
    }
    r = zarpelctl({"check"});
    EXPECT_TRUE(lineOf(r.out, "ze1920").endsWith("actualizacion=1" + pending)) << qPrintable(r.out);
}

// The settings file alone, on databases and nothing else.
class CtlAjustes : public zt::TwoDatabaseTest {
protected:
    // Leaves out WS, the certificate and the relay. The check therefore finds other faults here,
    // and the tests look at the line on the settings instead of expecting a clean result.
    void SetUp() override {
        TwoDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        env->setSystemDataSources("[zarpel]\nDriver=SQLite3\nDatabase=" + env->path("zarpel.db") +
                                  "\n\n[ze1920]\nDriver=SQLite3\nDatabase=" + env->path("ze1920.db") + "\n");
    }
};

// The settings file is the check's first line. One that cannot be read whole fails the
// check, names the file and why, and stops every other command before it works on
// defaults or writes over the file.
TEST_P(CtlAjustes, ASettingsFileThatCannotBeReadWholeIsNamedAndStopsTheOtherCommands) {
    const QString file = zarpel::registry_file_path();
    // Makes sure that the file exists and holds a value with 8642 in it, the place where it is cut
    // further down.
    ASSERT_EQ(zarpelctl({"setting", "set", "RELAYHOST", "http://relay.deposito:8642"}).exitCode, 0);
    zt::CtlRun r = zarpelctl({"check"});
    // The rest of this bare workstation (no certificate, no relay) is for the other cases.
    EXPECT_TRUE(r.out.startsWith("ok     ajustes     leidos de " + file + "\n")) << qPrintable(r.out);

    QFile settings(file);
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    const QByteArray whole = settings.readAll();
    settings.close();
    // Cuts the file inside the address, just before its port. What comes earlier remains whole,
    // and the last value loses its end, as in a write that stopped halfway.
    const QByteArray broken = whole.left(whole.indexOf("8642"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write(broken);
    settings.close();
    const int line = broken.count('\n') + 1;
    // The check and the other commands give this same text. They differ in what goes around it:
    // the check adds what to do, the others put their name first.
    const QString cut = QString("No se puede leer la configuracion del puesto en %1: la linea %2 tiene un valor cortado o "
                                "mal escrito")
                            .arg(file)
                            .arg(line);

    r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("error  ajustes     " + cut + ": corrija o reemplace el archivo\n")) << qPrintable(r.out);
    // The check does not stop at the bad settings file; it goes on and still reports the deposit
    // database as open.
    EXPECT_TRUE(r.out.contains(QRegularExpression("\nok +ze1920 +abierta "))) << qPrintable(r.out);
    // One command that reads a setting, one that writes one and one that does the workstation's
    // work. All three must refuse before doing anything with settings read in part.
    for (const QStringList& args : {QStringList{"setting", "get", "RELAYHOST"},
                                    QStringList{"setting", "set", "RELAYHOST", "http://otro"},
                                    QStringList{"dua", "123", "2026"}}) {
        r = zarpelctl(args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(args.join(" "));
        EXPECT_TRUE(r.err.contains("zarpelctl " + args.first() + ": " + cut + "\n")) << qPrintable(r.err);
    }
    ASSERT_TRUE(settings.open(QIODevice::ReadOnly));
    // Equal bytes show that the refused "setting set" did not write the file again, which would
    // have lost the settings that could not be read.
    EXPECT_EQ(settings.readAll(), broken);
    settings.close();

    // The file has to go before a folder can take its name. A folder fails on opening and not on
    // parsing, so this message gives a reason without a line number.
    QFile::remove(file);
    QDir().mkpath(file);
    r = zarpelctl({"check"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.startsWith("error  ajustes     No se puede leer la configuracion del puesto en " + file +
                                 ": es una carpeta, no un archivo: corrija o reemplace el archivo\n"))
        << qPrintable(r.out);
}

// A value that cannot be stored is not a silent exit 1: the command says why.
TEST_P(CtlAjustes, ASettingThatCannotBeStoredSaysWhy) {
    // mkpath also creates the folders above, so the command cannot fail for want of the settings
    // folder. What stops it is a folder standing where the lock file should be.
    QDir().mkpath(zarpel::registry_file_path() + ".lock");  // the writers' lock cannot be taken
    // A text, a whole number and an ini value are written by different commands, yet all three
    // must report the same lock file.
    for (const QStringList& args : {QStringList{"setting", "set", "RELAYHOST", "http://relay"},
                                    QStringList{"setting", "set", "INGRESOS", "1", "--entero"},
                                    QStringList{"ini", "set", "DIRECTORIO", "VOUCHER", "/tmp"}}) {
        const zt::CtlRun r = zarpelctl(args);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(args.join(" "));
        EXPECT_TRUE(r.err.contains("No se pudo bloquear " + zarpel::registry_file_path() + ".lock"))
            << qPrintable(args.join(" ") + ": " + r.err);
    }
}


// The check reads SQLite files listed by the test; one engine is enough for a tool test.
INSTANTIATE_TEST_SUITE_P(Engines, CtlCheck, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
// The function ends each test's name with the engine's name where GoogleTest would put an index,
// so a failure says which engine it ran on.
INSTANTIATE_TEST_SUITE_P(Engines, CtlAjustes, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });
