#pragma once
// A carrier (transport company): name, address and telephone.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmTransportista;
}
class Puesto;

class TfrmTransportista : public QDialog {
    Q_OBJECT
public:
    explicit TfrmTransportista(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmTransportista() override;

    // For a stored carrier, copies it into the fields.
    void cargo_form();
    void cClick();

private:
    Puesto& puesto_;
    std::unique_ptr<Ui::TfrmTransportista> ui;
};
