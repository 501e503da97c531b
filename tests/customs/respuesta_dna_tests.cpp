// Reading the customs authority's answer into rows and acceptance.
#include "respuesta_dna.h"

#include <gtest/gtest.h>

namespace {

using zarpel::IconoRespuesta;

// Wraps any number of Respuesta elements in the envelope. The argument goes in unescaped, so
// callers pass markup, and an empty string gives an empty Respuestas.
QString answer(const QString& respuestas) {
    return "<?xml version=\"1.0\"?>\n<DAERespuesta><Respuestas>" + respuestas + "</Respuestas></DAERespuesta>";
}

// The blanks around Texto are deliberate: the test expects "Texto", so the reader has to trim.
// "referencias" is a complete Referencias block, or nothing.
QString one(const QString& tipo, const QString& codigo, const QString& referencias = {}) {
    return "<Respuesta><Tipo>" + tipo + "</Tipo><Codigo>" + codigo +
           "</Codigo><Descripcion> Texto </Descripcion><Ayuda>Ayuda</Ayuda>" + referencias + "</Respuesta>";
}

QString ref(const QString& codigo, const QString& valor) {
    return "<Referencia><Codigo>" + codigo + "</Codigo><Valor>" + valor + "</Valor></Referencia>";
}

// What is expected of one row. The description and help text are left out because they depend only
// on whether the answer could be read.
struct Row {
    IconoRespuesta icono;
    bool acepta;
    qint64 movimiento;
};

// "leida" separates an answer that cannot be read, which still gives one explanatory row, from a
// readable one that may give no rows at all. NoRespuestas is of the first kind and EmptyRespuestas
// of the second.
struct Case {
    const char* label;
    QString text;
    bool leida;
    std::vector<Row> rows;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.label; }

class AnswerReading : public ::testing::TestWithParam<Case> {};

TEST_P(AnswerReading, RowsAndAcceptance) {
    const Case& c = GetParam();
    const zarpel::RespuestaDna r = zarpel::leo_respuesta_dna(c.text);

    EXPECT_EQ(r.leida, c.leida);
    // Must be an ASSERT: the loop below indexes filas by the expected count and would run past its
    // end if there were fewer rows.
    ASSERT_EQ(r.filas.size(), static_cast<qsizetype>(c.rows.size()));
    for (size_t i = 0; i < c.rows.size(); ++i) {
        const zarpel::FilaRespuesta& got = r.filas[static_cast<qsizetype>(i)];
        EXPECT_EQ(got.icono, c.rows[i].icono) << "row " << i;
        EXPECT_EQ(got.acepta, c.rows[i].acepta) << "row " << i;
        EXPECT_EQ(got.movimientoDna, c.rows[i].movimiento) << "row " << i;
        if (c.leida) {
            EXPECT_EQ(got.descripcion, "Texto");
            EXPECT_EQ(got.ayuda, "Ayuda");
        } else {
            EXPECT_EQ(got.descripcion, "No se pudo obtener respuesta desde DNA");
            EXPECT_EQ(got.ayuda, "");
        }
    }
}

// The single row that stands for an unreadable answer, with no icon and no movement number.
const Row kNoAnswer{IconoRespuesta::Ninguno, false, 0};
const Row kRejected{IconoRespuesta::Rechazado, false, 0};
Row accepted(qint64 n) { return Row{IconoRespuesta::Aceptado, true, n}; }

// N with 7700 is accepted, while N with 7701 or 0000 gives no row. S is a rejection, also as " S "
// with blanks, but a lower-case "s" gives nothing. Reference codes do ignore case: " 4512 " under
// "movimiento" yields 4512. With the references 1, VIAJE 9 and 77x, the VIAJE one is skipped and
// the last movement wins, read up to its first non-digit as 77. The final case turns four
// Respuestas into three rows, in their order.
INSTANTIATE_TEST_SUITE_P(
    Cases, AnswerReading,
    ::testing::Values(
        Case{"EmptyText", "", false, {kNoAnswer}},
        Case{"BlankText", "  \r\n", false, {kNoAnswer}},
        Case{"NotXml", "<DAERespuesta><Respuestas>", false, {kNoAnswer}},
        Case{"RelayErrorPage", "<html><body>Error 500</body></html>", false, {kNoAnswer}},
        Case{"NoRespuestas", "<DAERespuesta><Otra/></DAERespuesta>", false, {kNoAnswer}},
        Case{"AcceptedWithLowerCaseReference", answer(one("N", "7700", "<Referencias>" + ref("movimiento", " 4512 ") + "</Referencias>")),
             true, {accepted(4512)}},
        Case{"AcceptedWithoutReference", answer(one("N", "7700")), true, {accepted(0)}},
        Case{"LastMovementReferenceWins",
             answer(one("N", "7700", "<Referencias>" + ref("MOVIMIENTO", "1") + ref("VIAJE", "9") +
                                         ref("Movimiento", "77x") + "</Referencias>")),
             true, {accepted(77)}},
        Case{"OtherCodeShowsNothing", answer(one("N", "7701")), true, {}},
        Case{"LowerCaseTypeShowsNothing", answer(one("s", "1")), true, {}},
        Case{"RejectionWithBlanks", answer(one(" S ", "0101")), true, {kRejected}},
        Case{"EmptyRespuestas", answer(""), true, {}},
        Case{"RowsInDocumentOrder",
             answer(one("S", "1") + one("N", "7700", "<Referencias>" + ref("MOVIMIENTO", "5") + "</Referencias>") +
                    one("N", "0000") + one("N", "7700", "<Referencias>" + ref("MOVIMIENTO", "6") + "</Referencias>")),
             true, {kRejected, accepted(5), accepted(6)}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace

// An answer larger than any real one is not read; the row says why.
TEST(AnswerLimits, AnAnswerBeyondTheLimitsIsRefusedWithItsReason) {
    // One copy is a valid rejection of 109 characters, so 20000 of them make about 2.18 million
    // and only the size of the answer can be the cause of the refusal.
    const zarpel::RespuestaDna r = zarpel::leo_respuesta_dna(answer(one("S", "1").repeated(20000)));
    EXPECT_FALSE(r.leida);
    ASSERT_EQ(r.filas.size(), 1);
    EXPECT_EQ(r.filas[0].descripcion, QString::fromLatin1(zarpel::kSinRespuestaDna));
    // Other unreadable answers leave the help text empty; here it carries the reason, of which
    // only the beginning is compared.
    EXPECT_TRUE(r.filas[0].ayuda.startsWith("La respuesta de DNA tiene")) << r.filas[0].ayuda.toStdString();
}
