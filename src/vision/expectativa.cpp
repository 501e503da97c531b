#include "expectativa.h"

#include "digito_contenedor.h"

#include <QSet>
#include <algorithm>
#include <optional>

namespace zarpel::vision {
namespace {

// As many look-alike changes as the reader itself makes in one number or plate: beyond
// them the text is more likely something else than the value misread.
constexpr int kMaximoDiferenciasContenedor = 3;
constexpr int kMaximoDiferenciasMatricula = 2;

// Pairs of characters the recognition takes for each other: a letter and the digit it
// looks like (the reader's own corrections), and the shapes of one class it mixes up
// when a stroke is faint or hidden (a strap over the middle of an 8 leaves a 0 or a 3).
// Compared against a short list of expected values, one of these makes a wrong value
// fit only when that value differs from the true one just there.
const QSet<QString>& parecidos() {
    static const QSet<QString> pares = [] {
        QSet<QString> s;
        for (const char* par : {"O0", "Q0", "D0", "I1", "L1", "T7", "Z2", "S5", "G6", "B8", "A4", "VU", "OU", "0U",
                                "38", "56", "68", "08", "17", "89", "OD", "OQ", "CG", "EF", "MN", "PR"}) {
            s.insert(QString::fromLatin1(par));
            s.insert(QString(QChar::fromLatin1(par[1])) + QChar::fromLatin1(par[0]));
        }
        return s;
    }();
    return pares;
}

// The characters where `leido` differs from `valor`, or nothing when one of them is no
// look-alike (or the lengths differ).
std::optional<int> diferencias(const QString& leido, const QString& valor) {
    if (leido.size() != valor.size()) return std::nullopt;
    int n = 0;
    for (qsizetype i = 0; i < leido.size(); ++i) {
        if (leido[i] == valor[i]) continue;
        if (!parecidos().contains(QString(leido[i]) + valor[i])) return std::nullopt;
        ++n;
    }
    return n;
}

bool numero_valido(const QString& n) {
    return es_numero_contenedor(n) && digito_control_contenedor(n) == digito_escrito_contenedor(n);
}

// The texts the reading offers: what the recognition saw, and what the reader made of
// it by the positions' classes. The fewest differences win.
std::optional<int> encaja(const Lectura& l, const QString& valor) {
    const bool contenedor = l.clase == ClaseLectura::Contenedor;
    if (contenedor != es_numero_contenedor(valor)) return std::nullopt;
    if (contenedor && !numero_valido(valor)) return std::nullopt;
    const QString propuesto = normalizo(l.texto);
    if (propuesto == valor) return 0;
    // A number that checks and that the looks agree on is that number: another one
    // that checks differs in two characters at least, which no misread explains better.
    if (contenedor && !l.dudosa) return std::nullopt;
    std::optional<int> mejor;
    for (const QString& leido : {propuesto, normalizo(l.leido)}) {
        const auto d = diferencias(leido, valor);
        if (d && (!mejor || *d < *mejor)) mejor = d;
    }
    const int maximo = contenedor ? kMaximoDiferenciasContenedor : kMaximoDiferenciasMatricula;
    if (mejor && *mejor > maximo) return std::nullopt;
    return mejor;
}

}  // namespace

QString normalizo(const QString& valor) {
    QString s;
    for (QChar c : valor.toUpper())
        if ((c >= QLatin1Char('A') && c <= QLatin1Char('Z')) || (c >= QLatin1Char('0') && c <= QLatin1Char('9'))) s += c;
    return s;
}

bool es_numero_contenedor(const QString& valor) {
    const QString n = normalizo(valor);
    if (n.size() != 11) return false;
    for (int i = 0; i < 11; ++i)
        if (n[i].isDigit() != (i >= 4)) return false;
    return true;
}

Cotejo cotejo(const Lectura& lectura, const QStringList& esperados) {
    Cotejo c;
    int menos = 0;
    for (int i = 0; i < esperados.size(); ++i) {
        const auto d = encaja(lectura, normalizo(esperados[i]));
        if (!d || (!c.indices.empty() && *d > menos)) continue;
        // A value the reading needs fewer look-alikes for explains it better: what the
        // camera read whole is that value, even when a look-alike of it is expected too.
        if (c.indices.empty() || *d < menos) c.indices.clear();
        c.indices.push_back(i);
        menos = *d;
    }
    c.encaje = c.indices.empty() ? Encaje::Ninguno : c.indices.size() == 1 ? Encaje::Uno : Encaje::Varios;
    c.diferencias = c.encaje == Encaje::Uno ? menos : 0;
    return c;
}

QString texto_dudoso(const Lectura& lectura) {
    const QString numero = normalizo(lectura.texto);
    if (!es_numero_contenedor(numero)) return numero;
    // Where the recognition saw a character of the other class, the reader put its
    // look-alike: that is where a misread most likely is.
    const QString visto = normalizo(lectura.leido);
    QString seguro = numero;
    bool marcado = false;
    if (visto.size() == numero.size())
        for (qsizetype i = 0; i < numero.size(); ++i)
            if (visto[i] != numero[i]) {
                seguro[i] = QLatin1Char('?');
                marcado = true;
            }
    // Nothing tells which character is wrong: the check digit does not agree with the rest.
    if (!marcado) seguro[10] = QLatin1Char('?');
    return seguro.left(4) + QLatin1Char(' ') + seguro.mid(4);
}

}  // namespace zarpel::vision
