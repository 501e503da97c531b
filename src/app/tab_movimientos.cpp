#include "tab_movimientos.h"

#include "frm_principal.h"

TabMovimientos::TabMovimientos(TfrmPrincipal& marco, QWidget* parent) : QWidget(parent), marco_(marco) {
    setObjectName(QStringLiteral("TabMovimientos"));
}

void TabMovimientos::fechas_iniciales(const QDate&, const QDate&) {}
