#pragma once
// The characters the recognition takes for each other, and each position's class: what a
// digit read where a letter stands is taken for, and the other way round. Container
// numbers and plates share them.
#include <QChar>
#include <QHash>
#include <QString>

#include <optional>

namespace zarpel::vision {

// One choice each: a check digit then confirms the whole number or marks it doubtful;
// more choices would let it pass a wrong number by chance.
const QHash<QChar, QChar>& como_letra();
const QHash<QChar, QChar>& como_digito();

inline bool es_letra(QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z'); }
inline bool es_digito(QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); }

// The character a position holds given what was read there: the character itself when
// it is of the position's class ("A" letter, "9" digit, "C" a container's category U, J
// or Z), else its look-alike of that class; a null character when there is none.
QChar como_clase(QChar leido, QChar clase);

// The characters as the positions' classes read them; nothing when some position
// cannot be read so or more than `maximo` positions had to change.
std::optional<QString> por_posicion(const QString& caracteres, const QString& clases, int maximo, int& correcciones);

// Letters and digits only, in capitals.
QString limpio(const QString& texto);

}  // namespace zarpel::vision
