// The video module (libzarpel_video.so): a still from a local video device through Qt
// Multimedia. The programs load it at the first picture taken from a device
// (fuente_dispositivo.h), so that Qt Multimedia and the sound and codec libraries it
// pulls in do not slow the window's start.
#include "modulo_video.h"

#include "imagen_acotada.h"

#include <QCamera>
#include <QCameraDevice>
#include <QCameraFormat>
#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QStringList>
#include <QThread>
#include <QTimer>
#include <QVideoFrame>
#include <QVideoSink>

namespace zarpel::vision {
namespace {

QString nombre_de(const QString& dispositivo) {
    return dispositivo.isEmpty() ? QStringLiteral("la camara de video del puesto")
                                 : QStringLiteral("la camara de video \"%1\"").arg(dispositivo);
}

// A camera that gives nothing in this long is not going to: unplugged, busy, or broken.
constexpr int kLimiteMs = 10'000;
// The first frames after a camera starts come before its exposure and white balance
// settle (dark, or tinted): the still is the newest frame once this has passed since
// the first one.
constexpr int kAjusteMs = 1'000;
constexpr int kMiroCanceladoMs = 100;

QString describo(const QCameraDevice& camara) {
    return QStringLiteral("%1 (%2)").arg(camara.description(), QString::fromUtf8(camara.id()));
}

bool es_la_nombrada(const QCameraDevice& camara, const QString& dispositivo) {
    const QString id = QString::fromUtf8(camara.id());
    if (id == dispositivo || camara.description().compare(dispositivo, Qt::CaseInsensitive) == 0) return true;
    // The platform knows a V4L device by its /dev/videoN path; /dev/v4l/by-id/... and
    // by-path/... name the same device for good, whatever number it got at this boot.
    const QString real = QFileInfo(dispositivo).canonicalFilePath();
    return !real.isEmpty() && real == id;
}

// Qt Multimedia ends the program when it finds no backend to load (none installed, or
// QT_MEDIA_BACKEND naming one that is not there), so one is looked for first, where Qt
// looks for its plugins: empty when there is one, else why there is none.
QString falta_soporte_de_video() {
    const QString pedido = qEnvironmentVariable("QT_MEDIA_BACKEND");
    const QStringList filtro{pedido.isEmpty() ? QStringLiteral("*mediaplugin*") : QStringLiteral("*%1*").arg(pedido)};
    for (const QString& ruta : QCoreApplication::libraryPaths())
        if (!QDir(ruta + QStringLiteral("/multimedia")).entryList(filtro, QDir::Files).isEmpty()) return {};
    if (pedido.isEmpty()) return QStringLiteral("este puesto no tiene instalado el soporte de video de Qt (libqt6multimedia6)");
    return QStringLiteral("este puesto no tiene el soporte de video \"%1\" que pide QT_MEDIA_BACKEND").arg(pedido);
}

struct Busqueda {
    QCameraDevice camara;
    QString error;
};

Busqueda busco_camara(const QString& dispositivo) {
    const QList<QCameraDevice> camaras = QMediaDevices::videoInputs();
    if (dispositivo.isEmpty()) {
        if (camaras.isEmpty()) return {{}, QStringLiteral("No hay ninguna camara de video conectada al puesto")};
        const QCameraDevice predeterminada = QMediaDevices::defaultVideoInput();
        return {predeterminada.isNull() ? camaras.first() : predeterminada, {}};
    }
    for (const QCameraDevice& c : camaras)
        if (es_la_nombrada(c, dispositivo)) return {c, {}};
    if (camaras.isEmpty())
        return {{}, QStringLiteral("No hay camara de video \"%1\" en el puesto: no tiene ninguna conectada").arg(dispositivo)};
    QStringList hay;
    for (const QCameraDevice& c : camaras) hay << describo(c);
    return {{}, QStringLiteral("No hay camara de video \"%1\" en el puesto; hay: %2").arg(dispositivo, hay.join(", "))};
}

qint64 pixeles(const QSize& tamano) { return qint64(tamano.width()) * tamano.height(); }

// Plates and container numbers read better the more pixels they take: the camera's
// largest picture the decoder accepts, the faster one when two are the same size.
QCameraFormat formato_mayor(const QCameraDevice& camara) {
    QCameraFormat mejor;
    for (const QCameraFormat& f : camara.videoFormats()) {
        const qint64 px = pixeles(f.resolution());
        if (px > kMaximoPixelesImagen) continue;
        const qint64 pxMejor = mejor.isNull() ? -1 : pixeles(mejor.resolution());
        if (px > pxMejor || (px == pxMejor && f.maxFrameRate() > mejor.maxFrameRate())) mejor = f;
    }
    return mejor;
}

// Runs the camera until its picture settles (the first frame, then a moment for the
// exposure), the time limit passes, it fails or the reading is cancelled: the newest
// frame, or why there is none in `error`.
QVideoFrame espero_cuadro(QEventLoop& bucle, QCamera& camara, QVideoSink& sumidero, const QString& nombre,
                          const Cancelado& cancelado, QString& error) {
    const QString Nombre = nombre.left(1).toUpper() + nombre.mid(1);
    QVideoFrame ultimo;
    QTimer ajuste;
    ajuste.setSingleShot(true);
    QTimer limite;
    limite.setSingleShot(true);
    QTimer miro;
    // Every connection has a context of this thread: frames are handed over on the
    // pipeline's own threads, and are queued here rather than handled there. The
    // context ends with this function, and so do the connections to its locals.
    QObject contexto;
    QObject::connect(&sumidero, &QVideoSink::videoFrameChanged, &contexto, [&](const QVideoFrame& cuadro) {
        if (!cuadro.isValid()) return;
        if (!ultimo.isValid()) ajuste.start(kAjusteMs);
        ultimo = cuadro;
    });
    QObject::connect(&ajuste, &QTimer::timeout, &bucle, &QEventLoop::quit);
    QObject::connect(&limite, &QTimer::timeout, &contexto, [&] {
        // A camera slow to start still gives its newest frame.
        if (!ultimo.isValid())
            error = QStringLiteral("%1 no dio ninguna imagen en %2 s").arg(Nombre, QString::number(kLimiteMs / 1000));
        bucle.quit();
    });
    QObject::connect(&camara, &QCamera::errorOccurred, &contexto, [&](QCamera::Error, const QString& texto) {
        error = QStringLiteral("%1 dio un error: %2").arg(Nombre, texto);
        bucle.quit();
    });
    QObject::connect(&miro, &QTimer::timeout, &contexto, [&] {
        if (!cancelado) return;
        error = QStringLiteral("Se cancelo la toma de imagen de %1").arg(nombre);
        bucle.quit();
    });
    limite.start(kLimiteMs);
    miro.start(kMiroCanceladoMs);
    camara.start();
    bucle.exec();
    camara.stop();
    return ultimo;
}

// The frame as a picture, unless it is larger than a reading takes.
void paso_a_imagen(const QVideoFrame& cuadro, const QString& nombre, Instantanea& r) {
    if (pixeles(cuadro.size()) > kMaximoPixelesImagen) {
        r.error = QStringLiteral("La imagen de %1 es demasiado grande: %2 x %3 pixeles (el maximo es %4 millones)")
                      .arg(nombre)
                      .arg(cuadro.width())
                      .arg(cuadro.height())
                      .arg(kMaximoPixelesImagen / 1'000'000);
        return;
    }
    r.imagen = cuadro.toImage();
    if (r.imagen.isNull()) r.error = QStringLiteral("La imagen de %1 no se puede convertir").arg(nombre);
}

Instantanea tomo(const QCameraDevice& dispositivo, const QString& nombre, const Cancelado& cancelado) {
    Instantanea r{{}, describo(dispositivo), {}};
    // The loop comes first: on a thread of its own it gives the thread its event
    // dispatcher and GLib context, so the camera pipeline's bus (its errors, its state)
    // is served here and not by the window's thread, which does not own these objects.
    QEventLoop bucle;
    QCamera camara(dispositivo);
    // The platform refuses some devices at once (gone since they were listed); it says
    // so before start, when no signal is connected yet.
    if (camara.error() != QCamera::NoError) {
        r.error = QStringLiteral("No se puede usar %1: %2").arg(nombre, camara.errorString());
        return r;
    }
    if (const QCameraFormat formato = formato_mayor(dispositivo); !formato.isNull()) camara.setCameraFormat(formato);
    QVideoSink sumidero;
    QMediaCaptureSession sesion;
    sesion.setCamera(&camara);
    sesion.setVideoSink(&sumidero);
    const QVideoFrame ultimo = espero_cuadro(bucle, camara, sumidero, nombre, cancelado, r.error);
    sesion.setVideoSink(nullptr);
    sesion.setCamera(nullptr);
    if (r.error.isEmpty()) paso_a_imagen(ultimo, nombre, r);
    return r;
}

}  // namespace

Instantanea tomo_con_espera(const QString& dispositivo, const Espero& espero) {
    const QString nombre = nombre_de(dispositivo);
    const QString origen = dispositivo.isEmpty() ? nombre : dispositivo;
    if (const QString falta = falta_soporte_de_video(); !falta.isEmpty())
        return {{}, origen, QStringLiteral("No se puede tomar una imagen de %1: %2").arg(nombre, falta)};
    // The devices are listed here, on the caller's thread (the window's): the first
    // listing starts the platform's multimedia support and its watch on plugged and
    // unplugged devices, which must live on a thread that stays. Listing does not wait on
    // the camera itself.
    const Busqueda busqueda = busco_camara(dispositivo);
    if (busqueda.camara.isNull()) return {{}, origen, busqueda.error};
    Instantanea r;
    espero(Espera{QStringLiteral("Tomando imagen de la camara"), kLimiteMs, true, {}},
           [&](const Cancelado& cancelado) {
               r = tomo(busqueda.camara, nombre, cancelado);
               // What the camera's objects left to delete later goes now: on a worker
               // thread no loop will run again to do it.
               if (QThread::currentThread() != QCoreApplication::instance()->thread())
                   QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
           });
    return r;
}


}  // namespace zarpel::vision

extern "C" __attribute__((visibility("default"))) zarpel::vision::TomaVideo zarpel_toma_video() {
    return &zarpel::vision::tomo_con_espera;
}
