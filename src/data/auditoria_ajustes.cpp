/*
 * Routes each saved setting through the newest living audit trail, so that the change and its
 * audit row are kept together or not at all. Building an Auditoria adds it to a mutex-guarded list
 * and its destructor takes it out; the hook installed with the first one looks the list up at each
 * save. With no trail alive the setting is simply written. Names and values pass through a mask
 * before they reach a row.
 */
#include "auditoria_ajustes.h"

#include "ajuste_guardado.h"
#include "auditoria.h"
#include "bitacora.h"
#include "db_conn.h"
#include "transaccion.h"

#include <QJsonArray>
#include <QStringList>

#include <algorithm>
#include <mutex>
#include <vector>

namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

// The trails alive, the last made last: it records the settings.
std::vector<Auditoria*>& trails() {
    static std::vector<Auditoria*> t;
    return t;
}

Auditoria* trail_actual() {
    std::lock_guard guard(mutex());
    return trails().empty() ? nullptr : trails().back();
}

// Matches anywhere in the name, whatever its case: "db_password" is hidden, and so is "Monkey",
// through KEY.
bool es_secreto(const QString& nombre) {
    const QString n = nombre.toUpper();
    for (const char* palabra : {"PASS", "CLAVE", "PWD", "SECRET", "TOKEN", "KEY"}) {
        if (n.contains(QLatin1String(palabra))) return true;
    }
    return false;
}

QJsonValue como_json(const QString& nombre, const std::optional<QString>& valor) {
    return valor ? QJsonValue(valor_auditado(nombre, *valor)) : QJsonValue(QJsonValue::Null);
}

}  // namespace

// An empty value stays empty even under a secret name, so the trail still shows a secret being set
// or cleared.
QString valor_auditado(const QString& nombre, const QString& valor) {
    if (valor.isEmpty()) return valor;
    if (es_secreto(nombre)) return QStringLiteral("********");
    // As the technician's log writes it: an address without its user and password, the
    // value of a pwd=, clave=, token=... pair hidden.
    return zarpel::bitacora::sin_secretos(valor);
}

void audito_ajustes_en(Auditoria* trail) {
    static std::once_flag instalado;
    std::call_once(instalado, [] {
        zarpel::guardo_ajustes_con([](const zarpel::AjusteGuardado& a, const zarpel::EscrituraDeAjuste& w) {
            Auditoria* t = trail_actual();
            return t ? t->ajuste(a, w) : w.escribe();
        });
    });
    std::lock_guard guard(mutex());
    trails().push_back(trail);
}

void dejo_de_auditar_ajustes_en(Auditoria* trail) {
    std::lock_guard guard(mutex());
    auto& t = trails();
    // Trails may end in any order: with A and B listed, the end of B makes A record again.
    t.erase(std::remove(t.begin(), t.end(), trail), t.end());
}

zarpel::RegistryWrite Auditoria::ajuste(const zarpel::AjusteGuardado& a, const zarpel::EscrituraDeAjuste& w) {
    // Compares the raw values, so replacing one secret with another still leaves a row, masked on
    // both sides.
    if (a.antes == a.despues) return w.escribe();  // saved again as it was: nothing to tell
    const auto noSeGuardo = [&](const QString& porque) {
        return zarpel::RegistryWrite{"El ajuste " + a.nombre + " no se guardo: la auditoria de la base " + db_.Alias +
                                     " no se pudo escribir (" + porque + ")"};
    };
    if (!db_.odbc() || !db_.IsConnected()) return noSeGuardo(QStringLiteral("la base no esta abierta"));
    bool escrito = false;
    try {
        Transaccion unidad(db_);
        // With two rows already waiting in the caller's unit this is 2, and a failed write cuts
        // the list back to those two.
        const size_t desde = pendientes();
        anoto(QStringLiteral("ajuste modificado"), kTablaAjustes, a.nombre,
              QJsonObject{{QStringLiteral("valor"), QJsonArray{como_json(a.nombre, a.antes), como_json(a.nombre, a.despues)}}});
        const zarpel::RegistryWrite hecho = w.escribe();
        if (!hecho) {
            descarto_pendientes(desde);
            unidad.confirmo();  // nothing of it to store; a caller's unit goes on
            return hecho;
        }
        // Tells the handler whether there is a setting to undo: an error while opening the unit
        // comes before any write.
        escrito = true;
        unidad.confirmo();
        return hecho;
    } catch (const zarpel::odbc::OdbcError& e) {
        // The row did not join the trail: the setting goes back to what it held.
        if (escrito) w.deshace();
        return noSeGuardo(e.text());
    }
}

// Answers null with the reason in fallo; on success the caller holds the connection, which takes
// over the trail.
std::unique_ptr<DBConn> abro_auditoria_de_ajustes(const QString& alias, QString& fallo) {
    auto db = std::make_unique<DBConn>();
    TDBParameters p;
    p.Alias = alias;
    if (!db->Connect(p, QString())) {
        fallo = QStringLiteral("no se pudo abrir la base de datos \"%1\": %2").arg(alias, db->LastError());
        return nullptr;
    }
    QStringList tablas;
    db->GetTableNames(tablas);
    if (!tablas.contains(QStringLiteral("auditoria"), Qt::CaseInsensitive)) {
        fallo = QStringLiteral("la base de datos \"%1\" no tiene auditoria todavia (la crea el primer arranque del programa)").arg(alias);
        return nullptr;
    }
    db->audito(std::make_unique<Auditoria>(*db, Autor::de_este_proceso()));
    return db;
}
