#pragma once
// Where a plate can be in a picture: the bright rectangles of a plate's proportions. A
// plate is read only inside one, so that a door's texts, its weight lines or a grille
// never give one.
#include <QImage>
#include <QRect>
#include <QRectF>

#include <array>
#include <vector>

namespace zarpel::vision {

// The regions in the grey picture's own pixels.
std::vector<QRectF> regiones_de_placa(const QImage& gris);

// The level that splits a grey picture's histogram best into dark and bright (Otsu's).
int umbral_otsu(const std::array<int, 256>& cuantos, qint64 total);

// A plate read inside one of them, filling a good part of it (boxes in the same pixels).
bool en_una_placa(const QRect& caja, const std::vector<QRectF>& regiones);

}  // namespace zarpel::vision
