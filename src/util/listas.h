#pragma once
// The widgets that entity operations fill, seen from below the window:
// the window implements them over Qt widgets, tests over plain vectors.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <vector>

namespace zarpel {

// A drop-down pick list: every item carries the 32-bit record id of the row it shows.
class PickList {
public:
    virtual ~PickList() = default;
    virtual void clear() = 0;
    virtual void addItem(const QString& text, qint32 id) = 0;
    virtual int count() const = 0;
    virtual QString itemText(int index) const = 0;
    virtual qint32 itemId(int index) const = 0;
    virtual int currentIndex() const = 0;  // -1 when nothing is selected
    virtual void setCurrentIndex(int index) = 0;
};

// A list view in report style: caption, sub-items, check box and an attached value.
class ReportList {
public:
    virtual ~ReportList() = default;
    virtual void clear() = 0;
    virtual void addRow(const QString& caption, const QStringList& subItems, bool checked,
                        const QVariant& attached) = 0;
};

// A progress bar.
class ProgressSink {
public:
    virtual ~ProgressSink() = default;
    virtual void setRange(int minimum, int maximum) = 0;
    virtual void setValue(int value) = 0;
};

// Plain-vector implementations, for tests and for callers that want the rows.
class VectorPickList : public PickList {
public:
    struct Item { QString text; qint32 id; };
    std::vector<Item> items;
    int current = -1;
    void clear() override { items.clear(); current = -1; }
    void addItem(const QString& text, qint32 id) override { items.push_back({text, id}); }
    int count() const override { return static_cast<int>(items.size()); }
    QString itemText(int i) const override { return items.at(i).text; }
    qint32 itemId(int i) const override { return items.at(i).id; }
    int currentIndex() const override { return current; }
    void setCurrentIndex(int i) override { current = i; }
};

class VectorReportList : public ReportList {
public:
    struct Row { QString caption; QStringList subItems; bool checked; QVariant attached; };
    std::vector<Row> rows;
    void clear() override { rows.clear(); }
    void addRow(const QString& caption, const QStringList& subItems, bool checked,
                const QVariant& attached) override {
        rows.push_back({caption, subItems, checked, attached});
    }
};

class NullProgress : public ProgressSink {
public:
    void setRange(int, int) override {}
    void setValue(int) override {}
};

}  // namespace zarpel

// Pick-list helpers of the program.
int doy_id_combo(const zarpel::PickList& combo);
void selecciono_por_texto(const QString& texto, zarpel::PickList& combo);
void selecciono_por_id(int id, zarpel::PickList& combo);
