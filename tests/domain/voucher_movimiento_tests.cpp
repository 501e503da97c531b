// The movement voucher made from the template in the voucher folder, with the
// movement's data read from the gate database.
#include "odbc.h"
#include "voucher_fixture.h"
#include "voucher_movimiento.h"

#include "message_seam.h"

#include <QRegularExpression>

TEST_P(VoucherMovimientoTest, FillsTheTemplateWithTheMovementsData) {
    addFullMovement();
    // RTF lines with CR LF ends and Windows-1252 bytes outside the tags; no end after the last line.
    const QByteArray plantilla =
        "{\\rtf1\\ansi\\ansicpg1252\r\n"
        "{\\f1 [CODIGO]} Llegada [FLLEGADA  ] [HLLEGADA]\\par\r\n"
        "[DOCUMENTO] [IDDOCUM] [NUMERO] / [ANO ] verif. [VERIFICADOR]\\par\r\n"
        "[CONTENEDOR1] [PRECINTOCNT1] [TIPOCNT1   ]\\par\r\n"
        "[CONTENEDOR2] [PRECINTOCNT2] [TIPOCNT2   ]\\par\r\n"
        "Cami\xf3n [CAMION  ] de [EMPRESATRANSP        ] chofer [CHOFER    ]\\par\r\n"
        "Despachante [DESP] [NOMBREDESP     ] [xyz]\\par\r\n"
        "}";
    // A found value takes at most the tag's width, brackets included, and is not padded when
    // shorter: [CODIGO] is 8 wide, so two asterisks leave six digits, *000045*. The document id is
    // the exception, right-aligned in 7. [xyz] is no known tag and becomes 5 blanks. The literal
    // is split after \xd1 because the following "a" would be read as another hex digit.
    const QByteArray expected =
        "{\\rtf1\\ansi\\ansicpg1252\r\n"
        "{\\f1 *000045*} Llegada 13/12/2026 08:00:00\\par\r\n"
        "DUA     312 000123 / 2026 verif. P\xe9rez\\par\r\n"
        "MSCU1234567 PR-1 40 pies\\par\r\n"
        "TGHU7654321 PR-2 20 pies\\par\r\n"
        "Cami\xf3n SBA 1234 de Transportes \\{del\\} Sur chofer Juan G\xf3mez\\par\r\n"
        "Despachante D-77 Despachos \xd1" "and\xfa      \\par\r\n"
        "}";
    EXPECT_EQ(voucher(45, plantilla), expected);
}

TEST_P(VoucherMovimientoTest, TodaysDateAndTimeAndTheSameTagTwice) {
    addFullMovement();
    const QString line = QString::fromLatin1(voucher(45, "[Fecha    ] [HORA    ] [CODIGO  ] [CODIGO  ]"));
    // [CODIGO  ] is 10 wide, so the number is zero-filled to eight digits between the asterisks.
    const QRegularExpression shape("^(\\d\\d/\\d\\d/\\d{4}) \\d\\d:\\d\\d:\\d\\d \\*00000045\\* \\*00000045\\*$");
    const auto match = shape.match(line);
    ASSERT_TRUE(match.hasMatch()) << line.toStdString();
    const QString hoy = QDate::currentDate().toString("dd/MM/yyyy");
    const QString ayer = QDate::currentDate().addDays(-1).toString("dd/MM/yyyy");  // run across midnight
    EXPECT_TRUE(match.captured(1) == hoy || match.captured(1) == ayer);
}

TEST_P(VoucherMovimientoTest, MissingDataLeavesItsTagsBlank) {
    // An unknown document type, a truck that is not stored, and the movement's only
    // container belonging to another document, so its seal and size are not found.
    addDocument(312, "000123", 2026, "V1", 77);
    // The container belongs to document 999 while the movement is of 312; its number still prints,
    // but the seal and size do not.
    addContainer(1, 999, "MSCU1234567", 45);
    addMovement(45, 312, 1, "ING", "20261213", 5);
    const QByteArray out = voucher(45,
        "[DOCUMENTO    ]|[CONTENEDOR1]|[PRECINTOCNT1]|[TIPOCNT1]|[CONTENEDOR2]|[CAMION]|[CHOFER]|[DESP]|[NOMBREDESP]");
    // Missing data gives as many blanks as the tag is wide, brackets included: 14 for
    // [PRECINTOCNT1], 6 for [DESP].
    EXPECT_EQ(out, "No encontrado|MSCU1234567|" + QByteArray(14, ' ') + "|" + QByteArray(10, ' ') + "|" +
                       QByteArray(13, ' ') + "|" + QByteArray(8, ' ') + "|" + QByteArray(8, ' ') + "|" +
                       QByteArray(6, ' ') + "|" + QByteArray(12, ' '));
}

TEST_P(VoucherMovimientoTest, CarrierAndDriverAreReadOnlyForATemplateNamingThem) {
    addFullMovement();
    const auto sentencias = [this](const QByteArray& plantilla) {
        // The counter is a running total, so only the difference around one voucher counts.
        const quint64 antes = zarpel::odbc::total_statements_sent();
        const QByteArray hecho = voucher(45, plantilla);
        return std::pair{hecho, zarpel::odbc::total_statements_sent() - antes};
    };
    const quint64 pocas = sentencias("[CAMION  ]").second;
    const auto [conNombres, mas] = sentencias("[EMPRESATRANSP][CHOFER]");
    // [EMPRESATRANSP] holds 15 characters of the value, "Transportes {de"; the backslash escaping
    // the brace comes on top of them. [CHOFER] holds 8.
    EXPECT_EQ(conNombres, "Transportes \\{de" "Juan G\xf3m");
    // This template does not name [CAMION], yet the difference is exactly two, so the remaining
    // statements must be the same in number for both templates.
    EXPECT_EQ(mas, pocas + 2) << "one look-up for the carrier, one for the driver";
}

TEST_P(VoucherMovimientoTest, ReplacesAnEarlierVoucher) {
    addFullMovement();
    QFile earlier(folder.filePath("voucher45.rtf"));
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    // Were the file not truncated, the tail of this longer text would follow the new voucher and
    // break the exact comparison.
    earlier.write("an earlier voucher, longer than the new one");
    earlier.close();
    EXPECT_EQ(voucher(45, "[NUMERO]\n"), "000123\n");
}

TEST_P(VoucherMovimientoTest, FileErrorsNameTheFile) {
    addFullMovement();
    // Must run before writeTemplate below: the missing template is the failure expected here.
    EXPECT_TRUE(failure(45).contains(folder.filePath("voucherzarpel.rtf"))) << failure(45).toStdString();

    writeTemplate("[CODIGO]");
    // The template now exists, so the failure can only name the output file.
    ASSERT_TRUE(QDir(folder.path()).mkdir("voucher45.rtf"));  // a file of that name cannot be written
    EXPECT_TRUE(failure(45).contains(folder.filePath("voucher45.rtf"))) << failure(45).toStdString();

    EXPECT_EQ(failure(99), "No existe el movimiento 99");
    EXPECT_THROW((void)imprimo_voucher(*gate, "", 45), std::runtime_error);
}

// The voucher is still written: the warning is not an error, it tells the deposit what to mend.
TEST_P(VoucherMovimientoTest, WarnsOfWhatATemplateLeftUnfilled) {
    addFullMovement();
    QStringList& warnings = avisos;
    // [CAMION  ] is spread over three lines by RTF groups, so it stays as it was, while the whole
    // [CODIGO] on the first line is filled.
    const QByteArray split = "{\\f1 [CODIGO]} Cami\xf3n {[CAMIO}{\\loch\nN}{\\loch\n  ]}\\par\n";
    EXPECT_EQ(voucher(45, split), "{\\f1 *000045*} Cami\xf3n {[CAMIO}{\\loch\nN}{\\loch\n  ]}\\par\n");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains(folder.filePath("voucherzarpel.rtf"))) << warnings[0].toStdString();
    EXPECT_TRUE(warnings[0].contains("lineas 1 a 3: el tag [CAMION] esta partido por el procesador de texto (\"[CAMIO}{\\loch\")"))
        << warnings[0].toStdString();
    EXPECT_FALSE(warnings[0].contains("[CODIGO]"));

    // Cleared before each further voucher, so that the size checked is that of one run.
    warnings.clear();
    // Now the barcode's tag is the split one and [CAMION  ] is whole.
    voucher(45, "[CODI}{\\loch\nGO]} [CAMION  ]\n");
    ASSERT_EQ(warnings.size(), 1);
    EXPECT_TRUE(warnings[0].contains("no hay un tag [CODIGO] entero")) << warnings[0].toStdString();

    warnings.clear();
    voucher(45, "[CODIGO] [CAMION  ]\n");
    EXPECT_TRUE(warnings.isEmpty());
}

ZT_DOMAIN_ENGINES(VoucherMovimientoTest);
