#pragma once
// "Conciliacion con DNA...": every DUA movement of the tab's dates with where its trip
// stands with customs, and the counts, for the operator to settle the unknown ones
// against the authority's own records.
#include "conciliacion.h"

#include <QDialog>

class ModeloConciliacion;
class Puesto;
class QLabel;
class QTreeView;

class DlgConciliacion : public QDialog {
    Q_OBJECT
public:
    explicit DlgConciliacion(QWidget* parent);
    void muestro(const Conciliacion& c);

private:
    ModeloConciliacion* modelo_;
    QTreeView* lista_;
    QLabel* cuentas_;
};

// Reads the reconciliation of the dates (0: open) and shows it modally.
void muestro_conciliacion(Puesto& puesto, TDateTime desde, TDateTime hasta, QWidget* padre);
