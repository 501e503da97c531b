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

}  // namespace zarpel
