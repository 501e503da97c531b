#pragma once
// "Historial" of a movement from the movement list: what the audit trail keeps of it,
// one line per row, and the camera's still to look at when one was kept with it.
#include <QDialog>

#include <functional>

class DlgHistorial : public QDialog {
    Q_OBJECT
public:
    // `verFoto`, when given, shows the still: the dialog then offers "Ver foto".
    DlgHistorial(const QString& codigo, const QStringList& lineas, std::function<void()> verFoto, QWidget* parent);
};
