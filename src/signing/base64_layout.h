#pragma once
// The line layout of base64 texts in the signatures the customs side receives.
#include <QString>

namespace zarpel {

// Up to 64 characters: the text unchanged. Longer: a line feed, then lines of
// 64 characters, each ended by a line feed (the last one may be shorter).
// White space already in the text is dropped first.
QString layout_base64(const QString& base64);

}  // namespace zarpel
