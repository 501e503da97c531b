// zarpelctl leo: the technician's reading of an image file or of the workstation's
// camera, as text or JSON, run as a child process with the test's own settings.
#include "escena_sintetica.h"
#include "sandbox_server.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

namespace {

// The exit code starts at -1, which no test here expects.
struct Corrida {
    int codigo = -1;
    QString salida;
    QString errores;
};

// Waits without a time limit, then collects both outputs. They are kept apart so that a test can
// check that an error leaves standard output empty. A crash is reported as -1.
Corrida zarpelctl(const QStringList& args) {
    QProcess p;
    p.start(ZARPEL_CTL_BIN, args);
    p.waitForFinished(-1);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, QString::fromUtf8(p.readAllStandardOutput()),
            QString::fromUtf8(p.readAllStandardError())};
}

class CtlLeo : public ::testing::Test {
protected:
    // Paints the lines on the default door and saves them in the test's own folder, which goes
    // away with the test. The name's extension decides the image format.
    QString guardo(const QString& nombre, const QStringList& lineas) {
        zt::Escena e;
        e.lineas = lineas;
        const QString ruta = dir.filePath(nombre);
        EXPECT_TRUE(zt::pinto(e).imagen.save(ruta));
        return ruta;
    }
    QTemporaryDir dir;
};

TEST_F(CtlLeo, PrintsTheReadingsAsJson) {
    // The second line is painted as on a real door but must not become a reading of its own: one
    // entry is expected below.
    const QString imagen = guardo("puerta.png", {"CSQU 305438 3", "22G1"});
    const Corrida r = zarpelctl({"leo", imagen, "--json"});
    // Stops here on failure, since the rest would only take apart an empty answer.
    ASSERT_EQ(r.codigo, 0) << r.errores.toStdString();
    const QJsonObject raiz = QJsonDocument::fromJson(r.salida.toUtf8()).object();
    EXPECT_EQ(raiz["imagen"].toString(), imagen);
    const QJsonArray lecturas = raiz["lecturas"].toArray();
    ASSERT_EQ(lecturas.size(), 1) << r.salida.toStdString();
    const QJsonObject l = lecturas[0].toObject();
    EXPECT_EQ(l["clase"].toString(), "contenedor");
    // The number is painted with blanks and reported without them.
    EXPECT_EQ(l["texto"].toString(), "CSQU3054383");
    EXPECT_FALSE(l["dudosa"].toBool());
    EXPECT_EQ(l["digito_esperado"].toInt(), 3);
    // The recognition's score and box can vary, so they are only checked to be above zero.
    EXPECT_GT(l["confianza"].toInt(), 0);
    EXPECT_GT(l["caja"].toObject()["ancho"].toInt(), 0);
}

TEST_F(CtlLeo, NamesADoubtfulNumberAndAnEmptyPicture) {
    const Corrida dudoso = zarpelctl({"leo", guardo("dudoso.png", {"GESU 950217 4"})});
    ASSERT_EQ(dudoso.codigo, 0) << dudoso.errores.toStdString();
    // Only what is sure of it: the number whole could be copied as if it had been read.
    EXPECT_TRUE(dudoso.salida.startsWith(
        "contenedor  GESU 950217?  dudoso: el digito de control no confirma el numero  confianza "))
        << dudoso.salida.toStdString();

    const Corrida nada = zarpelctl({"leo", guardo("vacia.png", {})});
    EXPECT_EQ(nada.codigo, 0);
    EXPECT_EQ(nada.salida, "Sin lecturas en la imagen\n");
}

TEST_F(CtlLeo, RefusesABrokenImageAndAWrongPlateForm) {
    QFile rota(dir.filePath("rota.jpg"));
    ASSERT_TRUE(rota.open(QIODevice::WriteOnly));
    // The first bytes are those of a JPEG, so the file passes for one by its start and fails only
    // when it is decoded.
    rota.write("\xFF\xD8\xFF\xE0 esto no sigue");
    // Closed before the child starts, so that the bytes have reached the disk.
    rota.close();
    const Corrida r = zarpelctl({"leo", rota.fileName()});
    EXPECT_EQ(r.codigo, 1);
    EXPECT_TRUE(r.errores.contains(rota.fileName())) << r.errores.toStdString();
    EXPECT_TRUE(r.salida.isEmpty());

    EXPECT_EQ(zarpelctl({"leo"}).codigo, 2);
    // The same broken file gives 2 here and 1 above: a wrong command line is told apart from a
    // failed reading, and it is noticed first.
    EXPECT_EQ(zarpelctl({"leo", rota.fileName(), "--xml"}).codigo, 2);

    // Each call is a separate process, so the form has to be stored by one and found by the next.
    ASSERT_EQ(zarpelctl({"setting", "set", "FORMAS_MATRICULA", "AAA-999"}).codigo, 0);
    // The picture itself is readable; the wrong form alone makes the command fail.
    const Corrida mala = zarpelctl({"leo", guardo("puerta.png", {"CSQU 305438 3"})});
    EXPECT_EQ(mala.codigo, 1);
    EXPECT_TRUE(mala.errores.contains("La forma de matricula \"AAA-999\" no es valida")) << mala.errores.toStdString();
    // Puts the setting back, because it outlives the process and would make later readings fail
    // too.
    ASSERT_EQ(zarpelctl({"setting", "set", "FORMAS_MATRICULA", ""}).codigo, 0);
}

TEST_F(CtlLeo, ReadsThePictureOfTheConfiguredCamera) {
    const Corrida sinCamara = zarpelctl({"leo", "--camara"});
    EXPECT_EQ(sinCamara.codigo, 1);
    EXPECT_EQ(sinCamara.errores, "No hay camara configurada en el puesto (CAMARA)\n");
    EXPECT_TRUE(sinCamara.salida.isEmpty());

    // The folder the camera drops its stills into: the truck at the gate is the newest.
    ASSERT_TRUE(QDir(dir.path()).mkdir("camara"));
    QFile anterior(guardo("camara/anterior.png", {"GESU 950217 4"}));
    const QString ultima = guardo("camara/ultima.png", {"CSQU 305438 3"});
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    ASSERT_TRUE(anterior.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    ASSERT_EQ(zarpelctl({"setting", "set", "CAMARA", dir.filePath("camara")}).codigo, 0);
    const Corrida carpeta = zarpelctl({"leo", "--camara", "--json"});
    ASSERT_EQ(carpeta.codigo, 0) << carpeta.errores.toStdString();
    const QJsonObject raiz = QJsonDocument::fromJson(carpeta.salida.toUtf8()).object();
    EXPECT_EQ(raiz["imagen"].toString(), ultima);
    const QJsonArray lecturas = raiz["lecturas"].toArray();
    ASSERT_EQ(lecturas.size(), 1) << carpeta.salida.toStdString();
    EXPECT_EQ(lecturas[0].toObject()["texto"].toString(), "CSQU3054383");

    // An IP camera that asks for its user and password, which the output does not show.
    zt::Escena puerta;
    puerta.lineas = {"CSQU 305438 3"};
    QByteArray png;
    QBuffer buffer(&png);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(zt::pinto(puerta).imagen.save(&buffer, "PNG"));
    const SandboxServer camara([&](httplib::Server& s) {
        s.Get("/foto.png", [&](const httplib::Request& q, httplib::Response& r) {
            // "operador:s3creta" in basic authentication.
            if (q.get_header_value("Authorization") != "Basic b3BlcmFkb3I6czNjcmV0YQ==") {
                r.status = 401;
                return;
            }
            r.set_content(png.toStdString(), "image/png");
        });
    });
    const QString puerto = QString::number(camara.port());
    const QString conClave = "http://operador:s3creta@127.0.0.1:" + puerto + "/foto.png";
    ASSERT_EQ(zarpelctl({"setting", "set", "CAMARA", conClave}).codigo, 0);
    const Corrida ip = zarpelctl({"leo", "--camara"});
    ASSERT_EQ(ip.codigo, 0) << ip.errores.toStdString();
    EXPECT_TRUE(ip.salida.startsWith("Imagen de la camara: http://operador@127.0.0.1:" + puerto +
                                     "/foto.png\ncontenedor  CSQU3054383  digito correcto  confianza "))
        << ip.salida.toStdString();
    EXPECT_FALSE(ip.salida.contains("s3creta") || ip.errores.contains("s3creta"));

    ASSERT_EQ(zarpelctl({"setting", "set", "CAMARA", camara.url() + "/apagada.jpg"}).codigo, 0);
    const Corrida falla = zarpelctl({"leo", "--camara", "--json"});
    EXPECT_EQ(falla.codigo, 1);
    EXPECT_TRUE(falla.errores.contains("La camara " + camara.url() + "/apagada.jpg no tiene esa imagen (respuesta 404)"))
        << falla.errores.toStdString();
    EXPECT_TRUE(falla.salida.isEmpty());

    EXPECT_EQ(zarpelctl({"leo", "--camara", "--xml"}).codigo, 2);
    EXPECT_EQ(zarpelctl({"leo", "--camara", ultima}).codigo, 2);
    EXPECT_EQ(zarpelctl({"leo", "--json", "--camara"}).codigo, 2);
    ASSERT_EQ(zarpelctl({"setting", "set", "CAMARA", ""}).codigo, 0);
}

// Against the values the gate expects: each reading says which one it is, if any.
TEST_F(CtlLeo, SaysWhichExpectedValueEachReadingIs) {
    const QString puerta = guardo("puerta.png", {"CSQU 305438 3"});
    zt::Escena e;
    e.fondo = zt::Fondo::Camion;
    e.lineas = {"SBC 4321"};
    e.tinta = Qt::black;
    e.color = QColor(245, 245, 240);
    e.alto = 40;
    const QString imagen = dir.filePath("camion.png");
    ASSERT_TRUE(zt::pinto(e).imagen.save(imagen));
    const QString lista = "MSCU1234566, CSQU-305438-3,SBA1234,SBC4321";

    const Corrida json = zarpelctl({"leo", puerta, "--espero", lista, "--json"});
    ASSERT_EQ(json.codigo, 0) << json.errores.toStdString();
    const QJsonObject raiz = QJsonDocument::fromJson(json.salida.toUtf8()).object();
    EXPECT_EQ(raiz["esperados"].toArray().size(), 4);
    const QJsonArray lecturas = raiz["lecturas"].toArray();
    ASSERT_EQ(lecturas.size(), 1) << json.salida.toStdString();
    EXPECT_EQ(lecturas[0].toObject()["texto"].toString(), "CSQU3054383");
    EXPECT_EQ(lecturas[0].toObject()["esperado"].toString(), "CSQU-305438-3");
    const Corrida placa = zarpelctl({"leo", imagen, "--espero", lista, "--json"});
    ASSERT_EQ(placa.codigo, 0) << placa.errores.toStdString();
    const QJsonArray deCamion = QJsonDocument::fromJson(placa.salida.toUtf8()).object()["lecturas"].toArray();
    ASSERT_EQ(deCamion.size(), 1) << placa.salida.toStdString();
    EXPECT_EQ(deCamion[0].toObject()["texto"].toString(), "SBC4321");
    EXPECT_EQ(deCamion[0].toObject()["esperado"].toString(), "SBC4321");

    // Not expected is said; a value listed twice, however written, counts once.
    const Corrida texto = zarpelctl({"leo", puerta, "--espero", "MSCU1234566,SBC4321"});
    ASSERT_EQ(texto.codigo, 0) << texto.errores.toStdString();
    EXPECT_TRUE(texto.salida.contains(QRegularExpression("^contenedor  CSQU3054383 .* no esperado$",
                                                         QRegularExpression::MultilineOption)))
        << texto.salida.toStdString();
    const Corrida dosVeces = zarpelctl({"leo", imagen, "--espero", "SBC4321,SBC 4321"});
    ASSERT_EQ(dosVeces.codigo, 0) << dosVeces.errores.toStdString();
    EXPECT_TRUE(dosVeces.salida.contains(QRegularExpression("^matricula   SBC4321 .* esperado SBC4321$",
                                                            QRegularExpression::MultilineOption)))
        << dosVeces.salida.toStdString();
    // Two values a look-alike away each: nothing is proposed, both are named.
    const Corrida dos = zarpelctl({"leo", imagen, "--espero", "SBG4321,SBC4821", "--json"});
    ASSERT_EQ(dos.codigo, 0) << dos.errores.toStdString();
    const QJsonArray ambiguas = QJsonDocument::fromJson(dos.salida.toUtf8()).object()["lecturas"].toArray();
    ASSERT_EQ(ambiguas.size(), 1) << dos.salida.toStdString();
    EXPECT_TRUE(ambiguas[0].toObject()["esperado"].isNull());
    EXPECT_EQ(ambiguas[0].toObject()["coincidencias"].toArray().size(), 2);

    EXPECT_EQ(zarpelctl({"leo", imagen, "--espero"}).codigo, 2);
    EXPECT_EQ(zarpelctl({"leo", imagen, "--espero", " , "}).codigo, 2);
}

// A number without its check digit gives no reading of its own; against a list it is the
// one value that comes near, said to be read in part, and nothing without the list.
TEST_F(CtlLeo, AValueReadInPartIsSaidAgainstTheList) {
    const QString puerta = guardo("sin_digito.png", {"MSCU 123456"});
    const Corrida sola = zarpelctl({"leo", puerta});
    ASSERT_EQ(sola.codigo, 0) << sola.errores.toStdString();
    EXPECT_EQ(sola.salida, "Sin lecturas en la imagen\n");

    const Corrida json = zarpelctl({"leo", puerta, "--espero", "MSCU1234566,TGHU5551235,SBA1234", "--json"});
    ASSERT_EQ(json.codigo, 0) << json.errores.toStdString();
    const QJsonArray lecturas = QJsonDocument::fromJson(json.salida.toUtf8()).object()["lecturas"].toArray();
    ASSERT_EQ(lecturas.size(), 1) << json.salida.toStdString();
    const QJsonObject l = lecturas[0].toObject();
    EXPECT_EQ(l["esperado"].toString(), "MSCU1234566");
    EXPECT_TRUE(l["en_parte"].toBool());
    EXPECT_TRUE(l["dudosa"].toBool());

    const Corrida texto = zarpelctl({"leo", puerta, "--espero", "MSCU1234566"});
    EXPECT_TRUE(texto.salida.contains(QRegularExpression("^contenedor .* leido en parte .* esperado MSCU1234566$",
                                                         QRegularExpression::MultilineOption)))
        << texto.salida.toStdString();
}

}  // namespace
