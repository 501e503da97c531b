#include "sentencia_escritura.h"

namespace {

bool es_letra(QChar c) { return c.isLetterOrNumber() || c == '_'; }

qsizetype salto_blancos(QStringView s, qsizetype i) {
    while (i < s.size() && s[i].isSpace()) ++i;
    return i;
}

// Whether the word `w` (lower case) stands at `i` on its own.
bool palabra_en(QStringView s, qsizetype i, QLatin1StringView w) {
    if (i < 0 || i + w.size() > s.size()) return false;
    if (s.mid(i, w.size()).compare(w, Qt::CaseInsensitive) != 0) return false;
    if (i > 0 && es_letra(s[i - 1])) return false;
    return i + w.size() == s.size() || !es_letra(s[i + w.size()]);
}

// A table or column name at `i`: its end, or `i` when there is none.
qsizetype fin_de_nombre(QStringView s, qsizetype i) {
    if (i >= s.size() || !(s[i].isLetter() || s[i] == '_')) return i;
    qsizetype j = i + 1;
    while (j < s.size() && (s[j].isLetterOrNumber() || s[j] == '_')) ++j;
    return j;
}

// Walks the text from `desde`, calling `f(i, depth)` at every character outside quotes,
// with the depth of parentheses around it (a parenthesis has the depth outside it),
// until `f` answers false. Answers where it stopped, or the text's size.
template <class F>
qsizetype recorro(QStringView s, qsizetype desde, F f) {
    int depth = 0;
    bool quoted = false;
    for (qsizetype i = desde; i < s.size(); ++i) {
        const QChar c = s[i];
        if (quoted) {
            if (c == '\'') quoted = false;  // a doubled quote closes and opens again
            continue;
        }
        if (c == '\'') {
            quoted = true;
            continue;
        }
        if (c == ')') --depth;
        if (!f(i, depth)) return i;
        if (c == '(') ++depth;
    }
    return s.size();
}

// The last WHERE at the statement's own level, or -1.
qsizetype ultimo_where(QStringView s) {
    qsizetype found = -1;
    recorro(s, 0, [&](qsizetype i, int depth) {
        if (depth == 0 && (s[i] == 'w' || s[i] == 'W') && palabra_en(s, i, QLatin1StringView("where"))) found = i;
        return true;
    });
    return found;
}

// The items of the parenthesis that opens at `abre`, split at its own commas, and the
// place of its closing parenthesis (-1 when it does not close).
QStringList elementos(QStringView s, qsizetype abre, qsizetype& cierra) {
    QStringList out;
    qsizetype start = abre + 1;
    cierra = -1;
    recorro(s, abre + 1, [&](qsizetype i, int depth) {
        if (depth == -1 && s[i] == ')') {
            out << s.mid(start, i - start).trimmed().toString();
            cierra = i;
            return false;
        }
        if (depth == 0 && s[i] == ',') {
            out << s.mid(start, i - start).trimmed().toString();
            start = i + 1;
        }
        return true;
    });
    if (cierra < 0) out.clear();
    return out;
}

// After the keyword `w` at `i` (blanks around): the place that follows, or -1.
qsizetype tras_palabra(QStringView s, qsizetype i, QLatin1StringView w) {
    i = salto_blancos(s, i);
    return palabra_en(s, i, w) ? salto_blancos(s, i + w.size()) : -1;
}

// "insert into T (a, b) values (1, 'x')", from just after "insert".
void leo_insercion(QStringView s, qsizetype i, Escritura& e) {
    i = tras_palabra(s, i, QLatin1StringView("into"));
    if (i < 0) return;
    const qsizetype fin = fin_de_nombre(s, i);
    if (fin == i) return;
    const QString tabla = s.mid(i, fin - i).toString();
    i = salto_blancos(s, fin);
    if (i >= s.size() || s[i] != '(') return;
    qsizetype cierra = -1;
    e.columnas = elementos(s, i, cierra);
    if (e.columnas.isEmpty()) return;
    i = tras_palabra(s, cierra + 1, QLatin1StringView("values"));
    if (i < 0 || i >= s.size() || s[i] != '(') return;
    e.valores = elementos(s, i, cierra);
    if (e.valores.size() != e.columnas.size()) return;
    e.tipo = TipoEscritura::Insercion;
    e.tabla = tabla;
}

// "a = 1, b = 'x'" between SET and WHERE: each column and what it is set to.
void leo_asignaciones(QStringView s, qsizetype desde, qsizetype hasta, Escritura& e) {
    qsizetype start = desde;
    bool bien = true;
    const auto asigno = [&](qsizetype fin) {
        const QStringView asignacion = s.mid(start, fin - start);
        const qsizetype igual = asignacion.indexOf('=');
        if (igual < 0) bien = false;
        e.columnas << asignacion.left(igual).trimmed().toString();
        e.valores << asignacion.mid(igual + 1).trimmed().toString();
        start = fin + 1;
    };
    recorro(s.left(hasta), desde, [&](qsizetype i, int depth) {
        if (depth == 0 && s[i] == ',') asigno(i);
        return bien;
    });
    if (bien) asigno(hasta);
    if (!bien) {
        e.columnas.clear();
        e.valores.clear();
    }
}

// "update T set ... where ..." or "delete from T where ...", from just after the verb.
void leo_con_condicion(QStringView s, qsizetype i, Escritura& e, TipoEscritura tipo) {
    if (tipo == TipoEscritura::Baja) {
        i = tras_palabra(s, i, QLatin1StringView("from"));
        if (i < 0) return;
    } else {
        i = salto_blancos(s, i);
    }
    const qsizetype fin = fin_de_nombre(s, i);
    if (fin == i) return;
    qsizetype cuerpo = fin;
    if (tipo == TipoEscritura::Modificacion) {
        if (fin >= s.size() || !s[fin].isSpace()) return;
        cuerpo = tras_palabra(s, fin, QLatin1StringView("set"));
        if (cuerpo < 0) return;
    } else if (fin < s.size() && es_letra(s[fin])) {
        return;
    }
    const qsizetype where = ultimo_where(s);
    if (where < cuerpo) return;
    e.tipo = tipo;
    e.tabla = s.mid(i, fin - i).toString();
    e.condicion = s.mid(where + 5).trimmed().toString();
    if (tipo == TipoEscritura::Modificacion) leo_asignaciones(s, cuerpo, where, e);
}

bool es_numero(QStringView t) {
    qsizetype i = 0;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    const qsizetype digitos = i;
    while (i < t.size() && t[i].isDigit() && t[i].unicode() < 128) ++i;
    if (i == digitos) return false;
    if (i < t.size() && t[i] == '.') {
        ++i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    }
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
        const qsizetype exponente = i;
        while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
        if (i == exponente) return false;
    }
    return i == t.size();
}

bool es_texto_citado(QStringView t) {
    if (t.size() < 2 || t.front() != '\'' || t.back() != '\'') return false;
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        if (t[i] != '\'') continue;
        if (i + 2 >= t.size() || t[i + 1] != '\'') return false;  // a lone quote ends the text early
        ++i;
    }
    return true;
}

// "col = literal" or "col in (literal, ...)".
std::optional<Igualdad> igualdad(QStringView termino) {
    termino = termino.trimmed();
    const qsizetype fin = fin_de_nombre(termino, 0);
    if (fin == 0) return std::nullopt;
    Igualdad out{termino.left(fin).toString().toLower(), {}};
    qsizetype i = salto_blancos(termino, fin);
    if (i < termino.size() && termino[i] == '=') {
        const QStringView valor = termino.mid(i + 1);
        if (!es_literal(valor)) return std::nullopt;
        out.valores.push_back(valor_de_literal(valor));
        return out;
    }
    i = tras_palabra(termino, i, QLatin1StringView("in"));
    if (i < 0 || i >= termino.size() || termino[i] != '(') return std::nullopt;
    qsizetype cierra = -1;
    const QStringList lista = elementos(termino, i, cierra);
    if (lista.isEmpty() || salto_blancos(termino, cierra + 1) != termino.size()) return std::nullopt;
    for (const QString& v : lista) {
        if (!es_literal(v)) return std::nullopt;
        out.valores.push_back(valor_de_literal(v));
    }
    return out;
}

}  // namespace

Escritura leo_escritura(const QString& sql) {
    Escritura e;
    const QStringView s(sql);
    const qsizetype inicio = salto_blancos(s, 0);
    qsizetype fin = inicio;
    while (fin < s.size() && s[fin].isLetter()) ++fin;
    const QStringView verbo = s.mid(inicio, fin - inicio);
    if (fin >= s.size() || !s[fin].isSpace()) return e;
    if (verbo.compare(QLatin1StringView("insert"), Qt::CaseInsensitive) == 0) leo_insercion(s, fin, e);
    else if (verbo.compare(QLatin1StringView("update"), Qt::CaseInsensitive) == 0)
        leo_con_condicion(s, fin, e, TipoEscritura::Modificacion);
    else if (verbo.compare(QLatin1StringView("delete"), Qt::CaseInsensitive) == 0)
        leo_con_condicion(s, fin, e, TipoEscritura::Baja);
    return e;
}

bool es_literal(QStringView texto) {
    const QStringView t = texto.trimmed();
    return es_texto_citado(t) || t.compare(QLatin1StringView("null"), Qt::CaseInsensitive) == 0 || es_numero(t);
}

std::optional<QString> valor_de_literal(QStringView literal) {
    const QStringView t = literal.trimmed();
    if (t.compare(QLatin1StringView("null"), Qt::CaseInsensitive) == 0) return std::nullopt;
    if (t.size() >= 2 && t.front() == '\'' && t.back() == '\'') return t.mid(1, t.size() - 2).toString().replace("''", "'");
    return t.toString();
}

std::optional<std::vector<Igualdad>> igualdades(const QString& condicion) {
    const QStringView s(condicion);
    std::vector<Igualdad> out;
    qsizetype start = 0;
    bool bien = true;
    const auto termino = [&](qsizetype fin) {
        std::optional<Igualdad> t = igualdad(s.mid(start, fin - start));
        if (!t) bien = false;
        else out.push_back(std::move(*t));
    };
    recorro(s, 0, [&](qsizetype i, int depth) {
        if (depth == 0 && (s[i] == 'a' || s[i] == 'A') && palabra_en(s, i, QLatin1StringView("and"))) {
            termino(i);
            start = i + 3;
        }
        return bien;
    });
    if (bien) termino(s.size());
    if (!bien || out.empty()) return std::nullopt;
    return out;
}
