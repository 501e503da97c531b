// The recognition's libraries stay out of the programs until the first reading: the
// window and zarpelctl do not link them, the module brings them in, and with them the
// limit of one recognition thread.
#include "lector_imagen.h"
#include "modulo_lectura.h"

#include <QFile>
#include <QProcess>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <cstdlib>

namespace {

using namespace zarpel::vision;

bool cargada(const char* biblioteca) {
    QFile mapas("/proc/self/maps");
    if (!mapas.open(QIODevice::ReadOnly)) return false;
    return mapas.readAll().contains(biblioteca);
}

TEST(ModuloLectura, TheRecognitionLoadsAtTheFirstReadingOnOneThread) {
    unsetenv("OMP_THREAD_LIMIT");
    EXPECT_FALSE(modulo_cargado());
    EXPECT_FALSE(cargada("libtesseract"));
    EXPECT_FALSE(cargada("liblept"));
    LectorImagen lector;
    QImage blanca(320, 200, QImage::Format_RGB32);
    blanca.fill(Qt::white);
    const ResultadoLectura r = lector.leo(blanca);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(modulo_cargado());
    EXPECT_TRUE(cargada("libtesseract"));
    ASSERT_NE(std::getenv("OMP_THREAD_LIMIT"), nullptr);
    EXPECT_STREQ(std::getenv("OMP_THREAD_LIMIT"), "1");
}

// Neither program asks the loader for the recognition at start-up.
TEST(ModuloLectura, TheProgramsDoNotLinkTheRecognition) {
    for (const char* programa : {ZARPEL_CTL_BIN, ZARPEL_WINDOW_BIN}) {
        QProcess readelf;
        readelf.start("readelf", {"-d", programa});
        ASSERT_TRUE(readelf.waitForFinished(30000));
        const QByteArray dinamica = readelf.readAllStandardOutput();
        EXPECT_TRUE(dinamica.contains("NEEDED")) << programa;
        for (const char* biblioteca : {"tesseract", "lept", "gomp", "opencv"})
            EXPECT_FALSE(dinamica.contains(biblioteca)) << programa << " needs " << biblioteca;
    }
}

}  // namespace
