#pragma once
// A driver: name, address, identity document and telephone.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmChoferes;
}
class Puesto;

class TfrmChoferes : public QDialog {
    Q_OBJECT
public:
    explicit TfrmChoferes(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmChoferes() override;

    // Fills the identity types and, for a stored driver, copies it into the fields.
    void cargo_form();
    void OKBtnClick();

private:
    Puesto& puesto_;
    std::unique_ptr<Ui::TfrmChoferes> ui;
};
