/*
 * Builds the colour list in file order: component words fill a pending colour, endEntry appends it
 * and resets the components, and its position is the index that color() looks up.
 */
#include "rtf_color_table.h"

#include <QtGlobal>

namespace zarpel::report {

bool RtfColorTable::handleComponent(const QByteArray& word, int value) {
    const int component = qBound(0, value, 255);
    if (word == "red")
        red_ = component;
    else if (word == "green")
        green_ = component;
    else if (word == "blue")
        blue_ = component;
    else
        return false;
    componentSeen_ = true;
    return true;
}

void RtfColorTable::endEntry() {
    // An entry without components is appended too, as an invalid colour; skipping it would shift
    // every later index.
    colors_.append(componentSeen_ ? QColor(red_, green_, blue_) : QColor());
    red_ = green_ = blue_ = 0;
    componentSeen_ = false;
}

QColor RtfColorTable::color(int index) const {
    return index >= 0 && index < colors_.size() ? colors_.at(index) : QColor();
}

}  // namespace zarpel::report
