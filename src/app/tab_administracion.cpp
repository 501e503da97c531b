#include "tab_administracion.h"

#include "frm_principal.h"

TabAdministracion::TabAdministracion(TfrmPrincipal& marco, QWidget* parent) : QWidget(parent), marco_(marco) {
    setObjectName(QStringLiteral("tabAdministracion"));
}
