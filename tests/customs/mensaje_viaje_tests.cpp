// The trip message envelope around the movement body.
#include "dae_namespace.h"
#include "mensaje_viaje.h"

#include <gtest/gtest.h>

#include <QDomDocument>

namespace {

// Month 6, minute 5 and second 9 are single digits, so the expected stamp 2023-06-13T14:05:09 also
// checks the zero padding.
const QDateTime kMomento(QDate(2023, 6, 13), QTime(14, 5, 9));

TEST(MensajeViaje, EnvelopeLinesSurroundTheMovementBody) {
    const QStringList body{"<Movimiento>", "<Viaje>123</Viaje>", "</Movimiento>"};

    const QStringList expected{
        "<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">",
        "<TipoDocumento>4</TipoDocumento>",
        "<IdDocumento>210000000012</IdDocumento>",
        "<FechaHoraDocumentoElectronico>2023-06-13T14:05:09</FechaHoraDocumentoElectronico>",
        "<CodigoIntercambio>VIAJES</CodigoIntercambio>",
        "<Objeto>",
        "<Movimientos>",
        "<Movimiento>",
        "<Viaje>123</Viaje>",
        "</Movimiento>",
        "</Movimientos>",
        "</Objeto>",
        "</DAE>",
    };
    // Comparing whole lists makes a missing, extra or reordered line fail, and shows that the body
    // lines pass through unchanged.
    EXPECT_EQ(zarpel::armo_mensaje_viaje("210000000012", kMomento, body), expected);
}

TEST(MensajeViaje, StampUsesTwentyFourHoursWithoutZone) {
    const QStringList lines =
        zarpel::armo_mensaje_viaje("1", QDateTime(QDate(2024, 1, 2), QTime(0, 7, 3)), QStringList{});
    // Index 3 is the stamp, after the root tag, TipoDocumento and IdDocumento. A twelve-hour clock
    // would turn 00 into 12 and 23 into 11, and a zone suffix would break the equality.
    EXPECT_EQ(lines[3], "<FechaHoraDocumentoElectronico>2024-01-02T00:07:03</FechaHoraDocumentoElectronico>");
    const QStringList evening =
        zarpel::armo_mensaje_viaje("1", QDateTime(QDate(2024, 1, 2), QTime(23, 59, 59)), QStringList{});
    EXPECT_EQ(evening[3], "<FechaHoraDocumentoElectronico>2024-01-02T23:59:59</FechaHoraDocumentoElectronico>");
}

TEST(MensajeViaje, JoinedTextParsesInTheDaeNamespaceEvenWithMarkupInTheRut) {
    // Put in raw, "<" and "&" would make the message malformed, so parsing it and reading back
    // 21<0&1 proves they were escaped exactly once.
    const QStringList lines = zarpel::armo_mensaje_viaje("21<0&1", kMomento, QStringList{"<Movimiento/>"});
    const QString text = zarpel::texto_mensaje(lines);
    EXPECT_TRUE(text.contains("<TipoDocumento>4</TipoDocumento>\r\n<IdDocumento>"));

    QDomDocument doc;
    // The second argument turns on namespace processing; without it localName() and namespaceURI()
    // would be empty.
    ASSERT_TRUE(doc.setContent(text, true));
    const QDomElement root = doc.documentElement();
    EXPECT_EQ(root.localName(), "DAE");
    EXPECT_EQ(root.namespaceURI(), QString::fromLatin1(zarpel::kDaeNamespace));
    EXPECT_EQ(root.firstChildElement("IdDocumento").text(), "21<0&1");
    EXPECT_FALSE(root.firstChildElement("Objeto").firstChildElement("Movimientos").firstChildElement("Movimiento").isNull());
}

}  // namespace
