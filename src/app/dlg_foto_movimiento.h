#pragma once
// The camera's still kept with a movement, shown from the movement list: the picture
// whole within the screen, and the file and hash it was checked against.
#include <QDialog>

class DlgFotoMovimiento : public QDialog {
    Q_OBJECT
public:
    // `imagen`: the still's file bytes, already checked against the movement's hash.
    DlgFotoMovimiento(const QString& codigo, const QByteArray& imagen, const QString& archivo, QWidget* parent);
};
