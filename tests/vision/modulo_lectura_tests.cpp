// The recognition's libraries stay out of the programs until the first reading: the
// window and zarpelctl do not link them, the module brings them in, and with them the
// limit of one recognition thread.
#include "lector_imagen.h"
#include "modulo_lectura.h"

#include <QDir>
#include <QFile>
#include <QFont>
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

// The threads of this process named as its main thread: the recognition's workers take
// the name of the thread that starts them (Qt names its own).
int hilos_como_el_principal() {
    QFile propio("/proc/self/comm");
    if (!propio.open(QIODevice::ReadOnly)) return -1;
    const QByteArray nombre = propio.readAll();
    int n = 0;
    for (const QString& hilo : QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile comm("/proc/self/task/" + hilo + "/comm");
        if (comm.open(QIODevice::ReadOnly) && comm.readAll() == nombre) ++n;
    }
    return n;
}

// The suite runs these without OMP_THREAD_LIMIT: the program keeps the recognition to
// one thread by itself.
TEST(ModuloLectura, TheRecognitionLoadsAtTheFirstReadingOnOneThread) {
    ASSERT_EQ(std::getenv("OMP_THREAD_LIMIT"), nullptr);
    EXPECT_FALSE(modulo_cargado());
    EXPECT_FALSE(cargada("libtesseract"));
    EXPECT_FALSE(cargada("liblept"));
    LectorImagen lector;
    QImage puerta(640, 360, QImage::Format_RGB32);
    puerta.fill(QColor(30, 60, 140));
    QPainter p(&puerta);
    p.setPen(Qt::white);
    p.setFont(QFont("DejaVu Sans", 28, QFont::Bold));
    p.drawText(60, 120, "CSQU 305438 3");
    p.drawText(60, 200, "MAX GROSS 30480 KG");
    p.end();
    const ResultadoLectura r = lector.leo(puerta);
    EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    EXPECT_TRUE(modulo_cargado());
    EXPECT_TRUE(cargada("libtesseract"));
    EXPECT_EQ(hilos_como_el_principal(), 1);
}

// Neither program asks the loader at start-up for the recognition, nor for libcurl or Qt
// Multimedia: they are in modules of their own too.
TEST(ModuloLectura, TheProgramsDoNotLinkTheRecognitionHttpOrVideo) {
    for (const char* programa : {ZARPEL_CTL_BIN, ZARPEL_WINDOW_BIN}) {
        QProcess readelf;
        readelf.start("readelf", {"-d", programa});
        ASSERT_TRUE(readelf.waitForFinished(30000));
        const QByteArray dinamica = readelf.readAllStandardOutput();
        EXPECT_TRUE(dinamica.contains("NEEDED")) << programa;
        for (const char* biblioteca : {"tesseract", "lept", "gomp", "opencv", "libcurl", "Multimedia"})
            EXPECT_FALSE(dinamica.contains(biblioteca)) << programa << " needs " << biblioteca;
    }
}

}  // namespace
