#pragma once
// The blots of a strokes image (black strokes on white): each set of touching stroke
// pixels, what the reader takes for a character, a bar, a frame or grain.
#include <QImage>
#include <QRect>
#include <vector>

namespace zarpel::vision {

struct Mancha {
    QRect caja;
    std::vector<int> pixeles;  // y * width + x
};

std::vector<Mancha> manchas(const QImage& trazos);

}  // namespace zarpel::vision
