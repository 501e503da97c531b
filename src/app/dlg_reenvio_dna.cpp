/*
 * Puts a question with three buttons and turns the one pressed into a decision. Each button stores
 * its value in the dialog before closing it, and the free function reads that value only after an
 * accepted close. Every other way out counts as cancelling.
 */
#include "dlg_reenvio_dna.h"

#include "dialogos.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

DlgReenvioDna::DlgReenvioDna(const QString& pregunta, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("DlgReenvioDna"));
    setWindowTitle(QStringLiteral("Viaje enviado sin respuesta"));
    auto* layout = new QVBoxLayout(this);
    auto* texto = new QLabel(pregunta, this);
    texto->setObjectName(QStringLiteral("lblPregunta"));
    texto->setWordWrap(true);
    layout->addWidget(texto);
    auto* fila = new QHBoxLayout;
    const auto boton = [&](const char* nombre, const QString& caption, DecisionReenvio d) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QString::fromLatin1(nombre));
        // The decision is captured by copy because the helper's parameters are gone by the time of
        // the click.
        connect(b, &QPushButton::clicked, this, [this, d] {
            decision_ = d;
            if (d == DecisionReenvio::Cancelar) reject();
            else accept();
        });
        fila->addWidget(b);
        return b;
    };
    boton("btnRegistrarNumero", QStringLiteral("Registrar numero DNA..."), DecisionReenvio::RegistrarNumero);
    boton("btnReenviar", QStringLiteral("Reenviar"), DecisionReenvio::Reenviar);
    // As the default button, Cancelar takes a plain Enter, so resending needs a deliberate choice.
    boton("btnCancelar", QStringLiteral("Cancelar"), DecisionReenvio::Cancelar)->setDefault(true);
    layout->addLayout(fila);
}

DecisionReenvio pregunto_reenvio(const QString& pregunta, QWidget* padre) {
    DlgReenvioDna dialogo(pregunta, padre);
    // Escape or the window's close box rejects without any button's handler running; this gives
    // the same answer as pressing Cancelar.
    if (!zarpel::modal::corro_dialogo(dialogo)) return DecisionReenvio::Cancelar;
    return dialogo.decision();
}
