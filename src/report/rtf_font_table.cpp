/*
 * Gathers a font name piece by piece and files it under the number given last, when a ";", a new
 * entry or the caller ends it.
 */
#include "rtf_font_table.h"

#include "barcode_font.h"

namespace zarpel::report {

void RtfFontTable::startEntry(int number) {
    endEntry();
    current_ = number;
}

void RtfFontTable::addNameText(const QString& text) {
    for (QChar c : text) {
        if (c == u';')
            endEntry();
        else
            pendingName_.append(c);
    }
}

void RtfFontTable::endEntry() {
    const QString name = pendingName_.trimmed();
    // The first name for a number stays. Ending an entry twice is harmless, as the name is empty
    // by then.
    if (current_ >= 0 && !name.isEmpty() && !families_.contains(current_)) families_.insert(current_, name);
    pendingName_.clear();
}

bool RtfFontTable::isCode39(int number) const {
    const auto it = families_.constFind(number);
    return it != families_.constEnd() && is_code39_font_name(*it);
}

}  // namespace zarpel::report
