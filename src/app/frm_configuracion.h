#pragma once
// The workstation's configuration: the company's RUT and deposit code, the
// signing certificate, the voucher folder and preview, and the four tabs.
#include <QDialog>
#include <memory>

namespace Ui {
class TfrmConfiguracion;
}
class Puesto;

class TfrmConfiguracion : public QDialog {
    Q_OBJECT
public:
    // Creating the dialog lists the store's certificates that are valid and have their key.
    explicit TfrmConfiguracion(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmConfiguracion() override;

    // Copies the loaded configuration into the fields and selects the certificate
    // named by the setting "CERT" + RUT (none when it is absent).
    void cargo_form();
    void BitBtn1Click();

private:
    void FormCreate();

    Puesto& puesto_;
    std::unique_ptr<Ui::TfrmConfiguracion> ui;
};
