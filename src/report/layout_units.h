#pragma once
// Documents are laid out in pixels of a 96 dpi device and scaled to the printer or
// PDF resolution when painted, so every length the reader sets uses these units.
#include <QtGlobal>

namespace zarpel::report {

inline constexpr int kLayoutDpi = 96;
inline constexpr qreal kPixelsPerTwip = kLayoutDpi / 1440.0;
inline constexpr qreal kPixelsPerMm = kLayoutDpi / 25.4;

inline qreal twips_to_px(qreal twips) { return twips * kPixelsPerTwip; }
inline qreal mm_to_px(qreal mm) { return mm * kPixelsPerMm; }

}  // namespace zarpel::report
