// The log's own rules: what is taken out of every line, and the turn-over by size.
#include "bitacora.h"

#include <QDate>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(Bitacora, CredentialsAreTakenOutOfEveryLine) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"http://operador:s3creta@camara/foto.jpg", "http://camara/foto.jpg"},
        {"rtsp://op@10.0.0.9/x?pwd=s3creta&canal=1", "rtsp://10.0.0.9/x?pwd=***&canal=1"},
        {"DSN=zarpel;UID=sysdba;PWD={s3c;re}}ta}", "DSN=zarpel;UID=sysdba;PWD=***"},
        {"password=s3creta clave=otra token=abc key=k", "password=*** clave=*** token=*** key=***"},
        {"sin secretos: 127.0.0.1:8642", "sin secretos: 127.0.0.1:8642"},
    };
    for (const auto& c : cases) EXPECT_EQ(zarpel::bitacora::sin_secretos(c.in), c.out) << c.in;
    EXPECT_EQ(zarpel::bitacora::direccion_visible("http://op:s3creta@camara:81/foto.jpg?pwd=s3creta"),
              "http://camara:81/foto.jpg");
}

TEST(Bitacora, TurnsOverBySizeKeepingTheLinesBeforeAndReadsBothFromADay) {
    QTemporaryDir state;
    qputenv("XDG_STATE_HOME", QFile::encodeName(state.path()));
    zarpel::bitacora::set_programa("prueba");
    zarpel::bitacora::tamano_maximo_para_prueba(400);
    for (int i = 0; i < 20; ++i) zarpel::bitacora::accion(QString("accion %1").arg(i), "ok");
    zarpel::bitacora::tamano_maximo_para_prueba(0);
    EXPECT_TRUE(QFile::exists(zarpel::bitacora::ruta() + ".1"));
    EXPECT_LE(QFile(zarpel::bitacora::ruta()).size(), 460);
    const QStringList lines = zarpel::bitacora::lineas(QDate::currentDate());
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_TRUE(lines.last().endsWith("prueba accion accion 19: ok")) << qPrintable(lines.last());
    // The older part comes first, in order.
    for (qsizetype i = 1; i < lines.size(); ++i)
        EXPECT_LT(lines[i - 1].section("accion ", 2).section(':', 0, 0).toInt(), lines[i].section("accion ", 2).section(':', 0, 0).toInt());
    EXPECT_TRUE(zarpel::bitacora::lineas(QDate::currentDate().addDays(1)).isEmpty());
    // A line never spans two: what the operator read over several lines is one line.
    zarpel::bitacora::error("primera\nsegunda", "23505");
    EXPECT_TRUE(zarpel::bitacora::lineas({}).last().endsWith("prueba error SQLSTATE 23505 primera | segunda"));
    qunsetenv("XDG_STATE_HOME");
}

}  // namespace
