// The menu "Archivo": the master-data dialogs and the configuration.
#include "frm_principal.h"

#include <QAction>
#include <QMenu>

void TfrmPrincipal::armo_menu_archivo(QMenu* archivo) {
    QAction* configuracion = archivo->addAction(QStringLiteral("Configuracion"));
    configuracion->setObjectName(QStringLiteral("mnuConfiguracion"));
    configuracion->setShortcut(Qt::Key_F4);
    configuracion->setEnabled(false);  // the dialog comes with the master-data dialogs
}
