// A stored movement's voucher made from the template LibreOffice wrote, rendered as
// the PDF page the gate prints: its text and its barcode as a person and a scanner see them.
#include "pdf_tools.h"
#include "voucher_movimiento.h"
#include "rtf_render.h"
#include "voucher_fixture.h"
#include "voucher_pdf.h"
#include "pt_movimientos.h"

class VoucherPdfTest : public VoucherMovimientoTest {};

TEST_P(VoucherPdfTest, ShowsTheMovementAndItsBarcode) {
    addFullMovement();
    QFile plantilla(LIBREOFFICE_TEMPLATE);
    ASSERT_TRUE(plantilla.open(QIODevice::ReadOnly));
    writeTemplate(plantilla.readAll());

    const QString rtf = imprimo_voucher(*gate, folder.path(), 45).archivo;
    const QString pdf = folder.filePath("voucher45.pdf");
    QString error;
    ASSERT_TRUE(zarpel::report::render_rtf_to_pdf(rtf, pdf, &error)) << error.toStdString();

    const QString text = rt::pdf_text(pdf);
    for (const QString& shown : {u"13/12/2026"_qs, u"08:00:00"_qs, u"DUA"_qs, u"312"_qs, u"000123"_qs, u"2026"_qs,
                                 u"MSCU1234567"_qs, u"PR-1"_qs, u"40 pies"_qs, u"TGHU7654321"_qs, u"PR-2"_qs,
                                 u"20 pies"_qs, u"SBA 1234"_qs, u"Transportes {del} Sur"_qs, u"Juan Gómez"_qs,
                                 u"Pérez"_qs, u"D-77"_qs, u"Despachos Ñandú"_qs})
        EXPECT_TRUE(text.contains(shown)) << shown.toStdString() << " missing in:\n" << text.toStdString();
    EXPECT_FALSE(text.contains('[')) << text.toStdString();
    EXPECT_EQ(rt::pdf_code39(pdf), QStringList{"000045"});
}

// What zarpelctl and the voucher form's export run: the workstation's template folder
// filled for the movement and painted as the PDF; the generated file goes, written or not.
TEST_P(VoucherPdfTest, TheWorkstationWritesAMovementsVoucherAsAPdfOrSaysWhyNot) {
    addFullMovement();
    QFile plantilla(LIBREOFFICE_TEMPLATE);
    ASSERT_TRUE(plantilla.open(QIODevice::ReadOnly));
    writeTemplate(plantilla.readAll());
    const QString generated = folder.filePath("voucher45.rtf");
    const auto pdf_de = [&](const QString& pdf) {
        const VoucherGenerado v = imprimo_voucher(*gate, folder.path(), 45);
        EXPECT_TRUE(v.aviso.isEmpty()) << v.aviso.toStdString();
        return zarpel::report::voucher_a_pdf(v.archivo, v.plantilla, pdf);
    };

    const QString pdf = folder.filePath("movimiento45.pdf");
    const zarpel::Resultado r = pdf_de(pdf);
    ASSERT_TRUE(r.hecho()) << r.mensaje.toStdString();
    EXPECT_TRUE(r.mensaje.isEmpty());
    EXPECT_EQ(rt::pdf_code39(pdf), QStringList{"000045"});
    EXPECT_TRUE(rt::pdf_text(pdf).contains("Despachos Ñandú"));
    EXPECT_FALSE(QFile::exists(generated));

    const zarpel::Resultado unwritable = pdf_de(folder.filePath("no/such/folder/x.pdf"));
    EXPECT_TRUE(unwritable.rehusado());
    EXPECT_FALSE(unwritable.mensaje.isEmpty());
    EXPECT_FALSE(QFile::exists(generated));
}

ZT_DOMAIN_ENGINES(VoucherPdfTest);
