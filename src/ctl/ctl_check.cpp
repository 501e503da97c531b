#include "ctl_check.h"

#include "actualizaciones.h"
#include "db_conn.h"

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

}  // namespace

int ctl_check(const QStringList&) {
    Opened gate = openAlias("zarpel");
    Opened depo = openAlias("ze1920");
    Opened ws = openAlias("WS");
    print(gate, {});
    QString updateText;
    if (depo.ok) {
        try {
            TImpQuery q(depo.conn.get(), true);
            q.SQL() = {"SELECT ult_act_zarpel", "FROM CONFIG01"};
            q.Open();
            updateText = "actualizacion=" + QString::number(q.Eof() ? 0 : q.Fields(0).AsInteger());
        } catch (const std::exception& e) {
            updateText = QString("actualizacion=? (") + e.what() + ")";
        }
    }
    print(depo, updateText);
    print(ws, {});
    return gate.ok && depo.ok && ws.ok ? 0 : 1;
}
