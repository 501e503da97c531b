/*
 * Asks for a number in a small modal window and passes it on to be recorded against a movement.
 * The window only collects the text; the recording starts once it has closed with OK, and its
 * outcome is then shown as a notice or as an error.
 */
#include "dlg_numero_dna.h"

#include "codigos.h"
#include "dialogos.h"
#include "message_seam.h"

#include <QDialogButtonBox>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

DlgNumeroDna::DlgNumeroDna(const QString& codigo, QWidget* parent) : QDialog(parent), txtNumeroDna_(new QLineEdit(this)) {
    setObjectName(QStringLiteral("DlgNumeroDna"));
    setWindowTitle(QStringLiteral("Registrar numero DNA"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Numero de movimiento que DNA dio al viaje del movimiento %1\n"
                                                "(leido en el sitio de DNA; el viaje no se vuelve a enviar):")
                                     .arg(codigo),
                                 this));
    txtNumeroDna_->setObjectName(QStringLiteral("txtNumeroDna"));
    // The upper limit has nine digits, so an accepted number fits in an int. The validator filters
    // typing, but OK is wired straight to accept and does not consult it.
    txtNumeroDna_->setValidator(new QIntValidator(1, 999999999, txtNumeroDna_));
    layout->addWidget(txtNumeroDna_);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    botones->setObjectName(QStringLiteral("buttonBox"));
    connect(botones, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(botones);
}

// Empty text reads as 0, since toInt gives 0 when it cannot convert; 0 lies below the validator's
// range.
int DlgNumeroDna::numero() const { return txtNumeroDna_->text().trimmed().toInt(); }

std::optional<ResultadoNumeroDna> pido_numero_dna(Puesto& puesto, int idMovimiento, QWidget* padre) {
    DlgNumeroDna dialogo(codigo_movimiento(idMovimiento), padre);
    // Cancelling returns before anything is recorded, so nullopt means that no attempt was made,
    // while a refused one still returns its result.
    if (!zarpel::modal::corro_dialogo(dialogo)) return std::nullopt;
    const ResultadoNumeroDna r = registro_numero_dna(puesto, idMovimiento, dialogo.numero());
    if (r.registrado) zarpel::informo(r.mensaje);
    else muestro_error(r.mensaje);
    return r;
}
