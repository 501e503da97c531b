/*
 * Turns a file or bytes in memory into an image, or into a message for the operator with a null
 * image. The file route refuses an oversized file before reading it, then hands its bytes to the
 * in-memory route. That one checks byte count, format and the header's pixel count in turn, so the
 * costly decoding comes last.
 */
#include "imagen_acotada.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

namespace zarpel::vision {
namespace {

// Rounds up, so a file one byte over 64 MB is reported as 65 MB, not as equal to the maximum.
QString megas(qint64 bytes) { return QString::number((bytes + 1024 * 1024 - 1) / (1024 * 1024)); }

}  // namespace

ImagenDecodificada decodifico_imagen(const QByteArray& bytes, const QString& nombre) {
    if (bytes.size() > kMaximoBytesImagen)
        return {{}, QString("La imagen %1 pesa %2 MB: es demasiado grande para leerla (el maximo es %3 MB)")
                        .arg(nombre, megas(bytes.size()), megas(kMaximoBytesImagen))};
    // A static Qt setting: it holds for every QImageReader in the process, not just this one.
    QImageReader::setAllocationLimit(kLimiteMemoriaDecodificadorMb);
    QByteArray datos = bytes;
    QBuffer buffer(&datos);
    buffer.open(QIODevice::ReadOnly);
    QImageReader lector(&buffer);
    lector.setAutoTransform(true);
    if (!lector.canRead())
        return {{}, QString("El archivo %1 no es una imagen que se pueda leer (JPEG, PNG o BMP)").arg(nombre)};
    // The header's size is checked before anything is allocated for the pixels.
    const QSize tamano = lector.size();
    // Widened to 64 bits before multiplying, so huge sides cannot overflow. 8000 x 5000 is exactly
    // 40 million and passes; a format that gives no size is left to the allocation limit.
    if (tamano.isValid() && qint64(tamano.width()) * tamano.height() > kMaximoPixelesImagen)
        return {{}, QString("La imagen %1 es demasiado grande: %2 x %3 pixeles (el maximo es %4 millones)")
                        .arg(nombre)
                        .arg(tamano.width())
                        .arg(tamano.height())
                        .arg(kMaximoPixelesImagen / 1'000'000)};
    QImage imagen;
    if (!lector.read(&imagen) || imagen.isNull())
        return {{}, QString("La imagen %1 esta danada o incompleta y no se puede leer").arg(nombre)};
    return {imagen, {}};
}

ImagenDecodificada leo_archivo_imagen(const QString& ruta) {
    const QString nombre = ruta;
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly))
        return {{}, QString("No se puede abrir la imagen %1: %2").arg(nombre, archivo.errorString())};
    if (archivo.size() > kMaximoBytesImagen)
        return {{}, QString("La imagen %1 pesa %2 MB: es demasiado grande para leerla (el maximo es %3 MB)")
                        .arg(nombre, megas(archivo.size()), megas(kMaximoBytesImagen))};
    // At most one byte past the limit: a device or a growing file has no size to trust.
    const QByteArray bytes = archivo.read(kMaximoBytesImagen + 1);
    // A failed read can still return some bytes; without this check they would be reported as a
    // damaged image.
    if (archivo.error() != QFileDevice::NoError)
        return {{}, QString("No se puede leer la imagen %1: %2").arg(nombre, archivo.errorString())};
    return decodifico_imagen(bytes, nombre);
}

}  // namespace zarpel::vision
