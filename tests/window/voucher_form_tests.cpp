// The voucher form prints, exports and always removes the generated voucher file.
#include "dialogos.h"
#include "pdf_tools.h"
#include "voucher_form.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class VoucherForm : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        voucher_ = dir_.filePath("voucher123.rtf");
        QFile::copy(REPORT_FIXTURES "/voucher_libreoffice.rtf", voucher_);
        ASSERT_TRUE(QFile::exists(voucher_));
        zarpel::modal::respondo([this](zarpel::modal::Clase clase, const QString& text, bool) {
            if (clase == zarpel::modal::Clase::Error) shown_ << text;
            else dialogs_ << clase;
        });
    }
    void TearDown() override { zarpel::modal::dejo_de_responder(); }

    QTemporaryDir dir_;
    QString voucher_;
    QStringList shown_;                       // error boxes
    QList<zarpel::modal::Clase> dialogs_;     // the other dialogs asked
    TVoucher form_;
};

TEST_F(VoucherForm, PrintsOnTheChosenPrinterAndRemovesTheFile) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("printed.pdf"));
    printer.setPageSize(QPageSize(QPageSize::Letter));

    EXPECT_TRUE(form_.imprimir_en(&printer, voucher_)) << form_.error().toStdString();
    EXPECT_FALSE(QFile::exists(voucher_));
    EXPECT_TRUE(form_.error().isEmpty());
    EXPECT_TRUE(rt::pdf_text(dir_.filePath("printed.pdf")).contains("COMPROBANTE DE INGRESO"));
    EXPECT_TRUE(rt::pdf_info(dir_.filePath("printed.pdf")).contains("(A4)"));  // the voucher page wins
}

TEST_F(VoucherForm, RemovesTheFileWhenPrintingFails) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("no-such-folder/printed.pdf"));

    EXPECT_FALSE(form_.imprimir_en(&printer, voucher_));
    EXPECT_FALSE(form_.error().isEmpty());
    EXPECT_FALSE(QFile::exists(voucher_));
}

TEST_F(VoucherForm, ExportsAPdfAndRemovesTheFile) {
    const QString pdf = dir_.filePath("voucher123.pdf");
    EXPECT_TRUE(form_.exportar_pdf(voucher_, pdf)) << form_.error().toStdString();
    EXPECT_FALSE(QFile::exists(voucher_));
    EXPECT_EQ(rt::pdf_pages(pdf), 1);
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(VoucherForm, MissingFileIsToldToTheOperatorBeforeAnyDialog) {
    const QString missing = dir_.filePath("voucher999.rtf");
    EXPECT_FALSE(form_.imprimir(nullptr, missing));
    EXPECT_FALSE(form_.vista_previa(nullptr, missing));
    ASSERT_EQ(shown_.size(), 2);
    EXPECT_TRUE(shown_[0].contains(missing)) << shown_[0].toStdString();
    EXPECT_TRUE(form_.error().contains(missing));
    EXPECT_TRUE(dialogs_.isEmpty());
}

// The print dialog and the preview answered through the dialog seam: a confirmed print
// and a painted preview land in the PDF chosen, a cancelled print is no failure, and the
// generated voucher goes every time.
TEST_F(VoucherForm, PrintsOrPreviewsAsTheDialogsAnswerAndRemovesTheFileEveryTime) {
    using zarpel::modal::Clase;
    const QString pdf = dir_.filePath("impreso.pdf");
    auto again = [&] { QFile::copy(REPORT_FIXTURES "/voucher_libreoffice.rtf", voucher_); };

    zarpel::modal::proxima_impresion(pdf);
    EXPECT_TRUE(form_.imprimir(nullptr, voucher_)) << form_.error().toStdString();
    EXPECT_EQ(rt::pdf_pages(pdf), 1);
    EXPECT_FALSE(QFile::exists(voucher_));

    again();
    QFile::remove(pdf);
    EXPECT_FALSE(form_.imprimir(nullptr, voucher_));  // no answer: the operator cancelled
    EXPECT_TRUE(form_.error().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(QFile::exists(voucher_));

    again();
    zarpel::modal::proxima_vista_previa(pdf);
    EXPECT_TRUE(form_.vista_previa(nullptr, voucher_)) << form_.error().toStdString();
    EXPECT_EQ(rt::pdf_pages(pdf), 1);
    EXPECT_FALSE(QFile::exists(voucher_));

    EXPECT_EQ(dialogs_, (QList<Clase>{Clase::Impresora, Clase::Impresora, Clase::VistaPrevia}));
    EXPECT_TRUE(shown_.isEmpty());
}

TEST_F(VoucherForm, CaptionIsVoucher) { EXPECT_EQ(TVoucher::caption(), "Voucher"); }

// A template that makes more pages than a voucher may have is refused with its name
// before any dialog opens, and nothing reaches the printer or the PDF.
TEST_F(VoucherForm, AVoucherOverThePageLimitNeverReachesAPrinter) {
    const QString plantilla = dir_.filePath("voucherzarpel.rtf");
    auto write_long_voucher = [&] {
        QFile file(voucher_);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("{\\rtf1 " + QByteArray("x\\page ").repeated(12) + "x\\par}");
    };
    write_long_voucher();
    EXPECT_FALSE(form_.imprimir(nullptr, voucher_));
    write_long_voucher();
    EXPECT_FALSE(form_.vista_previa(nullptr, voucher_));
    ASSERT_EQ(shown_.size(), 2);
    for (const QString& text : shown_) EXPECT_TRUE(text.contains(plantilla)) << text.toStdString();

    write_long_voucher();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir_.filePath("printed.pdf"));
    EXPECT_FALSE(form_.imprimir_en(&printer, voucher_));
    EXPECT_TRUE(form_.error().contains("13 paginas")) << form_.error().toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("printed.pdf")));
    EXPECT_FALSE(QFile::exists(voucher_));

    write_long_voucher();
    EXPECT_FALSE(form_.exportar_pdf(voucher_, dir_.filePath("voucher123.pdf")));
    EXPECT_TRUE(form_.error().contains(plantilla)) << form_.error().toStdString();
    EXPECT_FALSE(QFile::exists(dir_.filePath("voucher123.pdf")));
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(var, QFile::encodeName(home.path()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
