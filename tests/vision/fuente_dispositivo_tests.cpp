// A still from a local video camera, on machines that may have none (the build machines
// have none): a camera that is not there is named at once, with the ones there are,
// and never stands in for a picture.
#include "espera.h"
#include "fuente_dispositivo.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <thread>

#if ZARPEL_CON_VIDEO
#include <QCameraDevice>
#include <QMediaDevices>
#endif

namespace {

using zarpel::vision::Instantanea;
using zarpel::vision::tomo_de_dispositivo;

// The runner as the window has it: the work on a thread of its own. It records the
// steps it was asked to show.
class FuenteDispositivo : public ::testing::Test {
protected:
    void SetUp() override {
        zarpel::instalo_corredor({[this](const zarpel::Espera& e, const zarpel::Trabajo& trabajo) {
                                      pasos << e.paso;
                                      zarpel::Cancelado cancelado{false};
                                      std::thread obrero([&] { trabajo(cancelado); });
                                      obrero.join();
                                  },
                                  {}});
    }
    void TearDown() override { zarpel::instalo_corredor({}); }
    QStringList pasos;
};

#if ZARPEL_CON_VIDEO

// A missing camera waits on nothing: no step is shown for it.
TEST_F(FuenteDispositivo, ACameraThatIsNotThereIsNamedWithTheOnesThereAre) {
    const QList<QCameraDevice> hay = QMediaDevices::videoInputs();
    for (const QString dispositivo : {"/dev/video97", "/dev/null", "Camara del porton norte"}) {
        SCOPED_TRACE(dispositivo.toStdString());
        const Instantanea r = tomo_de_dispositivo(dispositivo);
        EXPECT_TRUE(r.imagen.isNull());
        EXPECT_EQ(r.origen.toStdString(), dispositivo.toStdString());
        EXPECT_TRUE(r.error.startsWith(QString("No hay camara de video \"%1\" en el puesto").arg(dispositivo)))
            << r.error.toStdString();
        if (hay.isEmpty()) {
            EXPECT_TRUE(r.error.endsWith("no tiene ninguna conectada")) << r.error.toStdString();
        }
        for (const QCameraDevice& c : hay) EXPECT_TRUE(r.error.contains(QString::fromUtf8(c.id()))) << r.error.toStdString();
    }
    EXPECT_TRUE(pasos.isEmpty()) << pasos.join(", ").toStdString();
}

// With no device, the platform's camera still runs a test pattern: that must not come
// back as the gate's picture.
TEST_F(FuenteDispositivo, TheDefaultCameraWhenThereIsNoneIsSaidAndNoPatternComesBack) {
    if (!QMediaDevices::videoInputs().isEmpty()) GTEST_SKIP() << "este equipo tiene una camara de video";
    const Instantanea r = tomo_de_dispositivo({});
    EXPECT_TRUE(r.imagen.isNull()) << r.imagen.width() << " x " << r.imagen.height();
    EXPECT_EQ(r.error.toStdString(), "No hay ninguna camara de video conectada al puesto");
    EXPECT_EQ(r.origen.toStdString(), "la camara de video del puesto");
    EXPECT_TRUE(pasos.isEmpty()) << pasos.join(", ").toStdString();
}

// Qt ends the program when the backend it is told to load is not there; the camera
// says so instead, for the default device and a named one alike.
TEST_F(FuenteDispositivo, AMissingVideoBackendIsSaidAndTheProgramGoesOn) {
    const QByteArray antes = qgetenv("QT_MEDIA_BACKEND");
    qputenv("QT_MEDIA_BACKEND", "inexistente");
    for (const QString dispositivo : {"", "/dev/video0"}) {
        const Instantanea r = tomo_de_dispositivo(dispositivo);
        EXPECT_TRUE(r.imagen.isNull());
        EXPECT_TRUE(r.error.startsWith("No se puede tomar una imagen de la camara de video")) << r.error.toStdString();
        EXPECT_TRUE(r.error.endsWith("no tiene el soporte de video \"inexistente\" que pide QT_MEDIA_BACKEND"))
            << r.error.toStdString();
    }
    if (antes.isNull())
        qunsetenv("QT_MEDIA_BACKEND");
    else
        qputenv("QT_MEDIA_BACKEND", antes);
    EXPECT_TRUE(pasos.isEmpty()) << pasos.join(", ").toStdString();
}

#else

TEST_F(FuenteDispositivo, WithoutVideoSupportTheCameraSaysSo) {
    const Instantanea r = tomo_de_dispositivo("/dev/video0");
    EXPECT_TRUE(r.imagen.isNull());
    EXPECT_TRUE(r.error.endsWith("este puesto no tiene soporte de video")) << r.error.toStdString();
    EXPECT_TRUE(pasos.isEmpty());
}

#endif

}  // namespace
