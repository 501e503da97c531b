#include "dae_respuesta.h"

#include "codepage.h"
#include "texto.h"

namespace sandbox {
namespace {

QString element(const QString& name, const QString& value) {
    return QLatin1Char('<') + name + QLatin1Char('>') + zarpel::xml_escape(value) + QStringLiteral("</") + name +
           QLatin1Char('>');
}

QString references(const Answer& a) {
    if (a.movimiento <= 0) return {};
    return QStringLiteral("<Referencias><Referencia>") + element(QStringLiteral("Codigo"), QStringLiteral("MOVIMIENTO")) +
           element(QStringLiteral("Valor"), QString::number(a.movimiento)) +
           QStringLiteral("</Referencia></Referencias>");
}

}  // namespace

QByteArray dae_respuesta(const Answer& a) {
    const QString xml = QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1252\"?>\r\n"
                                       "<DAERespuesta><Respuestas><Respuesta>") +
                        element(QStringLiteral("Tipo"), a.tipo) + element(QStringLiteral("Codigo"), a.codigo) +
                        element(QStringLiteral("Descripcion"), a.descripcion) +
                        element(QStringLiteral("Ayuda"), a.ayuda) + references(a) +
                        QStringLiteral("</Respuesta></Respuestas></DAERespuesta>\r\n");
    return zarpel::to_ansi(xml);
}

Answer rechazo(const QString& codigo, const QString& descripcion, const QString& ayuda) {
    return Answer{QStringLiteral("S"), codigo, descripcion, ayuda, 0};
}

}  // namespace sandbox
