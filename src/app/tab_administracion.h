#pragma once
#include <QWidget>

class TfrmPrincipal;

class TabAdministracion : public QWidget {
    Q_OBJECT
public:
    explicit TabAdministracion(TfrmPrincipal& marco, QWidget* parent = nullptr);

private:
    TfrmPrincipal& marco_;
};
