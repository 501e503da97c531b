#pragma once
// The colour table of an RTF file. Entry 0 is usually empty: the automatic colour.
#include <QByteArray>
#include <QColor>
#include <QList>

namespace zarpel::report {

class RtfColorTable {
public:
    // "\redN", "\greenN", "\blueN" inside the colour table; answers whether the word was one of them.
    bool handleComponent(const QByteArray& word, int value);
    void endEntry();  // at ";"

    QColor color(int index) const;  // invalid for automatic or unknown entries

private:
    QList<QColor> colors_;
    int red_ = 0, green_ = 0, blue_ = 0;
    bool componentSeen_ = false;
};

}  // namespace zarpel::report
