/*
 * Gives the edit dialogs capitals while typing, a check that reports its own fault and a close
 * that depends on the save. Since rechazo answers true on a fault, callers can chain checks with
 * || and the operator sees only the first one that fails.
 */
#include "dialogo_edicion.h"

#include "message_seam.h"

#include <QDialog>
#include <QLineEdit>
#include <QValidator>

namespace zarpel {
namespace {

// Accepts everything, in capitals: the line edit shows the changed text as it is typed.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

const QString kNoSalvado = QStringLiteral(
    "No se pudieron guardar los datos en la base de datos.\n"
    "Los datos ingresados siguen en pantalla: revise la conexion y vuelva a presionar Aceptar.");

}  // namespace

// The field is the validator's parent and deletes it with itself.
void en_mayusculas(QLineEdit* campo) { campo->setValidator(new Mayusculas(campo)); }

bool rechazo(bool falla, const QString& mensaje, QWidget* foco) {
    if (!falla) return false;
    muestro_error(mensaje);
    if (foco) foco->setFocus();
    return true;
}

void cierro_si_salvo(QDialog& dialogo, bool salvado, const QString& exito) {
    if (!salvado) {
        muestro_error(kNoSalvado);
        return;
    }
    if (!exito.isEmpty()) informo(exito);
    dialogo.accept();
}

}  // namespace zarpel
