/*
 * Reads characters by the class their position demands, swapping a misread one for its look-alike.
 * por_posicion() walks the positions and asks como_clase() for each, which picks the table by
 * class. A null character means there is no look-alike and ends the reading.
 */
#include "caracteres_parecidos.h"

namespace zarpel::vision {
namespace {

// The fourth letter of a container number is its category: U, J or Z.
const QHash<QChar, QChar>& como_categoria() {
    static const QHash<QChar, QChar> tabla{{'V', 'U'}, {'O', 'U'}, {'0', 'U'}, {'2', 'Z'}};
    return tabla;
}

}  // namespace

const QHash<QChar, QChar>& como_letra() {
    static const QHash<QChar, QChar> tabla{{'0', 'O'}, {'1', 'I'}, {'2', 'Z'}, {'4', 'A'},
                                           {'5', 'S'}, {'6', 'G'}, {'8', 'B'}};
    return tabla;
}

const QHash<QChar, QChar>& como_digito() {
    static const QHash<QChar, QChar> tabla{{'O', '0'}, {'Q', '0'}, {'D', '0'}, {'I', '1'}, {'L', '1'}, {'T', '7'},
                                           {'Z', '2'}, {'S', '5'}, {'G', '6'}, {'B', '8'}, {'A', '4'}};
    return tabla;
}

QChar como_clase(QChar leido, QChar clase) {
    if (clase == QLatin1Char('C'))
        return leido == QLatin1Char('U') || leido == QLatin1Char('J') || leido == QLatin1Char('Z')
                   ? leido
                   : como_categoria().value(leido);
    // value() gives a null QChar for a character the table lacks, which por_posicion() relies on
    // to refuse.
    if (clase == QLatin1Char('A')) return es_letra(leido) ? leido : como_letra().value(leido);
    return es_digito(leido) ? leido : como_digito().value(leido);
}

std::optional<QString> por_posicion(const QString& caracteres, const QString& clases, int maximo, int& correcciones) {
    QString leido;
    correcciones = 0;
    // caracteres must be at least as long as clases; anything beyond is ignored. "MSCO1Z" with
    // "AAAC99" gives "MSCU12" and two corrections.
    for (qsizetype i = 0; i < clases.size(); ++i) {
        const QChar c = como_clase(caracteres[i], clases[i]);
        if (c.isNull()) return std::nullopt;
        if (c != caracteres[i]) ++correcciones;
        leido += c;
    }
    if (correcciones > maximo) return std::nullopt;
    return leido;
}

QString limpio(const QString& texto) {
    QString s;
    // Capitals come first because es_letra() knows only A to Z; accented letters are dropped.
    for (QChar c : texto.toUpper())
        if (es_letra(c) || es_digito(c)) s += c;
    return s;
}

}  // namespace zarpel::vision
