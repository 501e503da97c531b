#pragma once
// "Registrar numero DNA...": the customs number of a trip that left without answer,
// read by the operator on the authority's own site, recorded without sending the
// trip again.
#include "registro_numero_dna.h"

#include <QDialog>
#include <optional>

class Puesto;
class QLineEdit;

class DlgNumeroDna : public QDialog {
    Q_OBJECT
public:
    DlgNumeroDna(const QString& codigo, QWidget* parent);
    int numero() const;

private:
    QLineEdit* txtNumeroDna_;
};

// Asks for the number and records it; nothing when the operator cancelled. The
// outcome is also shown: what was recorded, or why nothing was.
std::optional<ResultadoNumeroDna> pido_numero_dna(Puesto& puesto, int idMovimiento, QWidget* padre);
