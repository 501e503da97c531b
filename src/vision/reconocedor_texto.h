#pragma once
// The words of an image, by Tesseract's recognition of printed text (its line model,
// the English data: capital letters and digits are all a gate needs).
#include "lectura.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace tesseract {
class TessBaseAPI;
}

namespace zarpel::vision {

class ReconocedorTexto {
public:
    ReconocedorTexto();
    ~ReconocedorTexto();
    ReconocedorTexto(const ReconocedorTexto&) = delete;
    ReconocedorTexto& operator=(const ReconocedorTexto&) = delete;

    // Empty when the recognition is ready; else why not (its data is missing).
    QString error() const { return error_; }
    // How the page is cut into lines before they are read: the full layout analysis
    // finds codes anywhere but can miss a plate inside its frame, which the reading of
    // the picture as one block of text finds; the sparse cut takes short groups that
    // stand apart.
    enum class Corte { Paginas, Bloque, Disperso };
    // The words of a grey (8-bit) image, boxes in its pixels.
    std::vector<Palabra> palabras(const QImage& gris, Corte corte);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
    QString error_;
};

}  // namespace zarpel::vision
