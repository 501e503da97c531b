/*
 * Reviews a voucher template line by line and lists what the filling would leave or blank. It
 * finds spans with the same proximo_tag and nombre_de_tag that lleno_linea uses, so its findings
 * match what filling does. revisoLinea adds to one shared RevisionPlantilla and notes whether a
 * whole code tag was seen; reviso_plantilla judges that after the last line. aviso_de_plantilla
 * turns the result into the operator's warning.
 */
#include "voucher_revision.h"

#include "codepage.h"
#include "voucher_plantilla.h"

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

// A span as the operator would recognise it in the file, cut short when long.
QString muestra(const QByteArray& bytes) {
    const QString text = zarpel::from_ansi(bytes).trimmed();
    return "\"" + (text.size() > 40 ? text.left(40) + "..." : text) + "\"";
}

QString enLinea(int linea, const QString& texto) { return QStringLiteral("linea %1: %2").arg(linea).arg(texto); }

// The problem of one whole span; empty when it is a tag the voucher fills.
QString problemaDeSpan(const QByteArray& span, const QString& nombre) {
    // Braces are tested first because such a span stays as it stands. One with just a backslash is
    // replaced, but its name matches no tag, so it prints as blanks.
    if (tiene_llaves_rtf(span))
        return muestra(span) + " tiene llaves de grupo RTF (tag partido o con formato adentro); queda como esta";
    if (span.contains('\\')) return muestra(span) + " tiene palabras de control RTF (tag con formato adentro)";
    if (!nombres_de_tags().contains(nombre)) return muestra(span) + " no es un tag del voucher; queda en blanco";
    return {};
}

void revisoLinea(const QByteArray& line, int numero, RevisionPlantilla& r, bool& codigoEntero) {
    const qsizetype firstOpen = line.indexOf('[');
    const qsizetype firstClose = line.indexOf(']');
    // proximo_tag starts at a "[", so it would pass over this stray end. In "N  ]} [FECHA]" the
    // first "]" comes before the first "[" and is reported.
    if (firstClose >= 0 && (firstOpen < 0 || firstClose < firstOpen))
        r.problemas << enLinea(numero, "\"]\" cierra un tag que empieza en otra linea (tag partido)");
    qsizetype pos = 0;
    for (auto t = proximo_tag(line, 0); t; t = proximo_tag(line, pos)) {
        const QByteArray span = line.mid(t->inicio, t->fin - t->inicio);
        const QString nombre = nombre_de_tag(span);
        // Recorded before the check, so spans with a problem are listed too.
        r.tags << TagDePlantilla{numero, nombre, static_cast<int>(span.size())};
        // A CODIGO tag counts as whole only when its span has no problem.
        if (const QString problema = problemaDeSpan(span, nombre); !problema.isEmpty())
            r.problemas << enLinea(numero, problema);
        else if (nombre == kCodigo)
            codigoEntero = true;
        pos = t->fin;
    }
    // The loop stopped for lack of a further whole span, so a "[" found from `pos` on has no "]"
    // after it.
    const qsizetype open = line.indexOf('[', pos);
    if (open >= 0)
        r.problemas << enLinea(numero, muestra(line.mid(open)) +
                                           " abre un tag que no se cierra en su linea (tag partido); queda como esta");
}

}  // namespace

RevisionPlantilla reviso_plantilla(const QList<QByteArray>& lineas) {
    RevisionPlantilla r;
    bool codigoEntero = false;
    for (qsizetype i = 0; i < lineas.size(); ++i) revisoLinea(lineas.at(i), static_cast<int>(i + 1), r, codigoEntero);
    // Known only after all lines, since the code tag may stand on any of them.
    if (!codigoEntero)
        r.problemas.prepend("no hay un tag [" + kCodigo +
                            "] entero: el voucher sale sin el codigo del movimiento ni su codigo de barras");
    return r;
}

QString aviso_de_plantilla(const QString& plantilla, const RevisionPlantilla& revision) {
    if (revision.problemas.isEmpty()) return {};
    // Both texts go in with one arg call, so a "%2" inside the template's path is not taken for a
    // place to fill.
    return QStringLiteral("La plantilla del voucher %1 tiene tags que no se llenan:\n  %2\n"
                          "Borre cada tag y escribalo de nuevo entero, de una vez y con un solo formato; "
                          "revise con \"zarpelctl voucher --check\"")
        .arg(plantilla, revision.problemas.join("\n  "));
}
