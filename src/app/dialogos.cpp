#include "dialogos.h"

#include "cert_store_seam.h"
#include "message_seam.h"
#include "voucher_form.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

void caja(QMessageBox::Icon icono, const QString& texto, const QString& detalle = {}) {
    QMessageBox box(icono, QApplication::applicationDisplayName(), texto, QMessageBox::Ok, QApplication::activeWindow());
    if (!detalle.isEmpty()) box.setDetailedText(detalle);
    box.exec();
}

bool pregunta(const QString& texto) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), texto, QMessageBox::NoButton,
                    QApplication::activeWindow());
    QPushButton* si = box.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == si;
}

}  // namespace

void instalo_dialogos() {
    zarpel::set_error_handler([](const QString& t) { caja(QMessageBox::Critical, t); });
    zarpel::set_information_handler([](const QString& t) { caja(QMessageBox::Information, t); });
    zarpel::set_question_handler([](const QString& t) { return pregunta(t); });
    zarpel::set_error_report_handler(
        [](const QString& formulario, const QString& descripcion, const QString& error, const QString& otros) {
            QString detalle = QStringLiteral("Formulario: ") + formulario;
            if (!otros.isEmpty()) detalle += QStringLiteral("\nOtros Datos: ") + otros;
            caja(QMessageBox::Critical, error.isEmpty() ? descripcion : descripcion + "\n\n" + error, detalle);
        });
    zarpel::set_busy_handler([](bool ocupado) {
        if (ocupado) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    });
    zarpel::set_pkcs12_password_handler([](const QString& archivo) -> std::optional<QString> {
        bool ok = false;
        const QString clave = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Certificado"),
                                                    QStringLiteral("Clave del certificado ") + archivo + ":",
                                                    QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        return clave;
    });
    zarpel::set_cert_store_warning_handler([](const QString& t) { caja(QMessageBox::Warning, t); });
    // A warning must not hold the gate: the box stays open beside the window until read.
    zarpel::set_warning_handler([](const QString& t) {
        auto* box = new QMessageBox(QMessageBox::Warning, QApplication::applicationDisplayName(), t, QMessageBox::Ok,
                                    QApplication::activeWindow());
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setModal(false);
        box->show();
    });
    TVoucher::set_print_chooser(&TVoucher::real_print_dialog);
    TVoucher::set_preview_shower(&TVoucher::real_preview);
}
