#pragma once
// The tab "Movimientos": gate movements listed by state and entry date, and on a
// chosen movement its voucher printed again or its document's stock entry posted.
#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TabMovimientos;
}
class QAction;
class QMenu;
class TfrmPrincipal;

class TabMovimientos : public QWidget {
    Q_OBJECT
public:
    explicit TabMovimientos(TfrmPrincipal& marco, QWidget* parent = nullptr);
    ~TabMovimientos() override;

    // The date bounds the tab opens with.
    void fechas_iniciales(const QDate& desde, const QDate& hasta);

    // The handlers of the operator's actions.
    void SpeedButton1Click();
    void ImprimirVoucher1Click();
    void GenerarMovimientodeStock1Click();

private:
    void armo_popup();
    void conecto();
    int movimiento_seleccionado() const;

    TfrmPrincipal& marco_;
    std::unique_ptr<Ui::TabMovimientos> ui;
    QMenu* PopupMovimientos = nullptr;
};
