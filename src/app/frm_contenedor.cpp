#include "frm_contenedor.h"

#include "tinta.h"

#include "dialogo_edicion.h"
#include "digito_contenedor.h"
#include "message_seam.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_frm_contenedor.h"
#include "pt_contenedores.h"

using zarpel::rechazo;

namespace {

QString sin_guiones(QString numero) { return numero.remove(QLatin1Char('-')); }

}  // namespace

TfrmContenedor::TfrmContenedor(Puesto& puesto, QWidget* parent)
    : QDialog(parent), puesto_(puesto), ui(std::make_unique<Ui::TfrmContenedor>()) {
    ui->setupUi(this);
    ui->lblDigito->hide();
    // Red: the check digit is wrong.
    zarpel::tinta_legible(ui->lblDigito, QColor(0xb0, 0, 0), QColor(255, 110, 110));
    enlazo(ui->OKBtn, &QPushButton::clicked, this, &TfrmContenedor::OKBtnClick, "Datos del contenedor");
    connect(ui->CancelBtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(ui->cboTamDesc, &QComboBox::activated, this, &TfrmContenedor::cboTamDescChange);
    connect(ui->cboTamCod, &QComboBox::activated, this, &TfrmContenedor::cboTamCodChange);
    connect(ui->txtNumero, &QLineEdit::textEdited, this, [this] { reviso_digito(false); });
    connect(ui->txtNumero, &QLineEdit::editingFinished, this, [this] { reviso_digito(true); });
}

TfrmContenedor::~TfrmContenedor() = default;

void TfrmContenedor::cargo_form(const Contenedor& c) {
    valor_ = c;
    zarpel::ComboPickList descripciones(ui->cboTamDesc), codigos(ui->cboTamCod);
    puesto_.contenedores->cargo_combo_tamanos_descripcion(descripciones);
    puesto_.contenedores->cargo_combo_tamanos_codigos(codigos);
}

void TfrmContenedor::cboTamDescChange() { zarpel::selecciono_id(ui->cboTamCod, zarpel::doy_id(ui->cboTamDesc)); }

void TfrmContenedor::cboTamCodChange() { zarpel::selecciono_id(ui->cboTamDesc, zarpel::doy_id(ui->cboTamCod)); }

void TfrmContenedor::reviso_digito(bool terminado) {
    const QString numero = ui->txtNumero->text();
    const int calculado = zarpel::digito_control_contenedor(numero);
    const int escrito = zarpel::digito_escrito_contenedor(numero);
    // Nothing to say until the four letters and six digits are there; a missing
    // digit only once the operator has left the field, not while still typing it.
    QString aviso;
    const QString base = numero.left(11);
    if (calculado >= 0 && escrito >= 0 && escrito != calculado)
        aviso = QStringLiteral("El digito de control no coincide: para %1 corresponde %2. Revise el numero.").arg(base).arg(calculado);
    else if (calculado >= 0 && escrito < 0 && terminado)
        aviso = QStringLiteral("Falta el digito de control: para %1 corresponde %2.").arg(base).arg(calculado);
    ui->lblDigito->setText(aviso);
    ui->lblDigito->setVisible(!aviso.isEmpty());
}

bool TfrmContenedor::confirmo_digito() {
    const QString numero = ui->txtNumero->text();
    const int calculado = zarpel::digito_control_contenedor(numero);
    const int escrito = zarpel::digito_escrito_contenedor(numero);
    if (calculado < 0 || escrito < 0 || escrito == calculado) return true;
    // A mistyped number sends the container to the wrong record: saved only when the operator insists.
    if (zarpel::pregunto(QStringLiteral("El digito de control no coincide: para %1 corresponde %2. ¿Guardar igual?")
                             .arg(sin_guiones(numero).left(10))
                             .arg(calculado)))
        return true;
    ui->txtNumero->setFocus();
    return false;
}

void TfrmContenedor::OKBtnClick() {
    // The mask keeps its dashes in the text: a number is there only when every
    // letter and digit the mask asks for was typed.
    const QString numero = ui->txtNumero->text();
    const int tamano = zarpel::doy_id(ui->cboTamDesc);
    if (rechazo(!ui->txtNumero->hasAcceptableInput(), "Falta ingresar el numero de Contenedor", ui->txtNumero) ||
        rechazo(tamano == 0, "Falta seleccionar el tamaño", ui->cboTamDesc) || !confirmo_digito())
        return;
    Contenedores& contenedores = *puesto_.contenedores;
    Contenedor c = valor_;
    // Stored as the DUA writes its containers, so the same container is one number everywhere.
    c.numero = sin_guiones(numero);
    c.pre1 = ui->txtPrecinto->text();
    c.tamano = tamano;
    if (const QString motivo = contenedores.texto_rehusado(c); rechazo(!motivo.isEmpty(), motivo, nullptr)) return;
    const auto guardado = contenedores.salvo(c);
    if (guardado.hecho()) valor_ = guardado.valor;
    zarpel::cierro_si_salvo(*this, guardado.hecho(), {});
}
