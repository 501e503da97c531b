#include "voucher_revision.h"

#include "codepage.h"
#include "voucher_plantilla.h"

#include <QRegularExpression>

namespace {

const QString kCodigo = QStringLiteral("CODIGO");

// A span as the operator would recognise it in the file, cut short when long.
QString muestra(const QByteArray& bytes) {
    const QString text = zarpel::from_ansi(bytes).trimmed();
    return "\"" + (text.size() > 40 ? text.left(40) + "..." : text) + "\"";
}

// The text a reader sees in RTF bytes: control words, hex escapes and group braces taken out.
QString textoVisible(const QByteArray& rtf) {
    static const QRegularExpression control(QStringLiteral("\\\\'[0-9a-fA-F]{2}|\\\\[a-zA-Z]+-?[0-9]* ?|\\\\.|[{}\r\n]"));
    return zarpel::from_ansi(rtf).remove(control);
}

// The tag a word processor split, by what it reads as: "[CHO}{\rtlch FER]" is "[CHOFER]".
// Empty when the text between the brackets is not one of the voucher's tags.
QString tagQueSeria(const QByteArray& desdeElCorchete) {
    const QString texto = textoVisible(desdeElCorchete);
    const qsizetype cierre = texto.indexOf(']');
    if (!texto.startsWith('[') || cierre < 0) return {};
    const QString nombre = texto.mid(1, cierre - 1).trimmed().toUpper();
    return nombres_de_tags().contains(nombre) ? nombre : QString();
}

QString enLinea(int linea, const QString& texto) { return QStringLiteral("linea %1: %2").arg(linea).arg(texto); }

// The problem of one whole span; empty when it is a tag the voucher fills.
QString problemaDeSpan(const QByteArray& span, const QString& nombre) {
    if (tiene_llaves_rtf(span)) {
        if (const QString seria = tagQueSeria(span); !seria.isEmpty())
            return "el tag [" + seria + "] esta partido por el procesador de texto (" + muestra(span) + "); queda como esta";
        return muestra(span) + " tiene llaves de grupo RTF (tag partido o con formato adentro); queda como esta";
    }
    if (span.contains('\\')) return muestra(span) + " tiene palabras de control RTF (tag con formato adentro)";
    if (!nombres_de_tags().contains(nombre)) return muestra(span) + " no es un tag del voucher; queda en blanco";
    return {};
}

// A tag opened on line `i` and closed some lines below, joined as the word processor wrote it.
QByteArray unidoHastaElCierre(const QList<QByteArray>& lineas, qsizetype i, qsizetype open, int& ultima) {
    QByteArray unido = lineas.at(i).mid(open);
    for (qsizetype j = i + 1; j < lineas.size() && j <= i + 8 && !unido.contains(']'); ++j) {
        unido += '\n' + lineas.at(j);  // a line end ends a control word, as in the file
        ultima = static_cast<int>(j + 1);
    }
    return unido;
}

void revisoLinea(const QList<QByteArray>& lineas, qsizetype i, RevisionPlantilla& r, bool& codigoEntero, bool& cierreEsperado) {
    const QByteArray& line = lineas.at(i);
    const int numero = static_cast<int>(i + 1);
    const qsizetype firstOpen = line.indexOf('[');
    const qsizetype firstClose = line.indexOf(']');
    if (firstClose >= 0 && (firstOpen < 0 || firstClose < firstOpen) && !cierreEsperado)
        r.problemas << enLinea(numero, "\"]\" cierra un tag que empieza en otra linea (tag partido)");
    if (firstClose >= 0) cierreEsperado = false;
    qsizetype pos = 0;
    for (auto t = proximo_tag(line, 0); t; t = proximo_tag(line, pos)) {
        const QByteArray span = line.mid(t->inicio, t->fin - t->inicio);
        const QString nombre = nombre_de_tag(span);
        r.tags << TagDePlantilla{numero, nombre, static_cast<int>(span.size())};
        if (const QString problema = problemaDeSpan(span, nombre); !problema.isEmpty())
            r.problemas << enLinea(numero, problema);
        else if (nombre == kCodigo)
            codigoEntero = true;
        pos = t->fin;
    }
    const qsizetype open = line.indexOf('[', pos);
    if (open < 0) return;
    int ultima = numero;
    const QString seria = tagQueSeria(unidoHastaElCierre(lineas, i, open, ultima));
    if (!seria.isEmpty()) {
        r.problemas << QStringLiteral("lineas %1 a %2: el tag [%3] esta partido por el procesador de texto (%4); queda "
                                      "como esta")
                           .arg(numero)
                           .arg(ultima)
                           .arg(seria, muestra(line.mid(open)));
        cierreEsperado = true;
        return;
    }
    r.problemas << enLinea(numero, muestra(line.mid(open)) +
                                       " abre un tag que no se cierra en su linea (tag partido); queda como esta");
}

}  // namespace

RevisionPlantilla reviso_plantilla(const QList<QByteArray>& lineas) {
    RevisionPlantilla r;
    bool codigoEntero = false;
    bool cierreEsperado = false;  // a split tag already named closes on a later line
    for (qsizetype i = 0; i < lineas.size(); ++i) revisoLinea(lineas, i, r, codigoEntero, cierreEsperado);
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
