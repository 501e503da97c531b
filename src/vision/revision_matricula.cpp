#include "revision_matricula.h"

#include "caracteres_parecidos.h"
#include "interpretacion_matricula.h"
#include "manchas.h"
#include "regiones_placa.h"

#include <QRegularExpression>
#include <algorithm>
#include <array>
#include <set>

namespace zarpel::vision {
namespace {

// A plate's characters as one line reads them: about this many pixels high.
constexpr double kAltoSegundaMirada = 40.0;
// Round the characters' box: the plate's frame stays out, the characters' feet and tops in.
constexpr double kMargenAncho = 0.12, kMargenAlto = 0.25;

// The places between characters where the recognition saw a gap (after character i-1).
std::set<int> huecos(const QString& leido) {
    std::set<int> h;
    int n = 0;
    bool hueco = false;
    for (QChar c : leido.toUpper()) {
        if (es_letra(c) || es_digito(c)) {
            if (hueco && n > 0) h.insert(n);
            hueco = false;
            ++n;
        } else {
            hueco = true;
        }
    }
    return h;
}

// A form whose letters all stand before its digits ("AAA9999") is painted in two groups,
// "ABC 1234"; the others run solid ("ABC1D23"). The place where its groups meet, or -1.
int union_de_grupos(const QString& forma) {
    static const QRegularExpression dos_grupos("^A+9+$");
    return dos_grupos.match(forma).hasMatch() ? int(forma.indexOf(QLatin1Char('9'))) : -1;
}

int letras_delante(const QString& forma) {
    int n = 0;
    while (n < forma.size() && forma[n] == QLatin1Char('A')) ++n;
    return n;
}

// The plate's dark characters alone, black on a white ground with room round them: what
// the crop cut (a frame's side, a screw, the band's edge) touches its border or is no
// character's size, and goes.
constexpr int kMargenBlanco = 16;

QImage solo_caracteres(const QImage& gris, double alto) {
    std::array<int, 256> cuantos{};
    for (int y = 0; y < gris.height(); ++y)
        for (int x = 0; x < gris.width(); ++x) ++cuantos[gris.constScanLine(y)[x]];
    const int umbral = umbral_otsu(cuantos, qint64(gris.width()) * gris.height());
    QImage trazos(gris.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < gris.height(); ++y)
        for (int x = 0; x < gris.width(); ++x) trazos.scanLine(y)[x] = gris.constScanLine(y)[x] <= umbral ? 0 : 255;
    QImage limpia(gris.width() + 2 * kMargenBlanco, gris.height() + 2 * kMargenBlanco, QImage::Format_Grayscale8);
    limpia.fill(255);
    const int w = gris.width();
    for (const Mancha& m : manchas(trazos)) {
        const QRect& c = m.caja;
        const bool al_borde = c.left() == 0 || c.top() == 0 || c.right() == gris.width() - 1 || c.bottom() == gris.height() - 1;
        if (al_borde || c.height() < alto * 0.45 || c.height() > alto * 1.6 || c.width() > alto * 1.5) continue;
        for (int i : m.pixeles) limpia.scanLine(i / w + kMargenBlanco)[i % w + kMargenBlanco] = 0;
    }
    return limpia;
}

struct Ajuste {
    QString forma, texto;
    int correcciones = 0, puntos = 0;
};

void marco(QString& seguro, int i) {
    if (i >= 0 && i < seguro.size()) seguro[i] = QLatin1Char('?');
}

}  // namespace

void reviso_forma(Lectura& placa, const QStringList& formas) {
    const QString caracteres = limpio(placa.leido.isEmpty() ? placa.texto : placa.leido);
    const std::set<int> gaps = huecos(placa.leido);
    std::vector<Ajuste> ajustes;
    QStringList del_largo;
    for (const QString& forma : formas) {
        if (forma.size() != caracteres.size()) continue;
        del_largo << forma;
        Ajuste a{forma, {}, 0, 0};
        const auto texto = por_posicion(caracteres, forma, 2, a.correcciones);
        if (!texto) continue;
        a.texto = *texto;
        // Read solid, a two-group form is the less likely of the forms that fit.
        const int union_grupos = union_de_grupos(forma);
        a.puntos = a.correcciones + (union_grupos > 0 && !gaps.count(union_grupos) ? 1 : 0);
        ajustes.push_back(a);
    }
    if (ajustes.empty()) return;
    std::stable_sort(ajustes.begin(), ajustes.end(), [](const Ajuste& a, const Ajuste& b) {
        return a.puntos != b.puntos ? a.puntos < b.puntos : a.correcciones < b.correcciones;
    });
    const Ajuste& elegido = ajustes.front();
    placa.texto = elegido.texto;
    placa.correcciones = elegido.correcciones;
    QString seguro = elegido.texto;
    // Another form fits as well: where they read otherwise nothing tells which it is.
    for (const Ajuste& otro : ajustes)
        if (otro.puntos == elegido.puntos && otro.texto != elegido.texto)
            for (int i = 0; i < seguro.size(); ++i)
                if (otro.texto[i] != elegido.texto[i]) marco(seguro, i);
    // A two-group form read solid: where the other forms of its length hold another
    // class, a character of theirs may have been read as one of this form's.
    const int union_grupos = union_de_grupos(elegido.forma);
    if (union_grupos > 0 && !gaps.count(union_grupos))
        for (const QString& otra : del_largo)
            for (int i = 0; i < seguro.size(); ++i)
                if (otra[i] != elegido.forma[i]) marco(seguro, i);
    // A gap inside the leading letters: a frame's edge read as a character, or one lost.
    for (int g : gaps)
        if (g < letras_delante(elegido.forma)) marco(seguro, g - 1), marco(seguro, g);
    if (seguro.contains(QLatin1Char('?'))) {
        placa.dudosa = true;
        placa.seguro = seguro;
    }
}

std::vector<Lectura> reviso_matriculas(std::vector<Lectura> lecturas, const QImage& gris, double escala,
                                       ReconocedorTexto& reconocedor, const OpcionesLectura& opciones) {
    for (Lectura& placa : lecturas) {
        if (placa.clase != ClaseLectura::Matricula) continue;
        reviso_forma(placa, opciones.formasMatricula);
        // A second look at the plate alone, its characters at the size the recognition
        // reads best: another plate read there leaves the places they differ doubtful.
        const QRectF caja(placa.caja.x() * escala, placa.caja.y() * escala, placa.caja.width() * escala,
                          placa.caja.height() * escala);
        if (caja.height() < 4 || caja.width() < 4) continue;
        const QRect recorte = caja.adjusted(-caja.width() * kMargenAncho, -caja.height() * kMargenAlto,
                                            caja.width() * kMargenAncho, caja.height() * kMargenAlto)
                                  .toAlignedRect()
                                  .intersected(gris.rect());
        if (recorte.isEmpty()) continue;
        const double factor = std::clamp(kAltoSegundaMirada / caja.height(), 0.5, 4.0);
        const QImage trozo = solo_caracteres(
            gris.copy(recorte).scaled(int(recorte.width() * factor), int(recorte.height() * factor),
                                      Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            caja.height() * factor);
        QString visto;
        for (const Palabra& p : reconocedor.palabras(trozo, Corte::Linea)) visto += limpio(p.texto);
        const qsizetype n = placa.texto.size();
        std::optional<Lectura> mejor;
        bool la_misma = false;
        for (qsizetype i = 0; i + n <= visto.size(); ++i) {
            const std::optional<Lectura> otra = como_matricula(visto.mid(i, n), opciones.formasMatricula);
            if (!otra) continue;
            if (otra->texto == placa.texto) la_misma = true;
            if (!mejor || otra->correcciones < mejor->correcciones) mejor = otra;
        }
        if (!mejor || la_misma) continue;
        QString seguro = placa.seguro.isEmpty() ? placa.texto : placa.seguro;
        for (qsizetype i = 0; i < n; ++i)
            if (mejor->texto[i] != placa.texto[i]) seguro[i] = QLatin1Char('?');
        placa.dudosa = true;
        placa.seguro = seguro;
    }
    return lecturas;
}

}  // namespace zarpel::vision
