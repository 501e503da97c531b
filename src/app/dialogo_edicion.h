#pragma once
// What every master-data edit dialog does the same way: it takes the record to edit
// as a value, turns typed letters into capitals, runs "Aceptar" under the error
// guard, names a failed check and puts the focus on it, and closes once the record
// is stored, handing back the record as stored.
#include "maestros.h"
#include "qt_listas.h"

#include <QDialog>
#include <QLineEdit>
#include <QString>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class Puesto;
class QAbstractButton;
class QComboBox;
class QWidget;

namespace zarpel {

inline const QString kDatosIngresados = QStringLiteral("Datos ingresados correctamente");

// Letters typed into the field become capitals.
void en_mayusculas(QLineEdit* campo);

// When `falla` holds: shows the message, moves the focus to the field at fault
// (none: the focus stays) and answers true, so the handler stops.
bool rechazo(bool falla, const QString& mensaje, QWidget* foco);

// "Aceptar" runs `alAceptar` under the error guard, named `descripcion`; "Cancelar" closes.
void conecto_botones(QDialog& dialogo, QAbstractButton* aceptar, QAbstractButton* cancelar,
                     const QString& descripcion, const std::function<void()>& alAceptar);

// A save the database refused: says so with its reason; the dialog stays open.
void informo_no_salvado(const QString& motivo);

// After the save of the container or the configuration. One that failed says so and keeps the dialog open with what the operator typed; a good one
// shows the success text (when there is one) and closes with OK.
void cierro_si_salvo(QDialog& dialogo, bool salvado, const QString& exito);

// The closing of a stored record: the success text, when there is one, and OK.
void cierro_salvado(QDialog& dialogo, const QString& exito);

// The record chosen in a list (a pick list of the window, a selection dialog). One
// that is no longer stored (another workstation removed it since the list was
// filled) is said so and opens no dialog: "Aceptar" must not write over another record.
void informo_no_existe();
template <class Valor>
std::optional<Valor> cargo_seleccionado(const maestro::Almacen<Valor>& almacen, int id) {
    std::optional<Valor> valor = almacen.cargo_por_id(id);
    if (!valor) informo_no_existe();
    return valor;
}

// `Forma` is the dialog's form as Designer writes it.
template <class V, class Forma>
class DialogoEdicion : public QDialog {
public:
    using Valor = V;

    // The record as stored, once the dialog closed with "Aceptar".
    const Valor& valor() const { return valor_; }

protected:
    DialogoEdicion(Puesto& puesto, QWidget* parent)
        : QDialog(parent), puesto_(puesto), ui(std::make_unique<Forma>()) {
        ui->setupUi(this);
    }

    // A text field of the form and the field of the record it edits.
    struct Texto {
        QLineEdit* control;
        QString Valor::*campo;
    };
    // A pick list of the form and the key of the record it picks.
    struct Lista {
        QComboBox* control;
        int Valor::*campo;
    };

    // Which control edits which field of the record.
    void asocio(std::initializer_list<Texto> textos, std::initializer_list<Lista> listas = {}) {
        textos_ = textos;
        listas_ = listas;
    }
    // Copies the record into the form: its texts into their fields, its keys selected in their lists.
    void muestro(const Valor& v) const {
        for (const Texto& t : textos_) t.control->setText(v.*t.campo);
        for (const Lista& l : listas_) selecciono_id(l.control, v.*l.campo);
    }
    // The record as the form holds it now: the one given to cargo_form, read back from its controls.
    Valor leido() const {
        Valor v = valor_;
        for (const Texto& t : textos_) v.*t.campo = t.control->text();
        for (const Lista& l : listas_) v.*l.campo = doy_id(l.control);
        return v;
    }

    // The constructor's part after setupUi.
    void armo(std::initializer_list<QLineEdit*> mayusculas, QAbstractButton* aceptar, QAbstractButton* cancelar,
              const QString& descripcion, const std::function<void()>& alAceptar) {
        for (QLineEdit* campo : mayusculas) en_mayusculas(campo);
        conecto_botones(*this, aceptar, cancelar, descripcion, alAceptar);
    }

    // Stores what the checks let through. A text that does not fit its column is named
    // and a save the database refuses says so: either way nothing is written and the
    // dialog stays open with what the operator typed, to mend it and try again.
    void guardo_y_cierro(const maestro::Almacen<Valor>& almacen, const Valor& leido, const QString& exito) {
        if (const QString motivo = almacen.texto_rehusado(leido); rechazo(!motivo.isEmpty(), motivo, nullptr)) return;
        try {
            const maestro::Guardado<Valor> guardado = almacen.salvo(leido);
            if (rechazo(!guardado.hecho(), guardado.mensaje, nullptr)) return;
            valor_ = guardado.valor;
        } catch (const odbc::OdbcError& e) {
            return informo_no_salvado(entidad::texto_de_error(e));
        }
        cierro_salvado(*this, exito);
    }

    Puesto& puesto_;
    std::unique_ptr<Forma> ui;
    // The record given to cargo_form, then as stored; its key says whether it is new.
    Valor valor_;

private:
    std::vector<Texto> textos_;
    std::vector<Lista> listas_;
};

}  // namespace zarpel
