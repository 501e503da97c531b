// The voucher written by LibreOffice, filled and rendered as a PDF: what the gate prints.
#include "codepage.h"
#include "pdf_tools.h"
#include "rtf_render.h"

#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

using zarpel::report::render_rtf_to_pdf;

// A point is 1/72 inch and an inch is 25.4 mm, so A4 is about 595.3 by 841.9 points and the 10 mm
// margin about 28.35.
constexpr double kPointsPerMm = 72 / 25.4;
constexpr double kA4Width = 210 * kPointsPerMm;
constexpr double kA4Height = 297 * kPointsPerMm;
constexpr double kMargin = 10 * kPointsPerMm;

// A file that will not open records a failure and gives empty bytes, because ASSERT_TRUE cannot be
// used in a function that returns a value.
QByteArray read_file(const QString& path) {
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

// The assertion leaves just this function; the calling test goes on after a failed write.
void write_file(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
}

// Stands in for the voucher generation: every [TAG] of the template takes its value,
// written in the template's code page as the generation writes it.
QByteArray fill_tags(QByteArray rtf, const QMap<QString, QString>& values) {
    // Blanks inside the brackets are allowed and the name is looked up in upper case. A tag
    // without an entry in the map is replaced by nothing.
    static const QRegularExpression tag(QStringLiteral("\\[\\s*([A-Za-z0-9]+)\\s*\\]"));
    // Latin-1 maps each byte to one character and back, so the bytes outside the tags come out of
    // the final toLatin1() unchanged. The encoded values take the same route, which keeps their
    // code page bytes intact.
    QString text = QString::fromLatin1(rtf);
    QString out;
    qsizetype done = 0;
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto match = it.next();
        out += text.mid(done, match.capturedStart() - done);
        out += QString::fromLatin1(zarpel::to_ansi(values.value(match.captured(1).toUpper())));
        done = match.capturedEnd();
    }
    out += text.mid(done);
    return out.toLatin1();
}

// Keys are in upper case because fill_tags looks them up that way. Values enter the RTF without
// escaping, so they must not contain backslashes or braces. The asterisks around CODIGO are the
// start and stop characters of Code 39.
const QMap<QString, QString> kSampleMovement = {
    {"CODIGO", "*000123*"},         {"FECHA", "14/12/2025"},       {"HORA", "09:41:07"},
    {"FLLEGADA", "13/12/2025"},     {"HLLEGADA", "18:05:59"},      {"DOCUMENTO", u"Declaración de tránsito"_qs},
    {"IDDOCUM", "   4711"},         {"NUMERO", "048213"},          {"ANO", "2025"},
    {"CONTENEDOR1", "MSCU1234567"}, {"CONTENEDOR2", "TGHU7654321"}, {"PRECINTOCNT1", "PR-99881"},
    {"PRECINTOCNT2", "PR-99882"},   {"TIPOCNT1", "40 pies"},       {"TIPOCNT2", "20 pies"},
    {"EMPRESATRANSP", u"Transportes Ñandú S.A."_qs}, {"VERIFICADOR", "Ana Vidal"}, {"CAMION", "STP 4821"},
    {"CHOFER", u"José Núñez"_qs},   {"DESP", "1377"},              {"NOMBREDESP", u"Peña & Asociados"_qs},
};

// Every test gets its own folder, removed along with the fixture. render() uses the same two file
// names each time, so a second call in one test replaces the PDF of the first: read what is needed
// from one before rendering the next.
class VoucherPdf : public ::testing::Test {
protected:
    QString render(const QByteArray& rtf) {
        const QString rtfPath = dir_.filePath("voucher123.rtf");
        const QString pdfPath = dir_.filePath("voucher123.pdf");
        write_file(rtfPath, rtf);
        QString error;
        EXPECT_TRUE(render_rtf_to_pdf(rtfPath, pdfPath, &error)) << error.toStdString();
        return pdfPath;
    }
    QString renderFilledFixture() {
        return render(fill_tags(read_file(REPORT_FIXTURES "/voucher_libreoffice.rtf"), kSampleMovement));
    }

    QTemporaryDir dir_;
};

TEST_F(VoucherPdf, ShowsTheMovementDataWhereTheTagsWere) {
    const QString text = rt::pdf_text(renderFilledFixture());
    // Values are trimmed before the search because IDDOCUM is padded with leading spaces. Finding
    // no "[" afterwards shows that no tag was left unfilled.
    for (auto it = kSampleMovement.cbegin(); it != kSampleMovement.cend(); ++it)
        EXPECT_TRUE(text.contains(it.value().trimmed())) << it.key().toStdString() << " missing in:\n"
                                                         << text.toStdString();
    EXPECT_TRUE(text.contains(u"COMPROBANTE DE INGRESO AL DEPÓSITO"_qs));
    EXPECT_TRUE(text.contains(u"Número / Año"_qs));
    EXPECT_FALSE(text.contains('[')) << text.toStdString();
}

// The start and stop asterisks are not part of the decoded data, so "*000123*" reads back as
// "000123".
TEST_F(VoucherPdf, BarcodeDecodesBackToTheMovementCode) {
    EXPECT_EQ(rt::pdf_code39(renderFilledFixture()), QStringList{"000123"});
}

// Eight digits instead of six make a wider barcode, which must still fit its place well enough to
// be read.
TEST_F(VoucherPdf, WiderCodeTagStillDecodes) {
    QMap<QString, QString> values = kSampleMovement;
    values["CODIGO"] = "*00000045*";
    const QString pdf = render(fill_tags(read_file(REPORT_FIXTURES "/voucher_libreoffice.rtf"), values));
    EXPECT_EQ(rt::pdf_code39(pdf), QStringList{"00000045"});
}

TEST_F(VoucherPdf, OneA4PageWithTenMillimetreMargins) {
    const QString pdf = renderFilledFixture();
    const QString info = rt::pdf_info(pdf);
    EXPECT_TRUE(info.contains("(A4)")) << info.toStdString();
    EXPECT_EQ(rt::pdf_pages(pdf), 1);

    const QList<rt::Word> words = rt::pdf_words(pdf);
    ASSERT_FALSE(words.isEmpty());
    // Each bound starts at the opposite edge of the page, so the first word already replaces it
    // and the loop ends with the box around all the words.
    double left = kA4Width, right = 0, top = kA4Height, bottom = 0;
    for (const rt::Word& word : words) {
        left = qMin(left, word.xMin);
        right = qMax(right, word.xMax);
        top = qMin(top, word.yMin);
        bottom = qMax(bottom, word.yMax);
    }
    // The text must start at the left margin, within a point. The top is looser: the first word
    // may begin up to 10 mm below the margin, so between about 27.8 and 56.7 points.
    EXPECT_NEAR(left, kMargin, 1.0);
    EXPECT_LE(right, kA4Width - kMargin + 0.5);
    EXPECT_GE(top, kMargin - 0.5);
    EXPECT_LT(top, kMargin + 10 * kPointsPerMm);
    EXPECT_LE(bottom, kA4Height - kMargin);
}

// The generation reads the template line by line: a tag split over two lines or two
// runs of the word processor's output would never be filled.
TEST(DemoTemplate, HoldsEveryTagWholeOnOneLine) {
    const QList<QByteArray> lines = read_file(DEMO_VOUCHER).split('\n');
    for (auto it = kSampleMovement.cbegin(); it != kSampleMovement.cend(); ++it) {
        // The keys hold letters and digits alone, so they can go into the pattern without
        // escaping.
        const QRegularExpression whole("\\[\\s*" + it.key() + "\\s*\\]");
        const bool found = std::any_of(lines.begin(), lines.end(), [&](const QByteArray& line) {
            return whole.match(QString::fromLatin1(line)).hasMatch();
        });
        EXPECT_TRUE(found) << it.key().toStdString();
    }
}

// The template is rendered unfilled first. The search leaves out the closing bracket, so a tag
// padded with blanks before it also counts.
TEST_F(VoucherPdf, DemoTemplateShowsItsTagsAndTheBarcode) {
    const QByteArray demo = read_file(DEMO_VOUCHER);
    const QString text = rt::pdf_text(render(demo));
    for (auto it = kSampleMovement.cbegin(); it != kSampleMovement.cend(); ++it)
        EXPECT_TRUE(text.contains("[" + it.key())) << it.key().toStdString();

    QByteArray filled = demo;
    // This replaces the exact text "[CODIGO]", so the tag must stand in the template without inner
    // blanks. The other tags stay, as the barcode is all that is checked here.
    filled.replace("[CODIGO]", "*000777*");
    EXPECT_EQ(rt::pdf_code39(render(filled)), QStringList{"000777"});
}

TEST_F(VoucherPdf, LongDocumentsContinueOnMorePages) {
    QByteArray rtf = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ";
    for (int i = 1; i <= 120; ++i) rtf += "Linea " + QByteArray::number(i) + "\\par\n";
    rtf += "\\page Final\\par}";
    const QString pdf = render(rtf);
    EXPECT_EQ(rt::pdf_pages(pdf), 4);
    const QList<rt::Word> words = rt::pdf_words(pdf);
    // Zero is no valid page here, so the last check also fails if the word "120" is never found.
    int lastLinePage = 0;
    for (const rt::Word& word : words) {
        EXPECT_GE(word.yMin, kMargin - 0.5) << word.text.toStdString();
        EXPECT_LE(word.yMax, kA4Height - kMargin + 0.5) << word.text.toStdString();
        if (word.text == "Final") {
            EXPECT_EQ(word.page, 4);
        }
        if (word.text == "120") lastLinePage = word.page;
    }
    EXPECT_EQ(lastLinePage, 3);
}

// Three failures in turn: no source file, a source that is not RTF, and a target folder that does
// not exist. The message must name the path at fault, and the first case must not leave a PDF
// behind.
TEST(RenderRtfToPdf, ReportsFilesItCannotReadOrWrite) {
    QTemporaryDir dir;
    const QString rtfPath = dir.filePath("voucher7.rtf");
    const QString pdfPath = dir.filePath("voucher7.pdf");
    QString error;

    EXPECT_FALSE(render_rtf_to_pdf(rtfPath, pdfPath, &error));
    EXPECT_TRUE(error.contains(rtfPath)) << error.toStdString();
    EXPECT_FALSE(QFile::exists(pdfPath));

    write_file(rtfPath, "%PDF-1.4 not a template");
    // Cleared before each attempt, so a message from the previous failure cannot satisfy the next
    // check.
    error.clear();
    EXPECT_FALSE(render_rtf_to_pdf(rtfPath, pdfPath, &error));
    EXPECT_TRUE(error.contains(rtfPath)) << error.toStdString();

    write_file(rtfPath, "{\\rtf1 hola}");
    const QString unwritable = dir.filePath("missing-folder/voucher7.pdf");
    error.clear();
    EXPECT_FALSE(render_rtf_to_pdf(rtfPath, unwritable, &error));
    EXPECT_TRUE(error.contains(unwritable)) << error.toStdString();
}

// The source is absent, so rendering fails before there is anything to write, and the PDF already
// at the target must keep its bytes.
TEST(RenderRtfToPdf, KeepsAnEarlierPdfWhenRenderingFails) {
    QTemporaryDir dir;
    const QString pdfPath = dir.filePath("voucher7.pdf");
    write_file(pdfPath, "earlier");
    QString error;
    EXPECT_FALSE(render_rtf_to_pdf(dir.filePath("absent.rtf"), pdfPath, &error));
    EXPECT_EQ(read_file(pdfPath), "earlier");
}

}  // namespace
