#pragma once
// Date-time values of the program: days since 30 December 1899, local time,
// with the time of day as the fraction. A value below 10 means "not set".
#include <QDateTime>
#include <QString>

using TDateTime = double;

namespace zarpel {

TDateTime to_tdatetime(const QDateTime& dt);
TDateTime to_tdatetime(const QDate& d);
QDateTime to_qdatetime(TDateTime v);
TDateTime now_tdatetime();
bool fecha_valida(TDateTime v);  // false for values below 10 (not set)

// The eight-character stored forms: yyyymmdd and hh:nn:ss. The zero value writes 18991230 / 00:00:00.
QString fecha_yyyymmdd(TDateTime v);
QString hora_hhnnss(TDateTime v);

// Parses "dd/MM/yyyy" (the short date form); 0 when it is not a real date.
TDateTime parse_short_date(const QString& text);
// Parses "hh:mm:ss" or "hh:mm" into a fraction of a day; -1 when it does not parse.
double parse_time_of_day(const QString& text);

}  // namespace zarpel

// The date of a yyyymmdd text; 0 when it is not a real date.
TDateTime fecha_de_aaaammdd(const QString& texto);
