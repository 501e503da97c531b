// The decoder's limits: a camera's still or file that is huge, forged or broken is
// refused with a message before it takes the workstation's memory.
#include "imagen_acotada.h"
#include "lector_imagen.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

namespace {

using namespace zarpel::vision;

// Encodes in memory through a QBuffer, so the forged and damaged variants start from bytes Qt's
// own PNG writer made.
QByteArray png(const QImage& imagen) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    imagen.save(&buffer, "PNG");
    return bytes;
}

// CRC-32 in its bit-by-bit, low-bit-first form, the checksum PNG chunks carry. The register starts
// with its bits set and is inverted on return; a different start or no inversion gives a value PNG
// readers reject.
quint32 crc32(const QByteArray& datos) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : datos) {
        crc ^= quint8(c);
        // `0u - (crc & 1u)` is a mask: all ones when the low bit is set, zero otherwise, so the
        // constant is applied without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A small real PNG whose header claims another size, its checksum made right so that
// the header reads as genuine.
QByteArray png_que_dice(int ancho, int alto) {
    QImage imagen(8, 8, QImage::Format_Grayscale8);
    imagen.fill(200);
    QByteArray bytes = png(imagen);
    // Signature (8), chunk length (4), "IHDR" (4), then width and height.
    qToBigEndian<quint32>(quint32(ancho), bytes.data() + 16);
    qToBigEndian<quint32>(quint32(alto), bytes.data() + 20);
    // The checksum covers the chunk's type (4 bytes) and its data (13), which is 17 bytes from
    // offset 12, and is stored right after them at 12 + 17 = 29. It has to be computed after both
    // sizes are written, or it would belong to the old header.
    qToBigEndian<quint32>(crc32(bytes.mid(12, 17)), bytes.data() + 29);
    return bytes;
}

struct CasoBytes {
    const char* nombre;
    QByteArray bytes;
    QString mensaje;
};

TEST(ImagenAcotada, HugeForgedOrBrokenImagesAreRefusedWithAMessage) {
    QImage gris(640, 360, QImage::Format_Grayscale8);
    gris.fill(128);
    const QByteArray buena = png(gris);
    // The forged header claims 60000 x 60000, 3600 million pixels, in a file of a few bytes.
    // Keeping the first 60 bytes leaves the header whole, since it ends at byte 33, so the damage
    // is met in the body. One byte over the limit is reported as 65 MB: the size is rounded up, so
    // the message does not read as 64 MB against a maximum of 64.
    const std::vector<CasoBytes> casos{
        {"not an image", "esto no es una imagen\n",
         "El archivo camara no es una imagen que se pueda leer (JPEG, PNG o BMP)"},
        {"header of a huge image", png_que_dice(60000, 60000),
         "La imagen camara es demasiado grande: 60000 x 60000 pixeles (el maximo es 40 millones)"},
        {"cut in half", buena.left(buena.size() / 2), "La imagen camara esta danada o incompleta y no se puede leer"},
        {"body overwritten", buena.left(60) + QByteArray(buena.size() - 60, 'x'),
         "La imagen camara esta danada o incompleta y no se puede leer"},
        {"more bytes than any still", QByteArray(kMaximoBytesImagen + 1, 0),
         "La imagen camara pesa 65 MB: es demasiado grande para leerla (el maximo es 64 MB)"},
    };
    for (const CasoBytes& c : casos) {
        const ImagenDecodificada d = decodifico_imagen(c.bytes, "camara");
        EXPECT_TRUE(d.imagen.isNull()) << c.nombre;
        EXPECT_EQ(d.error, c.mensaje) << c.nombre;
    }
    // The undamaged source of the cut and overwritten cases must decode, which shows that their
    // refusal comes from the damage.
    const ImagenDecodificada d = decodifico_imagen(buena, "camara");
    EXPECT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_EQ(d.imagen.size(), QSize(640, 360));
}

TEST(ImagenAcotada, AFileIsReadOnlyUpToTheLimit) {
    QTemporaryDir dir;
    // A sparse file: the size is there without writing it.
    QFile grande(dir.filePath("grande.jpg"));
    ASSERT_TRUE(grande.open(QIODevice::WriteOnly));
    ASSERT_TRUE(grande.resize(kMaximoBytesImagen * 4));
    grande.close();
    // Four times the 64 MB limit gives the 256 MB in the message, and the image is named by its
    // full path.
    EXPECT_EQ(leo_archivo_imagen(grande.fileName()).error,
              QString("La imagen %1 pesa 256 MB: es demasiado grande para leerla (el maximo es 64 MB)")
                  .arg(grande.fileName()));

    const QString falta = dir.filePath("no_esta.jpg");
    // Just the start is compared; the reason after the colon is left open.
    EXPECT_TRUE(leo_archivo_imagen(falta).error.startsWith(QString("No se puede abrir la imagen %1: ").arg(falta)));
}

TEST(ImagenAcotada, TheReaderPassesTheRefusalOn) {
    QTemporaryDir dir;
    QFile rota(dir.filePath("rota.png"));
    ASSERT_TRUE(rota.open(QIODevice::WriteOnly));
    // The file itself is tiny, so the refusal comes from the size claimed in the header and not
    // from the byte limit.
    rota.write(png_que_dice(60000, 60000));
    rota.close();
    LectorImagen lector;
    const ResultadoLectura r = lector.leo_archivo(rota.fileName());
    EXPECT_TRUE(r.lecturas.empty());
    EXPECT_TRUE(r.error.contains("demasiado grande")) << r.error.toStdString();
}

}  // namespace
