#pragma once
// Text helpers shared by the whole program.
#include <QString>

int bool_a_entero(bool b);
QString CompletarConCeros(const QString& s);
QString doy_campo(const QString& linea, int n, QChar separador, bool recortar);
QString limpio_texto(const QString& texto, int largo);
QString caracteres_a_entidades(const QString& texto);

namespace zarpel {
// Blanks and control characters off both ends (the trimming of the helpers below).
QString trim_blanks(const QString& texto);
// URL encoding of the remote data requests.
QString url_encode(const QString& texto);
// Escapes text for XML element content and attribute values.
QString xml_escape(const QString& texto);
// "<nombre>" + the value escaped + "</nombre>": one element of the messages the system writes.
QString xml_element(const QString& nombre, const QString& valor);
// Reads the leading number of a text the way the XML readers do; 0 when there is none.
qint64 leading_integer(const QString& texto);
// The number an operator typed: blanks, an optional sign and the decimal digits up
// to the first other character ("12a" is 12, "x5" is 0); never hexadecimal.
qint64 leading_decimal(const QString& texto);
double leading_real(const QString& texto);
}  // namespace zarpel
