#pragma once
// How the menu and the entry tab open an edit dialog: made over the window,
// captioned, filled by cargo_form and run modally through the dialog seam. `antes`
// sets what cargo_form reads (the vehicle dialog's mode); `despues` presets and
// locks fields once they are filled.
#include "dialogos.h"

#include <QString>
#include <functional>
#include <optional>

class Puesto;
class QWidget;

// A master-data dialog on the record `valor` (a new one when its key is 0): the
// record as stored when the dialog closed with "Aceptar", nothing otherwise.
template <class Dialogo>
std::optional<typename Dialogo::Valor> abro_edicion(Puesto& puesto, QWidget* padre, const QString& titulo,
                                                    const typename Dialogo::Valor& valor,
                                                    const std::function<void(Dialogo&)>& antes = {},
                                                    const std::function<void(Dialogo&)>& despues = {}) {
    Dialogo dialogo(puesto, padre);
    dialogo.setWindowTitle(titulo);
    if (antes) antes(dialogo);
    dialogo.cargo_form(valor);
    if (despues) despues(dialogo);
    if (!zarpel::modal::corro_dialogo(dialogo)) return std::nullopt;
    return dialogo.valor();
}
