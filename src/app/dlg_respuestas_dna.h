#pragma once
// The customs answers to a trip sent again from the movement list, with their icons,
// in a small window that stays open beside the list until the operator closes it.
#include "respuesta_dna.h"

#include <QDialog>

class ModeloRespuestas;
class QTreeView;

class DlgRespuestasDna : public QDialog {
    Q_OBJECT
public:
    explicit DlgRespuestasDna(QWidget* parent);
    // Shows the answers of the movement `codigo`, replacing the ones shown before.
    void muestro(const QString& codigo, const zarpel::RespuestaDna& respuesta);

private:
    QTreeView* respuestas_;
    ModeloRespuestas* modelo_;
};
