#include "digito_contenedor.h"

namespace zarpel {
namespace {

QString sin_guiones(const QString& numero) {
    QString s = numero.trimmed().toUpper();
    s.remove(QLatin1Char('-'));
    return s;
}

bool forma_valida(const QString& s) {
    if (s.size() < 10) return false;
    for (int i = 0; i < 4; ++i)
        if (s[i] < QLatin1Char('A') || s[i] > QLatin1Char('Z')) return false;
    for (int i = 4; i < 10; ++i)
        if (!s[i].isDigit()) return false;
    return true;
}

// A is 10 and the letters count up from there, leaving out 11, 22 and 33 (the
// multiples of 11), so that no letter weighs the same as a shifted digit.
int valor_letra(QChar letra) {
    int valor = 10;
    for (QChar c = QLatin1Char('A'); c < letra; c = QChar(c.unicode() + 1)) {
        ++valor;
        if (valor % 11 == 0) ++valor;
    }
    return valor;
}

}  // namespace

int resto_control_contenedor(const QString& numero) {
    const QString s = sin_guiones(numero);
    if (!forma_valida(s)) return -1;
    int suma = 0;
    for (int i = 0; i < 10; ++i) {
        const int valor = i < 4 ? valor_letra(s[i]) : s[i].digitValue();
        suma += valor << i;  // weights 1, 2, 4 ... 512
    }
    return suma % 11;
}

int digito_control_contenedor(const QString& numero) {
    const int resto = resto_control_contenedor(numero);
    return resto < 0 ? -1 : resto % 10;  // a remainder of 10 is written 0
}

int digito_escrito_contenedor(const QString& numero) {
    const QString s = sin_guiones(numero);
    if (!forma_valida(s) || s.size() < 11 || !s[10].isDigit()) return -1;
    return s[10].digitValue();
}

}  // namespace zarpel
