/*
 * Builds a window with a table of reconciliation rows above a line of counts. The free function
 * reads the data once, before the window opens, and hands the same result to both, so table and
 * counts agree. Nothing is read again while the window is up.
 */
#include "dlg_conciliacion.h"

#include "dialogos.h"
#include "modelo_conciliacion.h"
#include "puesto.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QTreeView>
#include <QVBoxLayout>

DlgConciliacion::DlgConciliacion(QWidget* parent)
    : QDialog(parent), modelo_(new ModeloConciliacion(this)), lista_(new QTreeView(this)), cuentas_(new QLabel(this)) {
    setObjectName(QStringLiteral("DlgConciliacion"));
    setWindowTitle(QStringLiteral("Conciliacion con DNA"));
    resize(900, 480);
    auto* layout = new QVBoxLayout(this);
    lista_->setObjectName(QStringLiteral("listaConciliacion"));
    lista_->setRootIsDecorated(false);
    lista_->setUniformRowHeights(true);
    lista_->setModel(modelo_);
    layout->addWidget(lista_);
    cuentas_->setObjectName(QStringLiteral("lblCuentasConciliacion"));
    cuentas_->setWordWrap(true);
    layout->addWidget(cuentas_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->setObjectName(QStringLiteral("buttonBox"));
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);
}

void DlgConciliacion::muestro(const Conciliacion& c) {
    // The rows go in before the columns are sized: ResizeToContents measures what the model holds
    // at that moment, and later rows would not widen them.
    modelo_->lleno(c.filas);
    lista_->header()->resizeSections(QHeaderView::ResizeToContents);
    cuentas_->setText(resumen_conciliacion(c));
}

void muestro_conciliacion(Puesto& puesto, TDateTime desde, TDateTime hasta, QWidget* padre) {
    DlgConciliacion dialogo(padre);
    dialogo.muestro(concilio(puesto.baseZarpel(), desde, hasta));
    // The result is dropped because Close can only reject, so there is no choice to act on.
    zarpel::modal::corro_dialogo(dialogo);
}
