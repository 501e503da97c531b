#pragma once
// The tab "Operacion": the operator types or scans a movement number and presses
// Enter to see the operation due, and Enter again to record it (PasoOperacion).
#include <QList>
#include <QWidget>
#include <memory>

namespace Ui {
class TabOperacion;
}
class QLabel;
class PasoOperacion;
class Puesto;
struct VistaOperacion;

class TabOperacion : public QWidget {
    Q_OBJECT
public:
    explicit TabOperacion(Puesto& puesto, QWidget* parent = nullptr);
    ~TabOperacion() override;

    // Enter in the number field: shows or records.
    void txtCodVerificacionKeyPress();
    // No movement shown, empty fields and labels, the cursor in the number field.
    void limpio_operacion();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void muestro(const VistaOperacion& vista);
    QList<QLabel*> etiquetas_del_movimiento() const;

    std::unique_ptr<Ui::TabOperacion> ui;
    std::unique_ptr<PasoOperacion> paso_;
};
