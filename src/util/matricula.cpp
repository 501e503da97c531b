/*
 * Rebuilds a plate character by character, holding each run of blanks back until another character
 * follows it.
 */
#include "matricula.h"

#include "texto.h"

namespace zarpel {

QString normalizo_matricula(const QString& matricula) {
    QString limpia;
    bool blanco = false;
    for (const QChar c : trim_blanks(matricula)) {
        if (c.isSpace()) {
            blanco = true;
            continue;
        }
        // In "sba \t12" both blanks only set the flag; the "1" then adds one space.
        if (blanco && !limpia.isEmpty()) limpia += QLatin1Char(' ');
        blanco = false;
        limpia += c;
    }
    return limpia.toUpper();
}

}  // namespace zarpel
