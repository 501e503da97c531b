#pragma once
#include <QWidget>

class TfrmPrincipal;

class TabOperacion : public QWidget {
    Q_OBJECT
public:
    explicit TabOperacion(TfrmPrincipal& marco, QWidget* parent = nullptr);

private:
    TfrmPrincipal& marco_;
};
