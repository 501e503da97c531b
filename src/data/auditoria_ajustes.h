#pragma once
// The settings live in each workstation's settings file, not in the database; a setting
// the program saves (the configuration dialog, `zarpelctl setting` and `zarpelctl ini`) is
// still an action the auditor must see. While a connection audits its writes (the gate
// database's, auditoria.h), each setting saved whose value changes leaves a row in its
// trail: action "ajuste modificado", table "ajustes", the setting's name as the record,
// {"valor": [before, after]} as the change, a secret masked. The save and its row stand
// or fall together: a row that cannot be written leaves the setting as it was.
#include <QString>

#include <memory>

class Auditoria;
class DBConn;

// The table the trail names for the settings (no table of the database holds them).
inline const QString kTablaAjustes = QStringLiteral("ajustes");

// A setting's value as the trail shows it: a secret (a password, a key: its name says
// so) as "********" when it is set; any other without the credentials it may carry (a
// camera's http://user:password@host/...?pwd=...), as the technician's log shows them.
[[nodiscard]] QString valor_auditado(const QString& nombre, const QString& valor);

// The settings saved from now on are recorded by `trail`, until it ends or another
// trail is made; the trail calls these itself.
void audito_ajustes_en(Auditoria* trail);
void dejo_de_auditar_ajustes_en(Auditoria* trail);

// A connection to the gate database that records the settings saved while it lives, for
// a program that saves settings without opening the workstation (zarpelctl). Null, with
// the reason in `fallo`, when the database does not open or keeps no trail yet (the
// program's first start makes it).
[[nodiscard]] std::unique_ptr<DBConn> abro_auditoria_de_ajustes(const QString& alias, QString& fallo);
