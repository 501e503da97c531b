#pragma once
// The question before a trip that left without answer goes again: it may be at
// customs already. Besides sending it again, the operator may record the customs
// number read on the authority's site, which settles it without a second upload.
#include <QDialog>

enum class DecisionReenvio { Cancelar, Reenviar, RegistrarNumero };

class DlgReenvioDna : public QDialog {
    Q_OBJECT
public:
    DlgReenvioDna(const QString& pregunta, QWidget* parent);
    DecisionReenvio decision() const { return decision_; }

private:
    DecisionReenvio decision_ = DecisionReenvio::Cancelar;
};

DecisionReenvio pregunto_reenvio(const QString& pregunta, QWidget* padre);
