#pragma once
// How the menu and the entry tab open an edit dialog on the record the shared
// entity holds: made over the window, captioned, filled by cargo_form and run
// modally through the dialog seam. `antes` sets what cargo_form reads (the
// vehicle dialog's mode); `despues` presets and locks fields once they are filled.
#include "dialogos.h"

#include <QString>
#include <functional>

class Puesto;
class QWidget;

template <class Dialogo>
bool abro_edicion(Puesto& puesto, QWidget* padre, const QString& titulo,
                  const std::function<void(Dialogo&)>& antes = {}, const std::function<void(Dialogo&)>& despues = {}) {
    Dialogo dialogo(puesto, padre);
    dialogo.setWindowTitle(titulo);
    if (antes) antes(dialogo);
    dialogo.cargo_form();
    if (despues) despues(dialogo);
    return zarpel::modal::corro_dialogo(dialogo);
}
