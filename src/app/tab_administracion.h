#pragma once
// The tab "Administracion": the documents whose last truck waits for administration;
// recording a document's invoice number clears its movement to leave.
#include <QWidget>
#include <memory>

namespace Ui {
class TabAdministracion;
}
class Puesto;

class TabAdministracion : public QWidget {
    Q_OBJECT
public:
    explicit TabAdministracion(Puesto& puesto, QWidget* parent = nullptr);
    ~TabAdministracion() override;

    // The waiting documents, none chosen, an empty invoice; the cursor on the documents.
    void cargo_administracion();

    // The handlers of the operator's actions.
    void cboNoFacturadosChange();
    void btnAceptarClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    Puesto& puesto_;
    std::unique_ptr<Ui::TabAdministracion> ui;
};
