#include "interpretacion.h"

#include "caracteres_parecidos.h"
#include "digito_contenedor.h"
#include "interpretacion_matricula.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <cstdlib>

namespace zarpel::vision {
namespace {

constexpr int kLargoContenedor = 11;
constexpr int kMaximoPalabrasPorNumero = 4;
// Beyond this many look-alike changes the text is more likely something else painted
// there than a number the recognition misread (a plate has its own limit).
constexpr int kMaximoCorreccionesContenedor = 3;

// Two words of one painted line: side by side, at the same height, the second starting
// within about a character's width and a half of the first's end.
bool sigue_en_la_linea(const QRect& a, const QRect& b) {
    const int alto = std::max(a.height(), b.height());
    if (std::min(a.height(), b.height()) * 2 < alto) return false;
    const int hueco = b.left() - a.right();
    return b.center().x() > a.center().x() && hueco > -alto / 2 && hueco <= alto * 3 / 2 &&
           std::abs(b.center().y() - a.center().y()) * 2 <= alto;
}

// The word that follows each one on its line, -1 for the last: always further right, so
// following them ends.
std::vector<int> siguientes(const std::vector<Palabra>& palabras) {
    std::vector<int> sig(palabras.size(), -1);
    for (size_t i = 0; i < palabras.size(); ++i)
        for (size_t j = 0; j < palabras.size(); ++j)
            if (j != i && sigue_en_la_linea(palabras[i].caja, palabras[j].caja) &&
                (sig[i] < 0 || palabras[j].caja.left() < palabras[sig[i]].caja.left()))
                sig[i] = int(j);
    return sig;
}

struct Candidato {
    Lectura lectura;
    std::vector<int> palabras;
};

// Where the words stand, what they say and how sure the recognition was, by character.
void completo(Lectura& l, const std::vector<Palabra>& palabras, const std::vector<int>& usadas) {
    QStringList textos;
    int suma = 0, caracteres = 0;
    for (int i : usadas) {
        const Palabra& p = palabras[size_t(i)];
        l.caja = l.caja.isNull() ? p.caja : l.caja.united(p.caja);
        textos << p.texto;
        const int n = std::max<int>(1, int(limpio(p.texto).size()));
        suma += p.confianza * n;
        caracteres += n;
    }
    l.leido = textos.join(QLatin1Char(' '));
    l.confianza = caracteres > 0 ? suma / caracteres : 0;
}

// The words of a door's weight and capacity lines ("MAX GROSS 30480 KG", "67200 LB",
// "CU.CAP 33.2 CU.M"), as the recognition may read them (a 5 for an S, a 6 for a G).
bool es_de_pesos(const QString& texto) {
    static const QSet<QString> claves{"MAX", "GROSS", "TARE", "NET",  "NETT", "PAYLOAD", "CU",   "CAP",
                                      "CUCAP", "KG", "KGS",  "LB",   "LBS",  "CUM",     "CUFT", "M3",
                                      "FT3", "WT",   "MGW",  "TARA", "CAPACITY", "WEIGHT"};
    static const QStringList trozos{"GROSS", "ROSS", "TARE", "PAYL", "LOAD", "CAP", "CUFT", "WEIG"};
    QString t;
    for (QChar c : limpio(texto)) t += como_letra().value(c, c);
    if (t.size() < 2 || std::any_of(t.begin(), t.end(), [](QChar c) { return !es_letra(c); })) return false;
    if (claves.contains(t)) return true;
    // An owner code (three letters and U, J or Z) is never one of them, even when it holds one.
    if (t.size() == 4 && QStringLiteral("UJZ").contains(t.back())) return false;
    return std::any_of(trozos.begin(), trozos.end(), [&](const QString& k) { return t.contains(k); });
}

// The words standing on one line with a weight or capacity word: never part of a number
// or a plate. The line is followed word by word from the key both ways.
std::vector<bool> en_lineas_de_pesos(const std::vector<Palabra>& palabras, const std::vector<int>& sig) {
    std::vector<int> ant(palabras.size(), -1);
    for (size_t i = 0; i < sig.size(); ++i)
        if (sig[i] >= 0) ant[size_t(sig[i])] = int(i);
    std::vector<bool> vedada(palabras.size(), false);
    for (size_t i = 0; i < palabras.size(); ++i) {
        if (!es_de_pesos(palabras[i].texto)) continue;
        for (int j = int(i); j >= 0 && !vedada[size_t(j)]; j = sig[size_t(j)]) vedada[size_t(j)] = true;
        vedada[i] = false;
        for (int j = int(i); j >= 0 && !vedada[size_t(j)]; j = ant[size_t(j)]) vedada[size_t(j)] = true;
    }
    return vedada;
}

// The owner code alone on its line: three letters and the category, as a number painted
// in two or three lines starts.
bool es_duenio(const QString& caracteres) {
    int correcciones = 0;
    return caracteres.size() == 4 &&
           por_posicion(caracteres, QStringLiteral("AAAC"), 2, correcciones).has_value();
}

// The first word of the line under `a` that starts where it starts (or is centred under
// it), within a line's spacing; -1 when none.
int debajo(const std::vector<Palabra>& palabras, int a) {
    const QRect& arriba = palabras[size_t(a)].caja;
    const int alto = arriba.height();
    int mejor = -1;
    for (size_t j = 0; j < palabras.size(); ++j) {
        const QRect& c = palabras[j].caja;
        if (int(j) == a || c.height() * 2 < alto || c.height() > alto * 2) continue;
        const int hueco = c.top() - arriba.bottom();
        const bool alineada = std::abs(c.left() - arriba.left()) <= alto * 3 / 2 ||
                              std::abs(c.center().x() - arriba.center().x()) <= alto;
        if (hueco < -alto / 4 || hueco > alto * 2 || !alineada) continue;
        if (mejor < 0 || c.top() < palabras[size_t(mejor)].caja.top()) mejor = int(j);
    }
    return mejor;
}

// The one-character word under `a`, as a number painted down a corner post goes on; -1
// when none.
int siguiente_abajo(const std::vector<Palabra>& palabras, int a) {
    const QRect& arriba = palabras[size_t(a)].caja;
    const int alto = arriba.height();
    int mejor = -1;
    for (size_t j = 0; j < palabras.size(); ++j) {
        const QRect& c = palabras[j].caja;
        if (int(j) == a || limpio(palabras[j].texto).size() != 1) continue;
        if (c.height() * 3 < alto * 2 || c.height() * 2 > alto * 3) continue;
        const int hueco = c.top() - arriba.bottom();
        if (hueco < -alto / 4 || hueco > alto * 3 / 2 || std::abs(c.center().x() - arriba.center().x()) > alto * 2 / 3)
            continue;
        if (mejor < 0 || c.top() < palabras[size_t(mejor)].caja.top()) mejor = int(j);
    }
    return mejor;
}

std::vector<Candidato> candidatos(const std::vector<Palabra>& palabras, const OpcionesLectura& opciones) {
    const std::vector<int> sig = siguientes(palabras);
    const std::vector<bool> vedada = en_lineas_de_pesos(palabras, sig);
    std::vector<Candidato> todos;
    // The words from `inicio` along its line, after those already taken: each prefix that
    // reads as a number (or, on one line only, a plate) is a candidate.
    auto sigo_la_linea = [&](int inicio, QString caracteres, std::vector<int> usadas, bool placa) {
        for (int i = inicio; i >= 0 && int(usadas.size()) < kMaximoPalabrasPorNumero + 1; i = sig[size_t(i)]) {
            if (vedada[size_t(i)]) return;
            caracteres += limpio(palabras[size_t(i)].texto);
            usadas.push_back(i);
            if (caracteres.size() > kLargoContenedor) return;
            std::optional<Lectura> l = como_contenedor(caracteres);
            if (!l && placa) l = como_matricula(caracteres, opciones.formasMatricula);
            if (!l) continue;
            completo(*l, palabras, usadas);
            todos.push_back({*l, usadas});
        }
    };
    for (size_t inicio = 0; inicio < palabras.size(); ++inicio) {
        if (vedada[inicio]) continue;
        sigo_la_linea(int(inicio), {}, {}, true);
        const QString propio = limpio(palabras[inicio].texto);
        // The owner code on a line of its own, the serial and its digit on the next.
        if (es_duenio(propio)) {
            const int abajo = debajo(palabras, int(inicio));
            if (abajo >= 0) sigo_la_linea(abajo, propio, {int(inicio)}, false);
        }
        // One character a line, down the post.
        if (propio.size() == 1) {
            QString caracteres = propio;
            std::vector<int> usadas{int(inicio)};
            for (int j = siguiente_abajo(palabras, int(inicio)); j >= 0 && caracteres.size() < kLargoContenedor;
                 j = siguiente_abajo(palabras, j)) {
                if (vedada[size_t(j)] || std::find(usadas.begin(), usadas.end(), j) != usadas.end()) break;
                caracteres += limpio(palabras[size_t(j)].texto);
                usadas.push_back(j);
            }
            if (std::optional<Lectura> l = como_contenedor(caracteres)) {
                completo(*l, palabras, usadas);
                todos.push_back({*l, usadas});
            }
        }
    }
    return todos;
}

bool mejor_que(const Lectura& a, const Lectura& b) {
    if (a.clase != b.clase) return a.clase == ClaseLectura::Contenedor;
    if (a.dudosa != b.dudosa) return !a.dudosa;
    if (a.correcciones != b.correcciones) return a.correcciones < b.correcciones;
    return a.confianza > b.confianza;
}

// Containers before plates (a number's groups can look like a plate, hardly the other
// way round), sure readings before doubtful ones, then the surer first.
bool antes(const Candidato& a, const Candidato& b) { return mejor_que(a.lectura, b.lectura); }

int distintos(const QString& a, const QString& b) {
    int n = int(std::abs(a.size() - b.size()));
    for (qsizetype i = 0; i < std::min(a.size(), b.size()); ++i) n += a[i] != b[i];
    return n;
}

// Two readings of one painted text: their boxes share most of the smaller one.
bool mismo_lugar(const QRect& a, const QRect& b) {
    const QRect comun = a.intersected(b);
    const qint64 menor = std::min(qint64(a.width()) * a.height(), qint64(b.width()) * b.height());
    return !comun.isEmpty() && qint64(comun.width()) * comun.height() * 2 > menor;
}

}  // namespace

std::vector<Lectura> combino_lecturas(const std::vector<std::vector<Lectura>>& pasadas) {
    // A text that several passes read is likelier the painted one than a surer-looking
    // text only one pass read: a plate has no check digit to choose between them.
    QHash<QString, int> votos;
    std::vector<Lectura> todas;
    for (const auto& p : pasadas) {
        QSet<QString> vistas_aqui;
        for (const Lectura& l : p) vistas_aqui.insert(l.texto);
        for (const QString& t : vistas_aqui) ++votos[t];
        todas.insert(todas.end(), p.begin(), p.end());
    }
    std::stable_sort(todas.begin(), todas.end(), [&](const Lectura& a, const Lectura& b) {
        if (a.clase != b.clase || a.dudosa != b.dudosa) return mejor_que(a, b);
        const int va = votos.value(a.texto), vb = votos.value(b.texto);
        if (va != vb) return va > vb;
        return mejor_que(a, b);
    });
    std::vector<Lectura> unicas;
    // The sure numbers another look read at their place with one character otherwise:
    // the misread the check digit catches, and the other ten characters said again.
    QSet<QString> apoyadas;
    for (const Lectura& l : todas) {
        const auto vista = std::find_if(unicas.begin(), unicas.end(), [&](const Lectura& u) {
            return u.texto == l.texto || mismo_lugar(u.caja, l.caja);
        });
        if (vista == unicas.end()) {
            unicas.push_back(l);
            continue;
        }
        // Two numbers at one place that both check differ where the digit cannot tell
        // (F and P weigh the same, as do a few other letter pairs). One character apart
        // from a doubtful reading is the misread the digit catches; two or more apart, the
        // one that checks may be a misread of two or three characters, which checks one
        // time in eleven: it is proposed sure only when the recognition was sure of it or
        // two looks read it alike. Else the operator decides.
        const bool respaldada = vista->confianza >= kConfianzaConfirmada || votos.value(vista->texto) >= 2;
        if (l.dudosa && distintos(vista->texto, l.texto) == 1) apoyadas.insert(vista->texto);
        if (vista->clase == ClaseLectura::Contenedor && l.clase == ClaseLectura::Contenedor && !vista->dudosa &&
            vista->texto != l.texto && (!l.dudosa || (distintos(vista->texto, l.texto) >= 2 && !respaldada)))
            vista->dudosa = true;
    }
    // A number that checks, read by one look only and with little confidence, is left to
    // the operator.
    for (Lectura& u : unicas)
        if (u.clase == ClaseLectura::Contenedor && u.confianza < kConfianzaConfirmada && votos.value(u.texto) < 2 &&
            !apoyadas.contains(u.texto))
            u.dudosa = true;
    return unicas;
}

std::optional<Lectura> como_contenedor(const QString& caracteres) {
    if (caracteres.size() != kLargoContenedor) return std::nullopt;
    int correcciones = 0;
    const auto numero =
        por_posicion(caracteres, QStringLiteral("AAAC9999999"), kMaximoCorreccionesContenedor, correcciones);
    if (!numero) return std::nullopt;
    Lectura l;
    l.clase = ClaseLectura::Contenedor;
    l.texto = *numero;
    l.correcciones = correcciones;
    l.digitoEsperado = digito_control_contenedor(l.texto);
    // A check digit 0 from a remainder of 10 stands for two sums and confirms half as much:
    // a number that gives it is left to the operator.
    l.dudosa = l.digitoEsperado != digito_escrito_contenedor(l.texto) || resto_control_contenedor(l.texto) == 10;
    return l;
}

std::vector<Lectura> interpreto_palabras(const std::vector<Palabra>& palabras, const OpcionesLectura& opciones) {
    std::vector<Candidato> todos = candidatos(palabras, opciones);
    std::stable_sort(todos.begin(), todos.end(), antes);
    // Each word belongs to one reading at most, the best that used it; one number
    // painted twice (door and roof) is proposed once.
    std::vector<bool> usada(palabras.size(), false);
    std::vector<Lectura> lecturas;
    for (const Candidato& c : todos) {
        const bool libre = std::none_of(c.palabras.begin(), c.palabras.end(), [&](int i) { return usada[size_t(i)]; });
        const bool repetida = std::any_of(lecturas.begin(), lecturas.end(),
                                          [&](const Lectura& l) { return l.texto == c.lectura.texto; });
        if (!libre || repetida) continue;
        for (int i : c.palabras) usada[size_t(i)] = true;
        lecturas.push_back(c.lectura);
    }
    return lecturas;
}

}  // namespace zarpel::vision
