#pragma once
// The voucher report form: shows, prints or exports a generated voucher file on the
// voucher page (A4, 10 mm margins) and removes the file afterwards, whatever happens.
#include <QString>

#include <functional>

class QPrinter;
class QWidget;

class TVoucher {
public:
    static QString caption() { return QStringLiteral("Voucher"); }

    // The print dialog: true when the operator confirmed, with `printer` set to the
    // chosen printer. The window shows the real dialog; a test answers it instead.
    using PrintChooser = std::function<bool(QPrinter& printer, QWidget* parent)>;
    // The preview window: `paint` draws the pages onto the printer it is given.
    using PreviewShower =
        std::function<void(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint)>;
    static void set_print_chooser(PrintChooser chooser);
    static void set_preview_shower(PreviewShower shower);
    // The real dialogs, which are also what runs while nothing else was set.
    static bool real_print_dialog(QPrinter& printer, QWidget* parent);
    static void real_preview(QPrinter& printer, QWidget* parent, const std::function<void(QPrinter*)>& paint);

    // Shows the print dialog; when the operator confirms, prints on the chosen printer.
    // Answers whether it printed; a failure is shown to the operator and kept in error().
    bool imprimir(QWidget* parent, const QString& path);
    // Shows the preview window, from which the operator may also print.
    bool vista_previa(QWidget* parent, const QString& path);
    // Writes the voucher as a PDF file.
    bool exportar_pdf(const QString& path, const QString& pdfPath);
    // Prints on a printer already chosen: what imprimir does after the dialog.
    bool imprimir_en(QPrinter* printer, const QString& path);

    // Why the last call failed; empty after a success or a cancelled dialog.
    const QString& error() const { return error_; }

private:
    bool fail(const QString& message, bool tellOperator);
    QString error_;
};
