#include "fecha.h"

#include <cmath>

namespace zarpel {
namespace {
const QDate kEpoch(1899, 12, 30);
}

TDateTime to_tdatetime(const QDate& d) {
    return d.isValid() ? static_cast<double>(kEpoch.daysTo(d)) : 0.0;
}

TDateTime to_tdatetime(const QDateTime& dt) {
    if (!dt.isValid()) return 0.0;
    const double secs = QTime(0, 0).msecsTo(dt.time()) / 1000.0;
    return to_tdatetime(dt.date()) + secs / 86400.0;
}

QDateTime to_qdatetime(TDateTime v) {
    const double days = std::floor(v);
    // Round to the millisecond so that 14:05:09 does not come back as 14:05:08.999.
    const qint64 ms = std::llround((v - days) * 86400000.0);
    QDate d = kEpoch.addDays(static_cast<qint64>(days));
    return QDateTime(d, QTime(0, 0)).addMSecs(ms);
}

TDateTime now_tdatetime() { return to_tdatetime(QDateTime::currentDateTime()); }

bool fecha_valida(TDateTime v) { return v >= 10.0; }

QString fecha_yyyymmdd(TDateTime v) { return to_qdatetime(v).date().toString("yyyyMMdd"); }

QString hora_hhnnss(TDateTime v) { return to_qdatetime(v).time().toString("hh:mm:ss"); }

TDateTime parse_short_date(const QString& text) {
    return to_tdatetime(QDate::fromString(text.trimmed(), "dd/MM/yyyy"));
}

double parse_time_of_day(const QString& text) {
    // One or two digits each, as the peers write a time of day ("9:15" is a quarter past nine).
    QTime t = QTime::fromString(text.trimmed(), "h:m:s");
    if (!t.isValid()) t = QTime::fromString(text.trimmed(), "h:m");
    if (!t.isValid()) return -1;
    return QTime(0, 0).msecsTo(t) / 86400000.0;
}

}  // namespace zarpel

TDateTime fecha_de_aaaammdd(const QString& texto) {
    const QString s = texto.mid(6, 2) + "/" + texto.mid(4, 2) + "/" + texto.left(4);
    return zarpel::parse_short_date(s);
}
