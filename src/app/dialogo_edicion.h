#pragma once
// What every master-data edit dialog does the same way: fields that turn typed
// letters into capitals, a failed check that names the fault and puts the focus
// on it, and the close after the entity's save.
#include <QString>

class QDialog;
class QLineEdit;
class QWidget;

namespace zarpel {

inline const QString kDatosIngresados = QStringLiteral("Datos ingresados correctamente");

// Letters typed into the field become capitals.
void en_mayusculas(QLineEdit* campo);

// When `falla` holds: shows the message, moves the focus to the field at fault
// (none: the focus stays) and answers true, so the handler stops.
bool rechazo(bool falla, const QString& mensaje, QWidget* foco);

// After the entity's save. A save that failed says so and keeps the dialog open
// with what the operator typed, so nothing is lost and it can be tried again; a
// good save shows the success text (when there is one) and closes with OK.
void cierro_si_salvo(QDialog& dialogo, bool salvado, const QString& exito);

// The entity's save, once its typed texts fit their columns: a text that does not is
// named (Entidad::texto_rehusado), nothing is written and the dialog stays open.
template <class Entidad>
void guardo_y_cierro(QDialog& dialogo, Entidad& entidad, const QString& exito) {
    if (const QString motivo = entidad.texto_rehusado(); rechazo(!motivo.isEmpty(), motivo, nullptr)) return;
    cierro_si_salvo(dialogo, entidad.salvo(), exito);
}

}  // namespace zarpel
