#include "sentencia_escritura.h"

#include <QRegularExpression>

namespace {

// Positions where a word starts outside quotes and at the statement's own level (not
// inside a parenthesis), with the depth of every character.
struct Nivel {
    QString texto;
    QList<int> profundidad;  // -1 inside a quoted text
};

Nivel nivelar(const QString& sql) {
    Nivel n{sql, {}};
    int depth = 0;
    bool quoted = false;
    for (int i = 0; i < sql.size(); ++i) {
        const QChar c = sql[i];
        if (quoted) {
            n.profundidad << -1;
            if (c == '\'') quoted = false;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'') {
            quoted = true;
            n.profundidad << -1;
            continue;
        }
        if (c == ')') --depth;
        n.profundidad << depth;
        if (c == '(') ++depth;
    }
    return n;
}

bool es_letra(QChar c) { return c.isLetterOrNumber() || c == '_'; }

// The last WHERE at the statement's own level, or -1.
int ultimo_where(const Nivel& n) {
    int found = -1;
    const QString& s = n.texto;
    for (int i = 0; i + 5 <= s.size(); ++i) {
        if (n.profundidad[i] != 0) continue;
        if (s.mid(i, 5).compare(QLatin1String("where"), Qt::CaseInsensitive) != 0) continue;
        if ((i > 0 && es_letra(s[i - 1])) || (i + 5 < s.size() && es_letra(s[i + 5]))) continue;
        found = i;
    }
    return found;
}

// The items of the parenthesis that opens at `abre`, split at its own commas.
QStringList elementos(const Nivel& n, int abre) {
    QStringList out;
    const QString& s = n.texto;
    const int depth = n.profundidad.value(abre) + 1;
    int start = abre + 1;
    for (int i = abre + 1; i < s.size(); ++i) {
        const int d = n.profundidad[i];
        if (d == depth - 1 && s[i] == ')') {
            out << s.mid(start, i - start).trimmed();
            return out;
        }
        if (d == depth && s[i] == ',') {
            out << s.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    return {};
}

void leo_insercion(const Nivel& n, Escritura& e) {
    static const QRegularExpression cabeza(QStringLiteral("^\\s*insert\\s+into\\s+([A-Za-z_][A-Za-z0-9_]*)\\s*\\("),
                                           QRegularExpression::CaseInsensitiveOption);
    const auto m = cabeza.match(n.texto);
    if (!m.hasMatch()) return;
    e.columnas = elementos(n, m.capturedEnd() - 1);
    static const QRegularExpression values(QStringLiteral("\\)\\s*values\\s*\\("), QRegularExpression::CaseInsensitiveOption);
    const auto v = values.match(n.texto, m.capturedEnd());
    if (e.columnas.isEmpty() || !v.hasMatch()) return;
    e.valores = elementos(n, v.capturedEnd() - 1);
    if (e.valores.size() != e.columnas.size()) return;
    e.tipo = TipoEscritura::Insercion;
    e.tabla = m.captured(1);
}

// "a = 1, b = 'x'" between SET and WHERE: each column and what it is set to.
void leo_asignaciones(const Nivel& n, int desde, int hasta, Escritura& e) {
    int start = desde;
    for (int i = desde; i <= hasta; ++i) {
        if (i < hasta && !(n.profundidad[i] == 0 && n.texto[i] == ',')) continue;
        const QString asignacion = n.texto.mid(start, i - start);
        const int igual = asignacion.indexOf('=');
        if (igual < 0) {
            e.columnas.clear();
            e.valores.clear();
            return;
        }
        e.columnas << asignacion.left(igual).trimmed();
        e.valores << asignacion.mid(igual + 1).trimmed();
        start = i + 1;
    }
}

void leo_con_condicion(const Nivel& n, Escritura& e, const QRegularExpression& cabeza, TipoEscritura tipo) {
    const auto m = cabeza.match(n.texto);
    const int where = ultimo_where(n);
    if (!m.hasMatch() || where < 0) return;
    e.tipo = tipo;
    e.tabla = m.captured(1);
    e.condicion = n.texto.mid(where + 5).trimmed();
    if (tipo == TipoEscritura::Modificacion) leo_asignaciones(n, m.capturedEnd(), where, e);
}

}  // namespace

Escritura leo_escritura(const QString& sql) {
    Escritura e;
    const Nivel n = nivelar(sql);
    static const QRegularExpression update(QStringLiteral("^\\s*update\\s+([A-Za-z_][A-Za-z0-9_]*)\\s+set\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression borrado(QStringLiteral("^\\s*delete\\s+from\\s+([A-Za-z_][A-Za-z0-9_]*)\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QString first = sql.trimmed().section(QRegularExpression(QStringLiteral("\\s")), 0, 0).toLower();
    if (first == QLatin1String("insert")) leo_insercion(n, e);
    else if (first == QLatin1String("update")) leo_con_condicion(n, e, update, TipoEscritura::Modificacion);
    else if (first == QLatin1String("delete")) leo_con_condicion(n, e, borrado, TipoEscritura::Baja);
    return e;
}

bool es_literal(const QString& texto) {
    static const QRegularExpression literal(
        QStringLiteral("^\\s*('([^']|'')*'|null|[-+]?[0-9]+(\\.[0-9]*)?([eE][-+]?[0-9]+)?)\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    return literal.match(texto).hasMatch();
}

std::optional<QString> valor_de_literal(const QString& literal) {
    const QString t = literal.trimmed();
    if (t.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0) return std::nullopt;
    if (t.size() >= 2 && t.startsWith('\'') && t.endsWith('\'')) return t.mid(1, t.size() - 2).replace("''", "'");
    return t;
}
