#include "ctl_check.h"

#include "actualizaciones.h"
#include "db_conn.h"
#include "registry.h"

#include <QFileInfo>

#include <cstdio>

namespace {

struct Opened {
    QString alias;
    bool ok;
    std::unique_ptr<DBConn> conn;
};

Opened openAlias(const QString& alias) {
    auto conn = std::make_unique<DBConn>();
    TDBParameters p;
    p.Alias = alias;
    const bool ok = conn->Connect(p, QString());
    return {alias, ok, std::move(conn)};
}

void print(const Opened& o, const QString& extra) {
    std::printf("%-8s %-9s motor=%-10s %s\n", qPrintable(o.alias), o.ok ? "abierta" : "FALLA",
                qPrintable(o.conn->TipoMotor.isEmpty() ? QString("(ninguno)") : o.conn->TipoMotor),
                qPrintable(o.ok ? extra : o.conn->LastError()));
}

// The schema-update number lives in CONFIG01.ult_act_zarpel, a column the first start of
// the workstation adds: a database that has never been opened by it lacks the column, which
// is not a fault. The columns are looked at before the number is read, so the technician
// reads what is pending instead of the driver's "no such column".
QString updateState(DBConn* depo) {
    TImpQuery q(depo, true);
    q.SQL() = {"SELECT *", "FROM CONFIG01", "where 1=0"};
    try {
        q.Open();
    } catch (const std::exception&) {
        return "actualizacion=? (la base no tiene la tabla CONFIG01: no es la base del deposito)";
    }
    const bool hasColumn = q.GetFieldNames().contains("ult_act_zarpel", Qt::CaseInsensitive);
    q.Close();
    const QString pending = QString(" de %1: las pendientes corren al iniciar zarpel").arg(Actualizaciones::kUltimoPaso);
    if (!hasColumn) return "actualizacion=ninguna" + pending;
    q.SQL() = {"SELECT ult_act_zarpel", "FROM CONFIG01"};
    q.Open();
    const int done = q.Eof() ? 0 : q.Fields(0).AsInteger();
    if (done >= Actualizaciones::kUltimoPaso) return "actualizacion=" + QString::number(done);
    return "actualizacion=" + QString::number(done) + pending;
}

// The settings file first: a broken one would make every address and name below a default.
bool printSettings() {
    const QString fault = zarpel::registry_file_fault();
    const QString path = zarpel::registry_file_path();
    if (!fault.isEmpty()) std::printf("%-8s %-9s %s\n", "ajustes", "FALLA", qPrintable(fault));
    else if (QFileInfo::exists(path)) std::printf("%-8s %-9s %s\n", "ajustes", "leidos", qPrintable(path));
    else std::printf("%-8s %-9s %s (puesto nuevo: se crea al guardar el primer valor)\n", "ajustes", "ninguno", qPrintable(path));
    return fault.isEmpty();
}

}  // namespace

int ctl_check(const QStringList&) {
    const bool settingsOk = printSettings();
    Opened gate = openAlias("zarpel");
    Opened depo = openAlias("ze1920");
    Opened ws = openAlias("WS");
    print(gate, {});
    QString updateText;
    if (depo.ok) {
        try {
            updateText = updateState(depo.conn.get());
        } catch (const std::exception& e) {
            updateText = QString("actualizacion=? (") + e.what() + ")";
        }
    }
    print(depo, updateText);
    print(ws, {});
    return settingsOk && gate.ok && depo.ok && ws.ok ? 0 : 1;
}
