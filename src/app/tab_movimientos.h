#pragma once
#include <QDate>
#include <QWidget>

class TfrmPrincipal;

class TabMovimientos : public QWidget {
    Q_OBJECT
public:
    explicit TabMovimientos(TfrmPrincipal& marco, QWidget* parent = nullptr);

    // The date bounds the tab opens with.
    void fechas_iniciales(const QDate& desde, const QDate& hasta);

private:
    TfrmPrincipal& marco_;
};
