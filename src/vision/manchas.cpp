/*
 * Groups an image's zero-valued pixels into blots by flood fill, listing them by topmost row, then
 * leftmost pixel in it. Each pixel is read as one byte, so the image must have 8 bits per pixel.
 */
#include "manchas.h"

#include <utility>

namespace zarpel::vision {

std::vector<Mancha> manchas(const QImage& trazos) {
    const int w = trazos.width(), h = trazos.height();
    std::vector<bool> visto(size_t(w) * size_t(h), false);
    std::vector<Mancha> todas;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (visto[size_t(y) * size_t(w) + size_t(x)] || trazos.constScanLine(y)[x] != 0) continue;
            Mancha m;
            int arriba = y, abajo = y, izquierda = x, derecha = x;
            visto[size_t(y) * size_t(w) + size_t(x)] = true;
            m.pixeles.push_back(y * w + x);
            // The pixel list is also the fill's queue: it grows inside this loop, so its size is
            // read again each turn.
            for (size_t k = 0; k < m.pixeles.size(); ++k) {
                // With w = 10, index 23 is x 3, y 2.
                const int px = m.pixeles[k] % w, py = m.pixeles[k] / w;
                arriba = std::min(arriba, py), abajo = std::max(abajo, py);
                izquierda = std::min(izquierda, px), derecha = std::max(derecha, px);
                // Diagonal neighbours are left out, so strokes touching only at a corner stay
                // separate blots.
                for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
                    const int nx = px + dx, ny = py + dy;
                    if (nx < 0 || ny < 0 || nx >= w || ny >= h) continue;
                    const size_t i = size_t(ny) * size_t(w) + size_t(nx);
                    if (visto[i] || trazos.constScanLine(ny)[nx] != 0) continue;
                    visto[i] = true;
                    m.pixeles.push_back(ny * w + nx);
                }
            }
            m.caja = QRect(QPoint(izquierda, arriba), QPoint(derecha, abajo));
            todas.push_back(std::move(m));
        }
    return todas;
}

}  // namespace zarpel::vision
