/*
 * Builds the XML answer of the relay from an Answer, with the optional reference to a movement,
 * and encodes it as bytes in the code page that its declaration names.
 */
#include "dae_respuesta.h"

#include "codepage.h"
#include "texto.h"

namespace sandbox {
namespace {

using zarpel::xml_element;

// With 0 or a negative number the whole "Referencias" element is left out, rather than sent empty.
QString references(const Answer& a) {
    if (a.movimiento <= 0) return {};
    return QStringLiteral("<Referencias><Referencia>") +
           xml_element(QStringLiteral("Codigo"), QStringLiteral("MOVIMIENTO")) +
           xml_element(QStringLiteral("Valor"), QString::number(a.movimiento)) +
           QStringLiteral("</Referencia></Referencias>");
}

}  // namespace

QByteArray dae_respuesta(const Answer& a) {
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                                       "<DAERespuesta><Respuestas><Respuesta>") +
                        xml_element(QStringLiteral("Tipo"), a.tipo) + xml_element(QStringLiteral("Codigo"), a.codigo) +
                        xml_element(QStringLiteral("Descripcion"), a.descripcion) +
                        xml_element(QStringLiteral("Ayuda"), a.ayuda) + references(a) +
                        QStringLiteral("</Respuesta></Respuestas></DAERespuesta>\r\n");
    // The conversion comes last, over the complete text, so the bytes match the declared
    // windows-1252.
    return zarpel::to_ansi(xml);
}

// A rejection has type "S" and movement 0, so its document carries no reference.
Answer rechazo(const QString& codigo, const QString& descripcion, const QString& ayuda) {
    return Answer{QStringLiteral("S"), codigo, descripcion, ayuda, 0};
}

}  // namespace sandbox
