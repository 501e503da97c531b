#pragma once
// The voucher report form: shows, prints or exports a generated voucher file on the
// voucher page (A4, 10 mm margins) and removes the file afterwards, whatever happens.
#include <QString>

class QPrinter;
class QWidget;

class TVoucher {
public:
    static QString caption() { return QStringLiteral("Voucher"); }

    // The print dialog and the preview open through the window's dialog seam.
    // Shows the print dialog; when the operator confirms, prints on the chosen printer.
    // `pdf` is the file the dialog proposes when the operator prints to a file.
    // Answers whether it printed; a failure is shown to the operator and kept in error(),
    // so a caller that has nothing more to do may leave the answer.
    bool imprimir(QWidget* parent, const QString& path, const QString& pdf = {});
    // Shows the preview window, from which the operator may also print; answers as imprimir.
    bool vista_previa(QWidget* parent, const QString& path);
    // Writes the voucher as a PDF file.
    [[nodiscard]] bool exportar_pdf(const QString& path, const QString& pdfPath);
    // Prints on a printer already chosen: what imprimir does after the dialog.
    [[nodiscard]] bool imprimir_en(QPrinter* printer, const QString& path);

    // Why the last call failed; empty after a success or a cancelled dialog.
    const QString& error() const { return error_; }

private:
    bool fail(const QString& message, bool tellOperator);
    QString error_;
};

// Where the print dialog proposes to write a movement's voucher as PDF: one file per
// movement in the documents folder, so a second voucher never offers to overwrite the first.
QString pdf_de_voucher(int idMovimiento);
