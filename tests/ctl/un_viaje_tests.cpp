// One truck, one trip at customs: two workstations registering the same exit at the
// same moment, a relay that does not take the trip, an answer whose writing is
// refused, a trip left without answer and settled by hand, and the reconciliation.
// The workstations are zarpelctl processes on the test's databases, on both engines.
#include "bandeja_envios.h"
#include "busqueda_dua.h"
#include "closed_port.h"
#include "ctl_gate_test.h"
#include "dropping_relay.h"
#include "envio_viaje.h"
#include "envios_dna.h"
#include "https_client.h"
#include "puesto.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "registro_ingreso.h"
#include "settings.h"
#include "transmision_dna.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <httplib.h>
#include <atomic>
#include <map>

namespace {

using zt::CtlRun;
using zt::zarpelctl;

constexpr int kSalidas = 5;

QString matricula(int ordinal) { return QStringLiteral("SUV%1").arg(ordinal, 4, 10, QLatin1Char('0')); }

class UnViaje : public CtlGateTest {
protected:
    void SetUp() override {
        CtlGateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DuaXml dua;
        dua.contenedores.clear();
        dua.movimientos.clear();
        for (int i = 1; i <= kSalidas; ++i)
            dua.movimientos.push_back({matricula(i), "", "", "S", "SAL", QString::number(i), "2024-11-05", "09:15"});
        serveDua("000123", 2026, dua);
        listoParaZarpelctl();
    }

    // zarpelctl opens "zarpel" and "ze1920": the test's own data sources, on either
    // engine, are listed under those names for the child processes.
    void listoParaZarpelctl() {
        QFile f(QString::fromLocal8Bit(qgetenv("ODBCINI")));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QString sistema;
        for (const QString& seccion : QString::fromUtf8(f.readAll()).split("\n[")) {
            for (const QString base : {"zarpel", "ze1920"}) {
                const QString propio = "[" + env->dsn(base) + "]";
                QString s = seccion.startsWith('[') ? seccion : "[" + seccion;
                if (!s.startsWith(propio)) continue;
                s.replace(0, propio.size(), "[" + base + "]");
                sistema += s.trimmed() + "\n\n";
            }
        }
        env->setSystemDataSources(sistema);
    }

    void TearDown() override {
        puesto.reset();
        CtlGateTest::TearDown();
    }

    // The registration of exit `ordinal` by this process's own workstation, on the DUA
    // it downloaded while the relay host answered.
    ResultadoIngreso registro(int ordinal) {
        if (!puesto) {
            AperturaPuesto apertura = Puesto::abro(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS"});
            EXPECT_TRUE(apertura.puesto) << qPrintable(apertura.fallo);
            puesto = std::move(apertura.puesto);
            if (!puesto) return {};
            const QString relay = leo_registro_texto("RELAYHOST");
            relayBack();
            const ResultadoDua encontrado = busco_dua(*puesto, "123", 2026);
            EXPECT_TRUE(encontrado.encontrado());
            documento = encontrado.documento;
            relayAt(relay);
        }
        DatosIngreso datos;
        datos.ordinal = ordinal;
        datos.matricula = matricula(ordinal);
        return registro_ingreso(*puesto, documento, datos);
    }

    void relayAt(const QString& url) { salvo_registro("RELAYHOST", url); }
    void relayBack() { relayAt(QStringLiteral("http://127.0.0.1:%1").arg(sandbox->port())); }

    static QStringList ingreso(int ordinal, const QStringList& mas = {}) {
        return QStringList{"ingreso", "123", "2026", QString::number(ordinal), "--matricula", matricula(ordinal)} + mas;
    }

    // How many trips of each exit reached the relay.
    std::map<int, int> viajesPorSalida() {
        std::map<int, int> n;
        static const QRegularExpression ordinal("<Ordinal>(\\d+)</Ordinal>");
        for (const QString& t : receivedTrips()) ++n[ordinal.match(t).captured(1).toInt()];
        return n;
    }

    // Both commands started together, then waited for.
    static std::pair<CtlRun, CtlRun> aLaVez(const QStringList& a, const QStringList& b) {
        QProcess p1, p2;
        p1.start(ZARPEL_CTL_BIN, a);
        p2.start(ZARPEL_CTL_BIN, b);
        p1.waitForFinished(-1);
        p2.waitForFinished(-1);
        auto de = [](QProcess& p) {
            return CtlRun{p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
                          QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
        };
        return {de(p1), de(p2)};
    }

    std::unique_ptr<Puesto> puesto;
    DocumentoDua documento;  // the DUA this workstation's search found

    int idDeSalida(int ordinal) {
        return text("select m.id from movimientos m join documentos d on d.id = m.IdDocumento where m.ordinalDNA = " +
                    QString::number(ordinal))
            .toInt();
    }
};

// The second workstation waits for the first one's unit, then finds its movement and
// says so: each exit is registered and sent once, whichever of the two came first.
TEST_P(UnViaje, TwoWorkstationsRegisteringOneExitAtOnceSendItsTripOnce) {
    // The workstations were started before: the schema updates ran once.
    ASSERT_EQ(zarpelctl({"dua", "123", "2026"}).exitCode, 0);
    for (int k = 1; k <= kSalidas; ++k) {
        SCOPED_TRACE("exit " + std::to_string(k));
        const auto [a, b] = aLaVez(ingreso(k), ingreso(k));
        const bool primeroA = a.exitCode == 0;
        const CtlRun& segundo = primeroA ? b : a;
        EXPECT_NE(a.exitCode == 0, b.exitCode == 0) << qPrintable(a.err + a.out + "\n--\n" + b.err + b.out);
        EXPECT_EQ(segundo.exitCode, 1);
        EXPECT_TRUE(segundo.err.contains(
            QRegularExpression("El movimiento \\d{6} de esta salida ya fue registrado \\((PEN|ING)\\) por otro puesto: "
                               "no se vuelve a ingresar")))
            << qPrintable(segundo.err + segundo.out + " exit " + QString::number(segundo.exitCode));
    }
    const std::map<int, int> viajes = viajesPorSalida();
    for (int k = 1; k <= kSalidas; ++k) EXPECT_EQ(viajes.count(k) ? viajes.at(k) : 0, 1) << "exit " << k;
    EXPECT_EQ(rows("select count(*), count(distinct ordinalDNA) from movimientos where estado = 'ING'"),
              QStringList{QString("%1|%1").arg(kSalidas)});
}

// With the relay away the truck is registered "PEN" and its trip waits; it is sent
// again without any question, by the operator or by the outbox of either of two
// workstations, each trip once.
TEST_P(UnViaje, TripsThatNeverLeftWaitAndGoOnceWhenTheRelayAnswersAgain) {
    const int cerrado = zt::closed_port();
    relayAt(QStringLiteral("http://127.0.0.1:%1").arg(cerrado));
    for (int k = 1; k <= 3; ++k) {
        const ResultadoIngreso r = registro(k);
        EXPECT_EQ(r.mensaje, QStringLiteral("No se pudo conectar con DNA (127.0.0.1:%1: conexion rechazada): el viaje "
                                            "no salio; se enviara cuando DNA responda")
                                 .arg(cerrado));
        EXPECT_TRUE(r.enEspera);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.estado, "PEN");
        ASSERT_EQ(r.respuesta.filas.size(), 1);
        EXPECT_EQ(r.respuesta.filas[0].descripcion, "No se pudo conectar con DNA");
        EXPECT_EQ(r.respuesta.filas[0].ayuda, QStringLiteral("El viaje no salio (127.0.0.1:%1: conexion rechazada)").arg(cerrado));
    }
    // An unknown host is as absent as a closed port.
    relayAt("http://zarpel-relay-inexistente.invalid:8642");
    CtlRun r = zarpelctl({"ingreso", "--reenviar", QString::number(idDeSalida(1))});
    EXPECT_TRUE(r.err.contains("(zarpel-relay-inexistente.invalid:8642: nombre no encontrado): el viaje no salio"))
        << qPrintable(r.err);
    EXPECT_FALSE(r.err.contains("--confirmo-reenvio"));
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(rows("select estado, case when FechaEnvioDna is null then 'nunca' else 'enviado' end from movimientos"),
              QStringList({"PEN|nunca", "PEN|nunca", "PEN|nunca"}));

    r = zarpelctl({"pendientes"});
    EXPECT_TRUE(r.out.startsWith("En espera (no salieron, se envian solos): 3\n")) << qPrintable(r.out);

    relayBack();
    const auto [a, b] = aLaVez({"pendientes", "--enviar"}, {"pendientes", "--enviar"});
    EXPECT_EQ(a.exitCode, 0) << qPrintable(a.err + a.out);
    EXPECT_EQ(b.exitCode, 0) << qPrintable(b.err + b.out);
    const std::map<int, int> viajes = viajesPorSalida();
    EXPECT_EQ(viajes, (std::map<int, int>{{1, 1}, {2, 1}, {3, 1}}));
    EXPECT_EQ(rows("select estado from movimientos where ordinalentrada > 4500"), QStringList({"ING", "ING", "ING"}));
    EXPECT_TRUE(zarpelctl({"pendientes"}).out.startsWith("En espera (no salieron, se envian solos): 0\n"));
}

// How a relay host in front of customs fails an upload: it takes the whole body and
// then answers 500, answers something that is not XML, stays silent, or closes. In
// none of them does the trip reach customs.
enum class Falla { Ninguna, Error500, Basura, Silencio, Cierra };

class RelayQueFalla {
public:
    explicit RelayQueFalla(int sandboxPort)
        : relay_([this, sandboxPort](const zt::RawRequest& q) { return answer(sandboxPort, q); },
                 [this](const zt::RawRequest& q) { return esSubida(q) && falla_ == Falla::Cierra; }) {
        relay_.slowDown([this](const zt::RawRequest& q) { return esSubida(q) && falla_ == Falla::Silencio; },
                        kSilencioMs);
    }
    void fallo(Falla f) { falla_ = f; }
    QString url() const { return relay_.url(); }
    int port() const { return relay_.url().section(':', -1).toInt(); }
    size_t subidas() const { return relay_.uploads().size(); }

    static constexpr int kSilencioMs = 20000;  // far past the client's wait

private:
    static bool esSubida(const zt::RawRequest& q) { return q.path.rfind("/soap/", 0) == 0; }

    zt::RawAnswer answer(int sandboxPort, const zt::RawRequest& q) {
        if (esSubida(q)) {
            if (falla_ == Falla::Error500) return {500, "text/html", "Internal Server Error\n<html><body>trace</body></html>"};
            if (falla_ == Falla::Basura || falla_ == Falla::Silencio)
                return {200, "text/html", "\n Servicio en mantenimiento, intente mas tarde \n"};
        }
        httplib::Client sandbox("127.0.0.1", sandboxPort);
        const auto res = q.method == "GET" ? sandbox.Get(q.path) : sandbox.Post(q.path, q.body, q.contentType);
        return res ? zt::RawAnswer{res->status, res->get_header_value("Content-Type"), res->body}
                   : zt::RawAnswer{502, "text/plain", "sandbox unreachable"};
    }

    std::atomic<Falla> falla_{Falla::Ninguna};
    zt::DroppingRelay relay_;
};

// The client's wait for an answer, short for the silent relay; the usual one after.
struct EsperaCorta {
    explicit EsperaCorta(int ms) { THttpsClient::acorto_esperas_para_prueba(ms); }
    ~EsperaCorta() { THttpsClient::acorto_esperas_para_prueba(0); }
};

// The body went out and no readable answer came: the movement waits "PEN" marked sent
// without answer, with the cause; the outbox leaves it alone; a resend asks, naming
// the cause; once the relay is well again the confirmed resend reaches customs once,
// and a further resend is refused.
TEST_P(UnViaje, EachFaultAfterTheUploadLeavesATripSentWithoutAnswerThatGoesOnceWhenConfirmed) {
    struct Caso {
        const char* nombre;
        Falla falla;
        const char* causa;  // what the operator reads after the relay's address
    };
    const Caso casos[] = {
        {"500", Falla::Error500, "respondio HTTP 500: Internal Server Error"},
        {"garbage", Falla::Basura, "respuesta ilegible: Servicio en mantenimiento, intente mas tarde"},
        {"silent after the upload", Falla::Silencio, "sin respuesta en \\d+ s"},
        {"closed after the upload", Falla::Cierra, "corto la conexion sin responder"},
    };
    RelayQueFalla relay(sandbox->port());
    relayAt(relay.url());
    int ordinal = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nombre);
        ++ordinal;
        const QString causa = QStringLiteral("127\\.0\\.0\\.1:%1: ").arg(relay.port()) + c.causa;
        const auto leo = [](const QString& patron) { return QRegularExpression("^" + patron + "$"); };
        const size_t subidas = relay.subidas();
        relay.fallo(c.falla);
        ResultadoIngreso r;
        {
            EsperaCorta espera(c.falla == Falla::Silencio ? 1200 : 0);
            r = registro(ordinal);
        }
        EXPECT_EQ(relay.subidas(), subidas + 1);  // the whole body reached the relay
        EXPECT_EQ(viajesPorSalida().count(ordinal), 0u);  // and customs never got it
        EXPECT_EQ(r.estado, "PEN");
        EXPECT_TRUE(r.enviado);
        EXPECT_FALSE(r.enEspera);
        EXPECT_FALSE(r.aceptado);
        EXPECT_EQ(r.envio.estado, zarpel::EstadoEnvio::EnviadoSinRespuesta);
        EXPECT_TRUE(zarpel::texto_causa(r.envio).contains(leo(causa))) << qPrintable(zarpel::texto_causa(r.envio));
        ASSERT_EQ(r.respuesta.filas.size(), 1);
        EXPECT_EQ(r.respuesta.filas[0].descripcion, zarpel::kSinRespuestaDna);
        EXPECT_TRUE(r.respuesta.filas[0].ayuda.contains(
            leo("Enviado a DNA a las \\d\\d:\\d\\d sin respuesta legible: puede haber quedado registrado \\(" + causa + "\\)")))
            << qPrintable(r.respuesta.filas[0].ayuda);
        const int id = r.idMovimiento;
        ASSERT_GT(id, 0);
        const QString codigo = QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0'));
        const QStringList fila = rows("select estado, causa from envios_dna where idMovimiento = " + QString::number(id));
        ASSERT_EQ(fila.size(), 1);
        EXPECT_TRUE(fila[0].contains(leo(envio_dna::kEnviado + "\\|" + causa))) << qPrintable(fila[0]);
        EXPECT_TRUE(viaje_pendiente_de(*puesto, id).contains(leo("Enviado a DNA a las \\d\\d:\\d\\d sin respuesta")))
            << qPrintable(viaje_pendiente_de(*puesto, id));
        CtlRun ctl = zarpelctl({"pendientes"});
        EXPECT_TRUE(ctl.out.contains(QRegularExpression("Enviados sin respuesta \\(DNA puede tenerlos: registre el numero "
                                                        "o reenvie a mano\\): \\d+\\n(  .*\\n)*  " + codigo +
                                                        "  enviado .*  " + causa + "\\n")))
            << qPrintable(ctl.out);

        // The relay is well again: nothing goes out unasked.
        relay.fallo(Falla::Ninguna);
        const PasadaBandeja pasada = BandejaEnvios(*puesto).envio_pendientes();
        EXPECT_EQ(pasada.aceptados, 0);
        const ResultadoIngreso pregunta = envio_viaje(*puesto, id);
        EXPECT_TRUE(pregunta.pregunta.contains(
            leo("El viaje ya se envio a DNA el \\d\\d/\\d\\d/\\d{4} a las \\d\\d:\\d\\d sin respuesta \\(" + causa +
                "\\): puede quedar registrado dos veces\\. Si DNA ya lo tiene, registre su numero \\(Registrar numero "
                "DNA\\.\\.\\.\\)\\. ¿Reenviar\\?")))
            << qPrintable(pregunta.pregunta);
        ctl = zarpelctl({"ingreso", "--reenviar", QString::number(id)});
        EXPECT_EQ(ctl.exitCode, 1);
        EXPECT_TRUE(ctl.err.contains(QRegularExpression("sin respuesta \\(" + causa + "\\)"))) << qPrintable(ctl.err);
        EXPECT_TRUE(ctl.err.contains("repita el comando con --confirmo-reenvio")) << qPrintable(ctl.err);
        EXPECT_EQ(viajesPorSalida().count(ordinal), 0u);

        ctl = zarpelctl({"ingreso", "--reenviar", QString::number(id), "--confirmo-reenvio"});
        EXPECT_EQ(ctl.exitCode, 0) << qPrintable(ctl.err + ctl.out);
        EXPECT_EQ(viajesPorSalida()[ordinal], 1);
        EXPECT_EQ(rows("select m.estado, e.estado from movimientos m join envios_dna e on e.idMovimiento = m.id "
                       "where m.id = " + QString::number(id)),
                  QStringList{"ING|" + envio_dna::kAceptado});
        EXPECT_GT(puesto->movimientos->doy_ordinal_dna(id), 0);
        EXPECT_TRUE(viaje_pendiente_de(*puesto, id).isEmpty());
        ctl = zarpelctl({"ingreso", "--reenviar", QString::number(id), "--confirmo-reenvio"});
        EXPECT_EQ(ctl.exitCode, 1);
        EXPECT_TRUE(ctl.err.contains("DNA ya acepto el viaje")) << qPrintable(ctl.err);
        EXPECT_EQ(viajesPorSalida()[ordinal], 1);
    }
}

// With ENVIO_DIFERIDO 0 the waiting trips are the operator's: the outbox sends none.
TEST_P(UnViaje, WithoutDeferredSendingTheOutboxLeavesTheTripsToTheOperator) {
    salvo_registro_entero("ENVIO_DIFERIDO", 0);
    relayAt(QStringLiteral("http://127.0.0.1:%1").arg(zt::closed_port()));
    EXPECT_TRUE(registro(1).mensaje.endsWith("el viaje no salio; queda en espera hasta que se reenvie desde Movimientos"));
    relayBack();
    EXPECT_EQ(zarpelctl({"pendientes", "--enviar"}).exitCode, 1);
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(zarpelctl({"ingreso", "--reenviar", QString::number(idDeSalida(1))}).exitCode, 0);
    EXPECT_EQ(receivedTrips().size(), 1);
}

// The answer is kept before it is applied: when the database refuses the movement's
// change, the customs number is said and the next try applies it without an upload.
TEST_P(UnViaje, AnAcceptanceWhoseWritingIsRefusedIsAppliedAtTheNextTryWithoutAnUpload) {
    const bool pg = GetParam() == zt::Engine::PostgreSQL;
    if (pg) {
        exec("create function sin_ingreso() returns trigger as $$ begin raise exception 'escritura rechazada'; end; $$ "
             "language plpgsql");
        exec("create trigger sin_ingreso before update on movimientos for each row when (new.estado = 'ING') "
             "execute procedure sin_ingreso()");
    } else {
        exec("create trigger sin_ingreso before update on movimientos when new.estado = 'ING' "
             "begin select raise(abort, 'escritura rechazada'); end");
    }
    CtlRun r = zarpelctl(ingreso(1));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("DNA acepto el viaje (movimiento DNA 4501), pero no se pudo guardar en la base ("))
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("escritura rechazada")) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("): se aplicara en el proximo intento, sin volver a enviarlo")) << qPrintable(r.err);
    EXPECT_EQ(rows("select estado from movimientos"), QStringList{"PEN"});
    EXPECT_EQ(rows("select estado from envios_dna"), QStringList{"RES"});
    r = zarpelctl({"conciliacion"});
    EXPECT_TRUE(r.out.contains("respuesta sin aplicar: 1")) << qPrintable(r.out);

    exec("drop trigger sin_ingreso" + QString(pg ? " on movimientos" : ""));
    r = zarpelctl({"ingreso", "--reenviar", QString::number(idDeSalida(1))});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err + r.out);
    EXPECT_TRUE(r.out.contains("Se aplico la respuesta de DNA guardada: el viaje no se volvio a enviar")) << qPrintable(r.out);
    EXPECT_EQ(receivedTrips().size(), 1);
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos"), QStringList{"ING|4501"});
    EXPECT_EQ(rows("select estado, numeroDna from envios_dna"), QStringList{"ACE|4501"});
}

// A trip left without answer is settled with the number read on the authority's site:
// the movement enters with it, who recorded it is kept, and nothing goes out again.
TEST_P(UnViaje, ATripWithoutAnswerTakesTheCustomsNumberRecordedByHand) {
    auto relay = relayThatDrops();
    CtlRun r = zarpelctl(ingreso(1));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.out.contains("Envio DNA: enviado sin respuesta (127.0.0.1:")) << qPrintable(r.out);
    const QString id = QString::number(idDeSalida(1));
    EXPECT_TRUE(zarpelctl({"pendientes"}).out.contains("Enviados sin respuesta (DNA puede tenerlos: registre el numero "
                                                       "o reenvie a mano): 1\n  " +
                                                       QString("%1").arg(id.toInt(), 6, 10, QLatin1Char('0'))));

    EXPECT_EQ(zarpelctl({"numero-dna", id, "0"}).exitCode, 1);
    EXPECT_EQ(zarpelctl({"numero-dna", id}).exitCode, 2);
    r = zarpelctl({"numero-dna", id, "7764"});
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.contains(QRegularExpression("^Numero DNA 7764 registrado para el movimiento \\d{6} por .+@.+: estado "
                                                  "ING, sin volver a enviar el viaje\n$")))
        << qPrintable(r.out);
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos"), QStringList{"ING|7764"});
    EXPECT_EQ(rows("select estado, numeroDna from envios_dna"), QStringList{"MAN|7764"});
    EXPECT_EQ(relay->uploads().size(), 1u);
    EXPECT_TRUE(zarpelctl({"historial", id}).out.contains("  numero DNA registrado  envios_dna " + id + ": "))
        << qPrintable(zarpelctl({"historial", id}).out);
    r = zarpelctl({"numero-dna", id, "7765"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("ya tiene el numero DNA 7764: no se cambia")) << qPrintable(r.err);
    r = zarpelctl({"ingreso", "--reenviar", id, "--confirmo-reenvio"});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("DNA ya acepto el viaje")) << qPrintable(r.err);
    EXPECT_EQ(relay->uploads().size(), 1u);
}

// Customs accepted the trip but named no number: the truck is in, the command says so
// and ends well, the reconciliation lists it, and it is not sent again.
TEST_P(UnViaje, AnAcceptanceWithoutNumberIsSaidAndListed) {
    const int port = sandbox->port();
    zt::DroppingRelay relay(
        [port](const zt::RawRequest& q) {
            if (q.path.rfind("/soap/", 0) != 0) {  // the DUA service stays the sandbox's
                httplib::Client c("127.0.0.1", port);
                const auto res = c.Post(q.path, q.body, q.contentType);
                return res ? zt::RawAnswer{res->status, res->get_header_value("Content-Type"), res->body}
                           : zt::RawAnswer{502, "text/plain", ""};
            }
            return zt::RawAnswer{200, "text/xml",
                                 "<DAERespuesta><Respuestas><Respuesta><Tipo>N</Tipo><Codigo>7700</Codigo>"
                                 "<Descripcion>Viaje registrado</Descripcion><Ayuda/></Respuesta></Respuestas>"
                                 "</DAERespuesta>"};
        },
        zt::DroppingRelay::none());
    relayAt(relay.url());
    CtlRun r = zarpelctl(ingreso(1));
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err + r.out);
    EXPECT_TRUE(r.out.contains("Estado: ING\n")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("DNA acepto el viaje sin informar numero\n")) << qPrintable(r.out);
    const QString id = QString::number(idDeSalida(1));
    r = zarpelctl({"ingreso", "--reenviar", id});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.contains("DNA ya acepto el viaje del movimiento")) << qPrintable(r.err);
    EXPECT_EQ(relay.uploads().size(), 1u);
    r = zarpelctl({"conciliacion"});
    EXPECT_TRUE(r.out.contains("| ING | aceptado sin numero |")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("aceptado sin numero: 1, total: 1")) << qPrintable(r.out);
    // Its number, once read on the authority's site, is recorded by hand.
    EXPECT_EQ(zarpelctl({"numero-dna", id, "7801"}).exitCode, 0);
}

// Every DUA movement with where its trip stands, the counts, and the same as CSV.
TEST_P(UnViaje, TheReconciliationListsEachDuaMovementWithItsCustomsStateAndTheCounts) {
    ASSERT_EQ(registro(1).numeroDna, 4501);  // accepted
    {
        auto relay = relayThatDrops();
        EXPECT_TRUE(registro(2).enviado);  // sent without answer
        EXPECT_TRUE(registro(3).enviado);
    }
    ASSERT_EQ(zarpelctl({"numero-dna", QString::number(idDeSalida(3)), "7764"}).exitCode, 0);
    relayAt(QStringLiteral("http://127.0.0.1:%1").arg(zt::closed_port()));
    EXPECT_TRUE(registro(4).enEspera);  // waiting
    // A movement of a document the gate numbers has no trip: it is not listed.
    exec("insert into documentos (id, numero, tipo, ano) values (900, '000042', 20, 2026)");
    exec("insert into movimientos (id, IdDocumento, ordinalDNA, estado, fechaentrada) values (900, 900, 1, 'ING', '" +
         QDate::currentDate().toString("yyyyMMdd") + "')");

    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    CtlRun r = zarpelctl({"conciliacion", "--desde", hoy, "--hasta", hoy});
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.out.startsWith("Movimiento | Entrada | Estado | Aduana | Numero DNA | Desde | Detalle\n")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains("| ING | aceptado | 4501 |")) << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\| PEN \\| enviado sin respuesta \\|  \\| " + hoy +
                                                  " \\d\\d:\\d\\d \\| 127\\.0\\.0\\.1:\\d+: corto la conexion sin responder")))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\| ING \\| registrado a mano \\| 7764 \\| .* \\| registrado por .+@")))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.contains(QRegularExpression("\\| PEN \\| en espera \\|  \\| .* \\| 127\\.0\\.0\\.1:\\d+: conexion "
                                                  "rechazada")))
        << qPrintable(r.out);
    EXPECT_TRUE(r.out.endsWith("aceptado: 1, registrado a mano: 1, en espera: 1, enviado sin respuesta: 1, total: 4\n"))
        << qPrintable(r.out);
    EXPECT_FALSE(r.out.contains("000900"));

    const QString ayer = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");
    EXPECT_TRUE(zarpelctl({"conciliacion", "--hasta", ayer}).out.endsWith("total: 0\n"));
    EXPECT_EQ(zarpelctl({"conciliacion", "--desde", "31/02/2026"}).exitCode, 2);

    const QString csv = env->path("conciliacion.csv");
    ASSERT_EQ(zarpelctl({"conciliacion", "--csv", csv}).exitCode, 0);
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList lineas = QString::fromUtf8(f.readAll()).split("\r\n", Qt::SkipEmptyParts);
    EXPECT_EQ(lineas.size(), 5);
    EXPECT_TRUE(lineas.value(0).endsWith("Movimiento;Entrada;Estado;Aduana;Numero DNA;Desde;Detalle")) << qPrintable(lineas.value(0));
}

ZT_BOTH_ENGINES(UnViaje);

}  // namespace
