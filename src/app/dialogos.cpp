#include "dialogos.h"

#include "cert_store_seam.h"
#include "ui_seam.h"
#include "voucher_form.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

namespace {

void caja(QWidget* ventana, QMessageBox::Icon icono, const QString& texto, const QString& detalle = {}) {
    QMessageBox box(icono, QApplication::applicationDisplayName(), texto, QMessageBox::Ok, ventana);
    if (!detalle.isEmpty()) box.setDetailedText(detalle);
    box.exec();
}

bool pregunta(QWidget* ventana, const QString& texto) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), texto, QMessageBox::NoButton,
                    ventana);
    QPushButton* si = box.addButton(QStringLiteral("Si"), QMessageBox::YesRole);
    box.addButton(QStringLiteral("No"), QMessageBox::NoRole);
    box.exec();
    return box.clickedButton() == si;
}

}  // namespace

void instalo_dialogos(QWidget* ventana) {
    // The window outlives every dialog; a guarded pointer keeps a late message safe all the same.
    QPointer<QWidget> w(ventana);
    zarpel::set_error_handler([w](const QString& t) { caja(w, QMessageBox::Critical, t); });
    zarpel::set_information_handler([w](const QString& t) { caja(w, QMessageBox::Information, t); });
    zarpel::set_question_handler([w](const QString& t) { return pregunta(w, t); });
    zarpel::set_error_report_handler(
        [w](const QString& formulario, const QString& descripcion, const QString& error, const QString& otros) {
            QString detalle = QStringLiteral("Formulario: ") + formulario;
            if (!otros.isEmpty()) detalle += QStringLiteral("\nOtros Datos: ") + otros;
            caja(w, QMessageBox::Critical, error.isEmpty() ? descripcion : descripcion + "\n\n" + error, detalle);
        });
    zarpel::set_busy_handler([](bool ocupado) {
        if (ocupado) QApplication::setOverrideCursor(Qt::WaitCursor);
        else QApplication::restoreOverrideCursor();
    });
    zarpel::set_pkcs12_password_handler([w](const QString& archivo) -> std::optional<QString> {
        bool ok = false;
        const QString clave = QInputDialog::getText(w, QStringLiteral("Certificado"),
                                                    QStringLiteral("Clave del certificado ") + archivo + ":",
                                                    QLineEdit::Password, {}, &ok);
        if (!ok) return std::nullopt;
        return clave;
    });
    zarpel::set_cert_store_warning_handler([w](const QString& t) { caja(w, QMessageBox::Warning, t); });
    TVoucher::set_print_chooser(&TVoucher::real_print_dialog);
    TVoucher::set_preview_shower(&TVoucher::real_preview);
}
