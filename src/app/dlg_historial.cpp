/*
 * Shows lines of text read-only, joined into one block, with a Close button and, if the caller
 * passed a callback, a button that runs it. The window knows nothing of the picture itself;
 * showing it is left to the callback.
 */
#include "dlg_historial.h"

#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

DlgHistorial::DlgHistorial(const QString& codigo, const QStringList& lineas, std::function<void()> verFoto,
                           QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgHistorial"));
    setWindowTitle(QStringLiteral("Historial del movimiento %1").arg(codigo));
    auto* caja = new QVBoxLayout(this);
    auto* texto = new QPlainTextEdit(this);
    texto->setObjectName(QStringLiteral("txtHistorial"));
    texto->setReadOnly(true);
    texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The lines line up by their columns: when, program, who, action.
    texto->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    texto->setPlainText(lineas.join('\n'));
    caja->addWidget(texto);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->setObjectName(QStringLiteral("buttonBox"));
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // An empty std::function tests false, and then the button is not created at all. ActionRole
    // neither accepts nor rejects, so the history stays open after a click.
    if (verFoto) {
        QPushButton* foto = botones->addButton(QStringLiteral("Ver foto"), QDialogButtonBox::ActionRole);
        foto->setObjectName(QStringLiteral("btnVerFoto"));
        // The callback moves into the lambda, which lives as long as the connection; the parameter
        // must not be used after this line.
        connect(foto, &QPushButton::clicked, this, [verFoto = std::move(verFoto)] { verFoto(); });
    }
    caja->addWidget(botones);
    resize(900, 420);
}
