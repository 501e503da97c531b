// The camera's picture as the gate gets it: the setting read as a source, the newest still
// of a folder the camera fills, and an IP camera over real HTTP on loopback, on its bad
// days too (silence, a half answer, a login page, a 404, a body too big to be a still).
#include "closed_port.h"
#include "espera.h"
#include "fuente_camara.h"
#include "https_client.h"
#include "imagen_acotada.h"
#include "sandbox_server.h"
#include "settings.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <httplib.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <vector>

namespace {

using namespace zarpel::vision;

QByteArray codifico(const QImage& imagen, const char* formato) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    EXPECT_TRUE(imagen.save(&buffer, formato));
    return bytes;
}

// Each still a size of its own, so that the picture taken tells which file it came from.
QImage gris(int ancho, int alto) {
    QImage imagen(ancho, alto, QImage::Format_Grayscale8);
    imagen.fill(120);
    return imagen;
}

const char* nombre_tipo(TipoFuente t) {
    switch (t) {
    case TipoFuente::Ninguna: return "Ninguna";
    case TipoFuente::Archivo: return "Archivo";
    case TipoFuente::Carpeta: return "Carpeta";
    case TipoFuente::Http: return "Http";
    case TipoFuente::Dispositivo: return "Dispositivo";
    }
    return "?";
}

TEST(FuenteCamara, TheSettingReadsAsASource) {
    QTemporaryDir dir;
    QFile foto(dir.filePath("foto.jpg"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly));
    foto.close();
    struct Caso {
        QString texto;
        TipoFuente tipo;
        QString direccion;
    };
    const std::vector<Caso> casos{
        {"", TipoFuente::Ninguna, ""},
        {" \t ", TipoFuente::Ninguna, ""},
        {"  http://192.168.1.64/snapshot.jpg ", TipoFuente::Http, "http://192.168.1.64/snapshot.jpg"},
        {"HTTPS://Camara/ISAPI/Streaming/channels/101/picture", TipoFuente::Http,
         "HTTPS://Camara/ISAPI/Streaming/channels/101/picture"},
        {"http://admin:clave@camara/foto.jpg", TipoFuente::Http, "http://admin:clave@camara/foto.jpg"},
        {"video:", TipoFuente::Dispositivo, ""},
        {"video:USB Camera ", TipoFuente::Dispositivo, "USB Camera"},
        {"/dev/video2", TipoFuente::Dispositivo, "/dev/video2"},
        {dir.path(), TipoFuente::Carpeta, dir.path()},
        {dir.path() + "/", TipoFuente::Carpeta, dir.path() + "/"},
        {dir.filePath("todavia-no/"), TipoFuente::Carpeta, dir.filePath("todavia-no/")},
        {dir.filePath("todavia-no"), TipoFuente::Archivo, dir.filePath("todavia-no")},
        {foto.fileName(), TipoFuente::Archivo, foto.fileName()},
        {"ftp://camara/foto.jpg", TipoFuente::Archivo, "ftp://camara/foto.jpg"},
    };
    for (const Caso& c : casos) {
        const FuenteCamara f = fuente_de(c.texto);
        EXPECT_STREQ(nombre_tipo(f.tipo), nombre_tipo(c.tipo)) << c.texto.toStdString();
        EXPECT_EQ(f.direccion, c.direccion) << c.texto.toStdString();
    }

    ASSERT_TRUE(salvo_registro(kSettingCamara, " /dev/video1 "));
    EXPECT_EQ(fuente_configurada().tipo, TipoFuente::Dispositivo);
    EXPECT_EQ(fuente_configurada().direccion, "/dev/video1");
    ASSERT_TRUE(salvo_registro(kSettingCamara, ""));
    const Instantanea nada = tomo_instantanea(fuente_configurada());
    EXPECT_TRUE(nada.imagen.isNull());
    EXPECT_EQ(nada.error, "No hay camara configurada en el puesto (CAMARA)");
}

// One entry of the camera's folder and how long ago it was last written.
struct Archivo {
    QString nombre;
    enum Contenido { Imagen, Texto, Vacio, Rota, Carpeta } contenido;
    int segundos;  // its modification time, seconds before now
};

struct CasoCarpeta {
    const char* caso;
    std::vector<Archivo> archivos;
    QString elegido;  // the file the picture comes from; empty: there is no picture
    QString error;    // with %1 for the folder, %2 for the chosen file
};

TEST(FuenteCamara, AFolderGivesItsNewestStill) {
    const std::vector<CasoCarpeta> casos{
        {"the newest image, whatever else is newer",
         {{"vieja.png", Archivo::Imagen, 600},
          {"NUEVA.JPEG", Archivo::Imagen, 60},
          {"anterior.bmp", Archivo::Imagen, 120},
          {"notas.txt", Archivo::Texto, 1},
          {"clip.gif", Archivo::Imagen, 1},
          {".escribiendo.jpg", Archivo::Imagen, 1},
          {"recien-creada.jpg", Archivo::Vacio, 1},
          {"subcarpeta.png", Archivo::Carpeta, 1}},
         "NUEVA.JPEG",
         ""},
        {"the same moment: the later name",
         {{"img_0002.png", Archivo::Imagen, 30},
          {"img_0003.png", Archivo::Imagen, 30},
          {"img_0001.png", Archivo::Imagen, 30}},
         "img_0003.png",
         ""},
        {"the newest broken: no older still instead",
         {{"buena.png", Archivo::Imagen, 60}, {"cortada.jpg", Archivo::Rota, 5}},
         "cortada.jpg",
         "La imagen %2 esta danada o incompleta y no se puede leer"},
        {"empty", {}, "", "La carpeta de la camara %1 no tiene ninguna imagen (JPEG, PNG o BMP)"},
        {"nothing but non-images, hidden and empty files",
         {{"leeme.txt", Archivo::Texto, 10},
          {"video.mp4", Archivo::Texto, 10},
          {".oculta.jpg", Archivo::Imagen, 10},
          {"vacia.png", Archivo::Vacio, 10},
          {"fotos.jpg", Archivo::Carpeta, 10}},
         "",
         "La carpeta de la camara %1 no tiene ninguna imagen (JPEG, PNG o BMP)"},
    };
    const QDateTime ahora = QDateTime::currentDateTime();
    for (const CasoCarpeta& c : casos) {
        QTemporaryDir dir;
        const QString carpeta = dir.filePath("camara");
        ASSERT_TRUE(QDir().mkdir(carpeta));
        for (int i = 0; i < int(c.archivos.size()); ++i) {
            const Archivo& a = c.archivos[i];
            const QString ruta = carpeta + "/" + a.nombre;
            if (a.contenido == Archivo::Carpeta) {
                ASSERT_TRUE(QDir().mkdir(ruta));
                continue;
            }
            QFile f(ruta);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            const QByteArray png = codifico(gris(100 + i, 50), "PNG");
            if (a.contenido == Archivo::Imagen) f.write(png);
            if (a.contenido == Archivo::Texto) f.write("no es una imagen\n");
            if (a.contenido == Archivo::Rota) f.write(png.left(png.size() / 2));
            // Written out first: the bytes left in the buffer would stamp the file again.
            ASSERT_TRUE(f.flush());
            ASSERT_TRUE(f.setFileTime(ahora.addSecs(-a.segundos), QFileDevice::FileModificationTime))
                << a.nombre.toStdString();
        }
        const Instantanea foto = tomo_instantanea(fuente_de(carpeta));
        const QString elegido = c.elegido.isEmpty() ? QString() : carpeta + "/" + c.elegido;
        const QString error = QString(c.error).replace("%1", carpeta).replace("%2", elegido);
        EXPECT_EQ(foto.error, error) << c.caso;
        if (c.elegido.isEmpty()) continue;
        EXPECT_EQ(foto.origen, elegido) << c.caso;
        if (!c.error.isEmpty()) continue;
        const auto i = std::find_if(c.archivos.begin(), c.archivos.end(),
                                    [&](const Archivo& a) { return a.nombre == c.elegido; });
        EXPECT_EQ(foto.imagen.size(), QSize(100 + int(i - c.archivos.begin()), 50)) << c.caso;
    }
}

TEST(FuenteCamara, AMissingFolderOrFileAndAHugeStillAreNamed) {
    QTemporaryDir dir;
    const QString sinCarpeta = dir.filePath("desmontada/");
    EXPECT_EQ(tomo_instantanea(fuente_de(sinCarpeta)).error, "No existe la carpeta de la camara " + sinCarpeta);

    // A still taken away between two pictures.
    const QString ruta = dir.filePath("ultima.jpg");
    ASSERT_TRUE(gris(64, 48).save(ruta, "JPEG"));
    const FuenteCamara archivo = fuente_de(ruta);
    const Instantanea antes = tomo_instantanea(archivo);
    EXPECT_EQ(antes.imagen.size(), QSize(64, 48)) << antes.error.toStdString();
    EXPECT_EQ(antes.origen, ruta);
    ASSERT_TRUE(QFile::remove(ruta));
    const Instantanea despues = tomo_instantanea(archivo);
    EXPECT_TRUE(despues.imagen.isNull());
    EXPECT_TRUE(despues.error.startsWith("No se puede abrir la imagen " + ruta)) << despues.error.toStdString();

    // The newest still of the folder is past the decoder's limit (sparse: its size costs
    // nothing to write): refused by its size, and not traded for the older one.
    const QString carpeta = dir.filePath("camara");
    ASSERT_TRUE(QDir().mkdir(carpeta));
    ASSERT_TRUE(gris(64, 48).save(carpeta + "/anterior.png"));
    QFile enorme(carpeta + "/enorme.jpg");
    ASSERT_TRUE(enorme.open(QIODevice::WriteOnly));
    ASSERT_TRUE(enorme.resize(kMaximoBytesImagen + 1));
    enorme.close();
    QFile anterior(carpeta + "/anterior.png");
    ASSERT_TRUE(anterior.open(QIODevice::ReadOnly));
    ASSERT_TRUE(anterior.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    const Instantanea grande = tomo_instantanea(fuente_de(carpeta));
    EXPECT_TRUE(grande.imagen.isNull());
    EXPECT_EQ(grande.error, "La imagen " + enorme.fileName() +
                                " pesa 65 MB: es demasiado grande para leerla (el maximo es 64 MB)");
}

// Every time-out of the transport shortened for a test, put back after it.
struct EsperasCortas {
    explicit EsperasCortas(int ms) { THttpsClient::acorto_esperas_para_prueba(ms); }
    ~EsperasCortas() { THttpsClient::acorto_esperas_para_prueba(0); }
};

// "operador:s3creta" in basic authentication.
const std::string kBasicOperador = "Basic b3BlcmFkb3I6czNjcmV0YQ==";

// The camera's routes. "/a-medias.jpg" sends half a still and then holds the rest until
// the test is over, as a camera that hangs mid-picture.
class CamaraIp : public ::testing::Test {
protected:
    CamaraIp()
        : png(codifico(gris(320, 200), "PNG")),
          jpeg(codifico(gris(640, 480), "JPEG")),
          camara([this](httplib::Server& s) {
              s.Get("/foto.png", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(png.toStdString(), "image/png");
              });
              s.Get("/foto.jpg", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content(jpeg.toStdString(), "image/jpeg");
              });
              // The camera asks for its user and password (basic authentication).
              s.Get("/privada.jpg", [this](const httplib::Request& q, httplib::Response& r) {
                  if (q.get_header_value("Authorization") != kBasicOperador) {
                      r.status = 401;
                      r.set_header("WWW-Authenticate", "Basic realm=\"camara\"");
                      return;
                  }
                  r.set_content(jpeg.toStdString(), "image/jpeg");
              });
              s.Get("/login", [](const httplib::Request&, httplib::Response& r) {
                  r.set_content("<html><body>Ingrese su usuario</body></html>", "text/html");
              });
              s.Get("/ocupada", [](const httplib::Request&, httplib::Response& r) { r.status = 503; });
              // More than any still, made as it goes out.
              s.Get("/enorme.jpg", [](const httplib::Request&, httplib::Response& r) {
                  r.set_content_provider(size_t(kMaximoBytesImagen) + 1, "image/jpeg",
                                         [](size_t offset, size_t length, httplib::DataSink& sink) {
                                             static const std::string trozo(1 << 20, '\xFF');
                                             (void)offset;
                                             return sink.write(trozo.data(), std::min(length, trozo.size()));
                                         });
              });
              // No length announced, and no end.
              s.Get("/sin-fin.jpg", [](const httplib::Request&, httplib::Response& r) {
                  r.set_chunked_content_provider("image/jpeg", [](size_t, httplib::DataSink& sink) {
                      static const std::string trozo(1 << 20, '\xFF');
                      return sink.write(trozo.data(), trozo.size());
                  });
              });
              s.Get("/a-medias.jpg", [this](const httplib::Request&, httplib::Response& r) {
                  r.set_content_provider(size_t(jpeg.size()), "image/jpeg",
                                         [this](size_t offset, size_t, httplib::DataSink& sink) {
                                             if (offset == 0)
                                                 return sink.write(jpeg.constData(), size_t(jpeg.size() / 2));
                                             std::unique_lock lock(m);
                                             cv.wait(lock, [this] { return suelto; });
                                             return false;
                                         });
              });
          }) {}
    ~CamaraIp() override {
        {
            const std::lock_guard guard(m);
            suelto = true;
        }
        cv.notify_all();
    }
    QString url(const QString& ruta) const { return camara.url() + ruta; }
    QString url_con_clave(const QString& ruta) const {
        return QString("http://operador:s3creta@127.0.0.1:%1%2").arg(camara.port()).arg(ruta);
    }
    QString url_visible(const QString& ruta) const {
        return QString("http://operador@127.0.0.1:%1%2").arg(camara.port()).arg(ruta);
    }

    const QByteArray png;
    const QByteArray jpeg;
    std::mutex m;
    std::condition_variable cv;
    bool suelto = false;
    SandboxServer camara;
};

struct CasoHttp {
    QString direccion;
    QSize tamano;     // of the picture; empty: none
    QString origen;   // as the operator reads it
    QString error;    // with %1 for `origen`
};

// The seconds a silent camera was waited for, as its message says them; -1 when it
// says none.
double segundos_dichos(const QString& error) {
    const QRegularExpressionMatch m = QRegularExpression(" no respondio en ([0-9]+(,[0-9])?) s: ").match(error);
    return m.hasMatch() ? QString(m.captured(1)).replace(',', '.').toDouble() : -1;
}

void compruebo(const CasoHttp& c) {
    const Instantanea foto = tomo_instantanea(fuente_de(c.direccion));
    QString esperado = c.error.isEmpty() ? QString() : QString(c.error).arg(c.origen);
    // How long a camera without an answer was waited for is the clock's: the message
    // must say some, the case only how it reads around them.
    if (esperado.contains("%2")) {
        EXPECT_GE(segundos_dichos(foto.error), 0.1) << foto.error.toStdString();
        esperado = esperado.arg(QString(foto.error).section(" no respondio en ", 1).section(" s: ", 0, 0));
    }
    EXPECT_EQ(foto.error, esperado) << c.direccion.toStdString();
    EXPECT_EQ(foto.origen, c.origen) << c.direccion.toStdString();
    if (c.tamano.isValid())
        EXPECT_EQ(foto.imagen.size(), c.tamano) << c.direccion.toStdString();
    else
        EXPECT_TRUE(foto.imagen.isNull()) << c.direccion.toStdString();
    EXPECT_FALSE(foto.error.contains("s3creta") || foto.origen.contains("s3creta")) << c.direccion.toStdString();
}

// A camera that gave no answer is named with the seconds waited for it, and no status.
QString sin_respuesta(const QString& origen, const QString& segundos) {
    return QString("La camara %1 no respondio en %2 s: revise la direccion y que la camara este encendida")
        .arg(origen, segundos);
}

const QString kNoResponde = sin_respuesta("%1", "%2");
const QString kNoTiene = "La camara %1 no tiene esa imagen (respuesta 404): revise la direccion";

TEST_F(CamaraIp, TheStillComesOverHttpOrTheOperatorHearsWhyNot) {
    const QString cerrada = QString("http://127.0.0.1:%1/foto.jpg").arg(zt::closed_port());
    const std::vector<CasoHttp> casos{
        {url("/foto.png"), {320, 200}, url("/foto.png"), ""},
        {url("/foto.jpg"), {640, 480}, url("/foto.jpg"), ""},
        {url_con_clave("/privada.jpg"), {640, 480}, url_visible("/privada.jpg"), ""},
        // A password in the query is the camera's too, and is not shown either.
        {url_con_clave("/foto.jpg?usr=operador&pwd=s3creta"), {640, 480}, url_visible("/foto.jpg"), ""},
        {url("/privada.jpg"), {}, url("/privada.jpg"),
         "La camara %1 no acepta el usuario y la clave de la direccion (respuesta 401)"},
        // A status is named only when the camera gave one.
        {url("/no-existe.jpg"), {}, url("/no-existe.jpg"), kNoTiene},
        {url_con_clave("/no-existe.jpg"), {}, url_visible("/no-existe.jpg"), kNoTiene},
        {url("/ocupada"), {}, url("/ocupada"), "La camara %1 respondio 503 en lugar de la imagen"},
        {url("/login"), {}, url("/login"),
         "El archivo de la camara %1 no es una imagen que se pueda leer (JPEG, PNG o BMP)"},
        // Refused by its announced length, or as it comes when it announces none.
        {url("/enorme.jpg"), {}, url("/enorme.jpg"),
         "La imagen de la camara %1 pesa mas de 64 MB: es demasiado grande para leerla"},
        {url("/sin-fin.jpg"), {}, url("/sin-fin.jpg"),
         "La imagen de la camara %1 pesa mas de 64 MB: es demasiado grande para leerla"},
        // A camera that was never reached also says why.
        {cerrada, {}, cerrada, kNoResponde + " (conexion rechazada: nada atiende en ese puerto)"},
        // An address that does not parse still keeps its password to itself.
        {"http://operador:s3creta@[::1/foto.jpg?pwd=s3creta", {}, "http://operador@[::1/foto.jpg",
         kNoResponde + " (la direccion no nombra un servidor)"},
    };
    for (const CasoHttp& c : casos) compruebo(c);
}

TEST_F(CamaraIp, ACameraThatFallsSilentIsGivenUp) {
    const EsperasCortas esperas(300);
    const zt::SilentListener muda;
    const std::vector<CasoHttp> casos{
        {muda.url("/foto.jpg"), {}, muda.url("/foto.jpg"), kNoResponde},
        // Half a still arrived: it is not decoded as a picture.
        {url("/a-medias.jpg"), {}, url("/a-medias.jpg"), kNoResponde},
    };
    for (const CasoHttp& c : casos) compruebo(c);
    // The message says about the time it waited, not a status that never came.
    const Instantanea foto = tomo_instantanea(fuente_de(muda.url("/foto.jpg")));
    EXPECT_GE(segundos_dichos(foto.error), 0.3) << foto.error.toStdString();
    EXPECT_LE(segundos_dichos(foto.error), 2.0) << foto.error.toStdString();
    EXPECT_FALSE(foto.error.contains("respuesta")) << foto.error.toStdString();
}

TEST(FuenteCamara, TheOperatorMayGiveUpTheSnapshot) {
    std::vector<zarpel::Espera> esperas;
    // A runner whose operator has already pressed Cancel when the wait begins.
    zarpel::instalo_corredor({[&](const zarpel::Espera& e, const zarpel::Trabajo& trabajo) {
                                  esperas.push_back(e);
                                  const zarpel::Cancelado cancelado{true};
                                  trabajo(cancelado);
                              },
                              [](const zarpel::Espera&, const zarpel::Intento& intento) {
                                  const zarpel::Cancelado nunca{false};
                                  while (!intento(nunca)) {
                                  }
                              }});
    struct Quito {
        ~Quito() { zarpel::instalo_corredor({}); }
    } quito;
    const zt::SilentListener muda;
    const Instantanea foto = tomo_instantanea(fuente_de(muda.url("/foto.jpg")));
    EXPECT_TRUE(foto.imagen.isNull());
    EXPECT_EQ(foto.error, "Se dejo de esperar la imagen de la camara " + muda.url("/foto.jpg"));
    ASSERT_EQ(esperas.size(), 1u);
    EXPECT_EQ(esperas[0].paso, "Pidiendo la imagen a la camara");
    EXPECT_TRUE(esperas[0].cancelable);
    EXPECT_EQ(esperas[0].limiteMs, 10000);
}

}  // namespace
