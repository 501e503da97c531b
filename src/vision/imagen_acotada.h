#pragma once
// An image from a file or a camera's bytes, decoded within limits: a camera still is a
// few megapixels, and a huge or forged file must not take the workstation's memory.
#include <QByteArray>
#include <QImage>
#include <QString>

namespace zarpel::vision {

inline constexpr qint64 kMaximoBytesImagen = 64LL * 1024 * 1024;
inline constexpr qint64 kMaximoPixelesImagen = 40'000'000;
// The decoder's own ceiling on what it allocates, whatever the header claims.
inline constexpr int kLimiteMemoriaDecodificadorMb = 192;

struct ImagenDecodificada {
    QImage imagen;
    QString error;  // why nothing was decoded, for the operator
};

// `nombre` names the image in the messages ("la imagen /tmp/a.jpg").
ImagenDecodificada decodifico_imagen(const QByteArray& bytes, const QString& nombre);
ImagenDecodificada leo_archivo_imagen(const QString& ruta);

}  // namespace zarpel::vision
