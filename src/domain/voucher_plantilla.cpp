#include "voucher_plantilla.h"

#include "codepage.h"

namespace {

struct TagAt {
    qsizetype begin;
    qsizetype end;  // one past the "]"
};

std::optional<TagAt> nextTag(const QByteArray& line, qsizetype from) {
    const qsizetype open = line.indexOf('[', from);
    if (open < 0) return std::nullopt;
    const qsizetype close = line.indexOf(']', open + 1);
    if (close < 0) return std::nullopt;
    return TagAt{open, close + 1};
}

QString tagName(const QByteArray& tag) {
    return zarpel::from_ansi(tag.mid(1, tag.size() - 2)).trimmed().toUpper();
}

// Braces and backslashes are RTF syntax; inside a value they are text.
QByteArray rtfText(const QString& value) {
    QByteArray out;
    for (const char c : zarpel::to_ansi(value)) {
        if (c == '\\' || c == '{' || c == '}') out += '\\';
        out += c;
    }
    return out;
}

QString rightAligned(qint64 n, int width) { return QString::number(n).rightJustified(width, ' '); }

std::optional<QString> containerField(const VoucherDatos& d, int index, const QString& what) {
    if (index >= d.contenedores.size()) return std::nullopt;
    const auto& c = d.contenedores[index];
    if (what == "NUMERO") return c.numero;
    if (what == "PRECINTO") return c.precinto;
    if (!c.tamano) return std::nullopt;
    return rightAligned(*c.tamano, 2) + " pies";
}

template <typename T>
std::optional<QString> mapped(const std::optional<T>& v, auto f) {
    if (!v) return std::nullopt;
    return f(*v);
}

}  // namespace

std::optional<QString> valor_de_tag(const QString& nombre, int ancho, const VoucherDatos& d) {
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
    return std::nullopt;
}

QSet<QString> tags_de_plantilla(const QList<QByteArray>& lineas) {
    QSet<QString> names;
    for (const QByteArray& line : lineas) {
        for (auto t = nextTag(line, 0); t; t = nextTag(line, t->end))
            names.insert(tagName(line.mid(t->begin, t->end - t->begin)));
    }
    return names;
}

QByteArray lleno_linea(const QByteArray& linea, const VoucherDatos& datos) {
    QByteArray out;
    out.reserve(linea.size());
    qsizetype pos = 0;
    for (auto t = nextTag(linea, 0); t; t = nextTag(linea, pos)) {
        const QByteArray tag = linea.mid(t->begin, t->end - t->begin);
        const int width = static_cast<int>(tag.size());
        const QByteArray value =
            rtfText(valor_de_tag(tagName(tag), width, datos).value_or(QString(width, ' ')).left(width));
        out += linea.mid(pos, t->begin - pos) + value;
        pos = t->end;
    }
    out += linea.mid(pos);
    return out;
}
