#include "expectativa.h"

#include "digito_contenedor.h"

#include <QSet>
#include <algorithm>
#include <limits>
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
                                "38", "56", "68", "08", "17", "89", "OD", "OQ", "CG", "EF", "MN", "PR", "IJ", "HM"}) {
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
        if (leido[i] != QLatin1Char('?') && !parecidos().contains(QString(leido[i]) + valor[i])) return std::nullopt;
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
    // A doubtful plate is only what is sure of it: a "?" may be any character, and counts.
    if (!contenedor && l.dudosa && !l.seguro.isEmpty()) {
        const std::optional<int> d = diferencias(l.seguro, valor);
        if (d && *d > kMaximoDiferenciasMatricula) return std::nullopt;
        return d;
    }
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

// The cost of the text's nearest stretch to a value: a look-alike read for one of the
// value's characters costs 1, another character, one lost or one added 2.
constexpr int kCostoParecido = 1, kCostoOtro = 2;
constexpr int kLimiteTextoContenedor = 4, kLimiteTextoMatricula = 2;
// How much further every other value must stand from the text.
constexpr int kVentaja = 2;

int costo_en(const QString& valor, const QString& texto) {
    const qsizetype n = valor.size(), m = texto.size();
    std::vector<int> antes(size_t(m) + 1, 0), ahora(size_t(m) + 1);
    for (qsizetype i = 1; i <= n; ++i) {
        ahora[0] = int(i) * kCostoOtro;
        for (qsizetype j = 1; j <= m; ++j) {
            const QChar v = valor[i - 1], t = texto[j - 1];
            const int cambio = v == t ? 0 : parecidos().contains(QString(t) + v) ? kCostoParecido : kCostoOtro;
            ahora[size_t(j)] = std::min({antes[size_t(j - 1)] + cambio, antes[size_t(j)] + kCostoOtro,
                                         ahora[size_t(j - 1)] + kCostoOtro});
        }
        std::swap(antes, ahora);
    }
    return *std::min_element(antes.begin(), antes.end());
}

}  // namespace

std::vector<Lectura> con_lo_esperado(std::vector<Lectura> lecturas, const QStringList& textos,
                                     const QStringList& esperados) {
    QStringList valores;
    for (const QString& e : esperados) {
        const QString v = normalizo(e);
        if (!v.isEmpty() && !valores.contains(v)) valores << v;
    }
    // A value a reading already fits (or names among others) is the reading's to propose.
    QSet<QString> vistos;
    for (const Lectura& l : lecturas)
        for (int i : cotejo(l, valores).indices) vistos.insert(valores[i]);
    QStringList limpios;
    for (const QString& t : textos) limpios << normalizo(t);
    // A plate counts by its second-best look: it has no check digit, and one digit
    // misread in one look makes another plate of the same fleet. A number that one look
    // turns into another expected one has two characters misread at least.
    std::vector<int> costo(size_t(valores.size()), std::numeric_limits<int>::max());
    for (int k = 0; k < valores.size(); ++k) {
        const bool contenedor = es_numero_contenedor(valores[k]);
        int primero = std::numeric_limits<int>::max();
        for (const QString& t : limpios) {
            const int c = costo_en(valores[k], t);
            costo[size_t(k)] = std::min(costo[size_t(k)], contenedor ? c : std::max(c, primero));
            primero = std::min(primero, c);
        }
    }
    for (int k = 0; k < valores.size(); ++k) {
        const QString& v = valores[k];
        const bool contenedor = es_numero_contenedor(v);
        if (vistos.contains(v) || (contenedor && !numero_valido(v))) continue;
        if (costo[size_t(k)] > (contenedor ? kLimiteTextoContenedor : kLimiteTextoMatricula)) continue;
        bool unico = true;
        for (int o = 0; o < valores.size() && unico; ++o)
            unico = o == k || es_numero_contenedor(valores[o]) != contenedor ||
                    costo[size_t(o)] >= costo[size_t(k)] + kVentaja;
        if (!unico) continue;
        Lectura l;
        l.clase = contenedor ? ClaseLectura::Contenedor : ClaseLectura::Matricula;
        l.texto = l.leido = l.seguro = v;
        l.dudosa = true;
        if (contenedor) l.digitoEsperado = digito_control_contenedor(v);
        lecturas.push_back(l);
    }
    return lecturas;
}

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
    if (lectura.clase == ClaseLectura::Matricula) return lectura.seguro.isEmpty() ? lectura.texto : lectura.seguro;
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
