#pragma once
// The font table of an RTF file: numbers to family names.
#include <QByteArray>
#include <QHash>
#include <QString>

namespace zarpel::report {

class RtfFontTable {
public:
    // Inside the font table destination: "\fN" starts an entry, text up to ";" names it.
    void startEntry(int number);
    void addNameText(const QString& text);
    void endEntry();

    QString family(int number) const { return families_.value(number); }
    bool isCode39(int number) const;

private:
    QHash<int, QString> families_;
    int current_ = -1;
    QString pendingName_;
};

}  // namespace zarpel::report
