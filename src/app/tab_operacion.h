#pragma once
// The tab "Operacion": the operator types or scans a movement number and presses
// Enter to see the operation due, and Enter again to record it (PasoOperacion).
#include <QElapsedTimer>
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

signals:
    // What came of the last Enter, in one line for the window's status line.
    void estadoOperacion(const QString& linea);

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void muestro(const VistaOperacion& vista);
    // The scanner read the code of the movement shown once more, at once: nothing is done.
    bool es_lectura_repetida(int N) const;
    void digo(const QString& linea);
    void pinto_etiquetas();
    QList<QLabel*> etiquetas_del_movimiento() const;

    std::unique_ptr<Ui::TabOperacion> ui;
    std::unique_ptr<PasoOperacion> paso_;
    QElapsedTimer desdeQueMostre_;  // since the movement shown was shown
    bool tecleado_ = false;         // a number was typed or read into the field since then
    bool pendienteMostrado_ = false;  // the movement shown was shown as "PEN"
    bool pintando_ = false;           // the labels' own palettes are being set
};
