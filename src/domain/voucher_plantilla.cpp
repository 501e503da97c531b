/*
 * Finds the bracketed tags in the lines of the voucher template and puts a movement's values in
 * their place. lleno_linea drives the work: proximo_tag gives the next span, nombre_de_tag its
 * name, valor_de_tag the text, and rtfText makes that text fit for RTF. Template lines are handled
 * as bytes and values as QString until they are converted on insertion. The span and name
 * functions also serve the template review, so both see the same tags.
 */
#include "voucher_plantilla.h"

#include "codepage.h"

#include <QDir>

namespace {

// Braces and backslashes are RTF syntax; inside a value they are text.
QByteArray rtfText(const QString& value) {
    QByteArray out;
    // The escaping works on the converted bytes, so the added backslashes go straight into the
    // template's own encoding.
    for (const char c : zarpel::to_ansi(value)) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

QString rightAligned(qint64 n, int width) { return QString::number(n).rightJustified(width, ' '); }

std::optional<QString> containerField(const VoucherDatos& d, int index, const QString& what) {
    // A movement with one container has no index 1, so its second container's number, seal and
    // size tags become blanks.
    if (index >= d.contenedores.size()) return std::nullopt;
    const auto& c = d.contenedores[index];
    if (what == "NUMERO") return c.numero;
    if (what == "PRECINTO") return c.precinto;
    if (!c.tamano) return std::nullopt;
    // A size of 40 gives "40 pies"; a one-digit size gets a leading blank.
    return rightAligned(*c.tamano, 2) + " pies";
}

// Applies `f` just when there is a value, so a missing one stays missing and ends as blanks.
template <typename T>
std::optional<QString> mapped(const std::optional<T>& v, auto f) {
    if (!v) return std::nullopt;
    return f(*v);
}

}  // namespace

QString ruta_plantilla_voucher(const QString& directorio) { return QDir(directorio).filePath(kPlantillaVoucher); }

// Keep these names in step with valor_de_tag: a name missing here is reported by the review as
// unknown, and one missing there prints as blanks.
const QStringList& nombres_de_tags() {
    static const QStringList nombres = {
        "CODIGO",      "FECHA",        "HORA",         "FLLEGADA",     "HLLEGADA",      "DOCUMENTO",
        "IDDOCUM",     "NUMERO",       "ANO",          "CONTENEDOR1",  "CONTENEDOR2",   "PRECINTOCNT1",
        "PRECINTOCNT2", "TIPOCNT1",    "TIPOCNT2",     "EMPRESATRANSP", "VERIFICADOR",  "CAMION",
        "CHOFER",      "DESP",         "NOMBREDESP"};
    return nombres;
}

std::optional<SpanDeTag> proximo_tag(const QByteArray& linea, qsizetype desde) {
    const qsizetype open = linea.indexOf('[', desde);
    if (open < 0) return std::nullopt;
    // The span runs to the first "]", even over another "[": "[A[B]" is one span named "A[B". For
    // "[CAMION]" at position 3 the result is 3 and 11, so the difference is the width.
    const qsizetype close = linea.indexOf(']', open + 1);
    if (close < 0) return std::nullopt;
    return SpanDeTag{open, close + 1};
}

QString nombre_de_tag(const QByteArray& span) {
    // Needs a span with both brackets, as proximo_tag gives it; "[ camion ]" becomes "CAMION".
    return zarpel::from_ansi(span.mid(1, span.size() - 2)).trimmed().toUpper();
}

bool tiene_llaves_rtf(const QByteArray& span) { return span.contains('{') || span.contains('}'); }

std::optional<QString> valor_de_tag(const QString& nombre, int ancho, const VoucherDatos& d) {
    // The two asterisks take two places of the width and zeros fill the rest: movement 123 in
    // "[CODIGO]", 8 wide, gives "*000123*". A wider tag gives more zeros.
    if (nombre == "CODIGO")
        return "*" + QString::number(d.idMovimiento).rightJustified(std::max(ancho - 2, 0), '0') + "*";
    if (nombre == "FECHA") return d.ahora.toString("dd/MM/yyyy");
    if (nombre == "HORA") return d.ahora.toString("hh:mm:ss");
    if (nombre == "FLLEGADA") return mapped(d.llegada, [](const QDateTime& t) { return t.toString("dd/MM/yyyy"); });
    if (nombre == "HLLEGADA") return mapped(d.llegada, [](const QDateTime& t) { return t.toString("hh:mm:ss"); });
    if (nombre == "DOCUMENTO") return d.documento;
    if (nombre == "IDDOCUM") return mapped(d.idDocumento, [](int v) { return rightAligned(v, 7); });
    if (nombre == "NUMERO") return d.numero;
    if (nombre == "ANO") return mapped(d.ano, [](int v) { return rightAligned(v, 4); });
    if (nombre == "CONTENEDOR1") return containerField(d, 0, "NUMERO");
    if (nombre == "CONTENEDOR2") return containerField(d, 1, "NUMERO");
    if (nombre == "PRECINTOCNT1") return containerField(d, 0, "PRECINTO");
    if (nombre == "PRECINTOCNT2") return containerField(d, 1, "PRECINTO");
    if (nombre == "TIPOCNT1") return containerField(d, 0, "TIPO");
    if (nombre == "TIPOCNT2") return containerField(d, 1, "TIPO");
    if (nombre == "EMPRESATRANSP") return d.empresaTransporte;
    if (nombre == "VERIFICADOR") return d.verificador;
    if (nombre == "CAMION") return d.camion;
    if (nombre == "CHOFER") return d.chofer;
    if (nombre == "DESP") return d.codDespachante;
    if (nombre == "NOMBREDESP") return d.nombreDespachante;
    // An unknown name ends here, and lleno_linea blanks its tag just as for a missing value.
    return std::nullopt;
}

QSet<QString> tags_de_plantilla(const QList<QByteArray>& lineas) {
    QSet<QString> names;
    for (const QByteArray& line : lineas) {
        for (auto t = proximo_tag(line, 0); t; t = proximo_tag(line, t->fin))
            names.insert(nombre_de_tag(line.mid(t->inicio, t->fin - t->inicio)));
    }
    return names;
}

QByteArray lleno_linea(const QByteArray& linea, const VoucherDatos& datos) {
    QByteArray out;
    out.reserve(linea.size());
    qsizetype pos = 0;
    for (auto t = proximo_tag(linea, 0); t; t = proximo_tag(linea, pos)) {
        const QByteArray tag = linea.mid(t->inicio, t->fin - t->inicio);
        // The width is counted before any replacement, brackets included, and is the most
        // characters a value may take.
        const int width = static_cast<int>(tag.size());
        // The value is cut before it is escaped, so a cut never falls between a backslash and its
        // character; the line may grow in bytes while the printed text keeps to the width. Only a
        // missing value is filled with blanks: a shorter one is not padded, and what follows moves
        // left.
        const QByteArray value =
            tiene_llaves_rtf(tag)
                ? tag
                : rtfText(valor_de_tag(nombre_de_tag(tag), width, datos).value_or(QString(width, ' ')).left(width));
        out += linea.mid(pos, t->inicio - pos) + value;
        pos = t->fin;
    }
    // Copies what follows the last tag, or the whole line when it has none.
    out += linea.mid(pos);
    return out;
}
