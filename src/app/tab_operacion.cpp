#include "tab_operacion.h"

#include "frm_principal.h"

TabOperacion::TabOperacion(TfrmPrincipal& marco, QWidget* parent) : QWidget(parent), marco_(marco) {
    setObjectName(QStringLiteral("tabOperaciones"));
}
