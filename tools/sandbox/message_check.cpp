/*
 * Walks the parsed message from the root down and stops at the first defect, whose description
 * goes back unchanged as the result; an empty string means none was found. The envelope comes
 * first, and only the VIAJES code goes on to the movement and its fields. The lookups answer a
 * null element instead of failing, so a missing parent shows up further down as a missing child.
 */
#include "message_check.h"

#include <QDate>
#include <QRegularExpression>
#include <QStringList>
#include <QTime>

namespace sandbox {
namespace {

// QDom leaves localName() empty on elements built without namespace processing; the node name,
// with any prefix, stands in then.
QString localName(const QDomNode& n) { return n.localName().isEmpty() ? n.nodeName() : n.localName(); }

// Looks at direct children only, and the first match wins; a null parent simply has none.
QDomElement child(const QDomNode& parent, const QString& name) {
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (localName(e) == name) return e;
    return {};
}

QList<QDomElement> children(const QDomNode& parent, const QString& name) {
    QList<QDomElement> found;
    for (QDomElement e = parent.firstChildElement(); !e.isNull(); e = e.nextSiblingElement())
        if (localName(e) == name) found << e;
    return found;
}

QString text(const QDomNode& parent, const QString& name) { return child(parent, name).text().trimmed(); }

QString envelopeProblem(const QDomElement& root, const QString& expectedCode) {
    if (root.isNull() || localName(root) != QLatin1String("DAE")) return QStringLiteral("No hay Root");
    const QDomElement code = child(root, QStringLiteral("CodigoIntercambio"));
    if (code.isNull()) return QStringLiteral("No se encontro tag de Codigo de Intercambio");
    // Only the received code is put in capitals, so expectedCode must arrive in capitals: "viajes"
    // in the message matches VIAJES.
    if (code.text().trimmed().toUpper() != expectedCode)
        return QStringLiteral("El Codigo de Intercambio ") + code.text().trimmed() +
               QStringLiteral(" no corresponde a este servicio (") + expectedCode + QLatin1Char(')');
    if (text(root, QStringLiteral("IdDocumento")).isEmpty()) return QStringLiteral("Falta el IdDocumento del declarante");
    return {};
}

QString fieldProblem(const QDomElement& movement) {
    static const QStringList fields = {"Viaje", "Ordinal", "Recinto", "EntradaSalida", "Matricula", "Fecha", "Hora",
                                       "Operacion", "Ultimo", "BalanzaPesoVacio", "BalanzaPesoLleno",
                                       "DistanciaBalanza", "EnviaContingencia", "Contenedores"};
    // Presence is all that counts here: an empty element passes, and only the date, time,
    // direction and plate have their values examined below.
    for (const QString& f : fields)
        if (child(movement, f).isNull()) return QStringLiteral("Falta el campo ") + f + QStringLiteral(" del Movimiento");
    // The calendar is checked too, so a 30 February is refused although it has eight digits.
    if (!QDate::fromString(text(movement, "Fecha"), QStringLiteral("yyyyMMdd")).isValid())
        return QStringLiteral("Fecha del Movimiento incorrecta");
    if (!QTime::fromString(text(movement, "Hora"), QStringLiteral("HH:mm")).isValid())
        return QStringLiteral("Hora del Movimiento incorrecta");
    if (text(movement, "EntradaSalida") != QLatin1String("E") && text(movement, "EntradaSalida") != QLatin1String("S"))
        return QStringLiteral("EntradaSalida debe ser E o S");
    if (text(movement, "Matricula").isEmpty()) return QStringLiteral("Falta la Matricula del camion");
    return {};
}

QString tripProblem(const QDomElement& root) {
    const QDomElement movements = child(child(root, QStringLiteral("Objeto")), QStringLiteral("Movimientos"));
    const QList<QDomElement> list = children(movements, QStringLiteral("Movimiento"));
    // Without Objeto or Movimientos the list is empty, and the message then reports 0 movements.
    if (list.size() != 1) return QStringLiteral("El mensaje debe tener un Movimiento y tiene ") + QString::number(list.size());
    return fieldProblem(list.first());
}

}  // namespace

QString message_problem(const QDomDocument& message, const QString& expectedCode) {
    const QDomElement root = message.documentElement();
    const QString problem = envelopeProblem(root, expectedCode);
    if (!problem.isEmpty() || expectedCode != QLatin1String("VIAJES")) return problem;
    return tripProblem(root);
}

}  // namespace sandbox
