#pragma once
// A client (importer): name, address and identity document.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmCliente;
}
class Puesto;

class TfrmCliente : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCliente(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmCliente() override;

    // Fills the identity types and, for a stored client, copies it into the fields.
    void cargo_form();
    void OKBtnClick();

private:
    Puesto& puesto_;
    std::unique_ptr<Ui::TfrmCliente> ui;
};
