/*
 * Holds the steps the edit dialogs share around their "Aceptar" handler. The button runs the
 * handler under protejo; the handler stops at the first rechazo that answers true, and a good save
 * ends in cierro_salvado. That is the one place here that accepts the dialog, so a failed check or
 * save leaves it open.
 */
#include "dialogo_edicion.h"

#include "message_seam.h"
#include "protejo.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QValidator>

namespace zarpel {
namespace {

// Accepts everything, in capitals: the line edit shows the changed text as it is typed.
class Mayusculas : public QValidator {
public:
    using QValidator::QValidator;
    // Qt passes the text by reference, and what is written to it replaces the field's text.
    State validate(QString& input, int&) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

const QString kNoSalvado = QStringLiteral(
    "No se pudieron guardar los datos en la base de datos.\n"
    "Los datos ingresados siguen en pantalla: revise la conexion y vuelva a presionar Aceptar.");

}  // namespace

// The field is the validator's parent and deletes it.
void en_mayusculas(QLineEdit* campo) { campo->setValidator(new Mayusculas(campo)); }

bool rechazo(bool falla, const QString& mensaje, QWidget* foco) {
    if (!falla) return false;
    muestro_error(mensaje);
    if (foco) foco->setFocus();
    return true;
}

void conecto_botones(QDialog& dialogo, QAbstractButton* aceptar, QAbstractButton* cancelar,
                     const QString& descripcion, const std::function<void()>& alAceptar) {
    QDialog* d = &dialogo;
    // The dialog is the connection's context, and the lambda keeps its own copies of the
    // description and the handler.
    QObject::connect(aceptar, &QAbstractButton::clicked, d,
                     [d, descripcion, alAceptar] { protejo(d, descripcion, alAceptar); });
    QObject::connect(cancelar, &QAbstractButton::clicked, &dialogo, &QDialog::reject);
}

void informo_no_existe() {
    muestro_error(QStringLiteral("El registro seleccionado ya no existe en la base de datos."));
}

void informo_no_salvado(const QString& motivo) { muestro_error(kNoSalvado + "\n" + motivo); }

void cierro_si_salvo(QDialog& dialogo, bool salvado, const QString& exito) {
    if (!salvado) return muestro_error(kNoSalvado);
    cierro_salvado(dialogo, exito);
}

void cierro_salvado(QDialog& dialogo, const QString& exito) {
    if (!exito.isEmpty()) informo(exito);
    dialogo.accept();
}

}  // namespace zarpel
