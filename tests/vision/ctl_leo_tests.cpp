// zarpelctl leo: the technician's reading of an image file, as text or JSON, run as a
// child process with the test's own settings.
#include "escena_sintetica.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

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
    // The check digit of GESU950217 comes from a weighted sum of 4823, which leaves 5 when divided
    // by 11. The painted 4 is therefore kept in the text but called doubtful, and the exit code
    // stays 0.
    const Corrida dudoso = zarpelctl({"leo", guardo("dudoso.png", {"GESU 950217 4"})});
    ASSERT_EQ(dudoso.codigo, 0) << dudoso.errores.toStdString();
    EXPECT_TRUE(dudoso.salida.startsWith("contenedor  GESU9502174  dudoso: el digito de control da 5  confianza "))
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

}  // namespace
