#pragma once
// The pick lists, report lists and progress bars of the lower layers over Qt widgets.
#include "listas.h"

class QComboBox;
class QProgressBar;
class QTreeWidget;

namespace zarpel {

// Items carry their record id as user data. Filling by code runs no reaction and,
// unlike a bare QComboBox, leaves nothing selected.
class ComboPickList : public PickList {
public:
    explicit ComboPickList(QComboBox* combo) : combo_(combo) {}
    void clear() override;
    void addItem(const QString& text, qint32 id) override;
    int count() const override;
    QString itemText(int index) const override;
    qint32 itemId(int index) const override;
    int currentIndex() const override;
    void setCurrentIndex(int index) override;

private:
    QComboBox* combo_;
};

// Rows of a report-style list: caption in the first column, sub-items after it,
// the attached value as the first column's user data. A list with check boxes
// gives every row one.
class TreeReportList : public ReportList {
public:
    TreeReportList(QTreeWidget* tree, bool conCasillas) : tree_(tree), conCasillas_(conCasillas) {}
    void clear() override;
    void addRow(const QString& caption, const QStringList& subItems, bool checked, const QVariant& attached) override;

private:
    QTreeWidget* tree_;
    bool conCasillas_;
};

class BarProgress : public ProgressSink {
public:
    explicit BarProgress(QProgressBar* bar) : bar_(bar) {}
    void setRange(int minimum, int maximum) override;
    void setValue(int value) override;

private:
    QProgressBar* bar_;
};

// Helpers of the window over the same adapters.
int doy_id(QComboBox* combo);
void selecciono_id(QComboBox* combo, int id);
void selecciono_texto(QComboBox* combo, const QString& texto);

}  // namespace zarpel
