#pragma once
// A container typed in by hand: its number through the mask ">LLLL-000000-9"
// (stored without its dashes, as a DUA writes it), its size and its seal.
#include "contenedor.h"

#include <QDialog>
#include <memory>

namespace Ui {
class TfrmContenedor;
}
class Puesto;

class TfrmContenedor : public QDialog {
    Q_OBJECT
public:
    using Valor = Contenedor;

    explicit TfrmContenedor(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmContenedor() override;

    // Fills the two size lists, descriptions and codes; "Aceptar" stores `c` with what was typed.
    void cargo_form(const Contenedor& c);
    // The container as stored, once the dialog closed with "Aceptar".
    const Contenedor& valor() const { return valor_; }
    void OKBtnClick();
    // The two size lists show the same size: choosing in one selects it in the other.
    void cboTamDescChange();
    void cboTamCodChange();

private:
    // Warns under the number, without refusing it, while its check digit does not
    // match; `terminado` once the operator has left the field.
    void reviso_digito(bool terminado);
    // A check digit that does not match is saved only when the operator says so.
    bool confirmo_digito();

    Puesto& puesto_;
    std::unique_ptr<Ui::TfrmContenedor> ui;
    Contenedor valor_;
};
