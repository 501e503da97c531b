/*
 * Replays the audit trail against the live tables and collects each disagreement as a text, going
 * on after the first. One read of the trail serves two passes: the first walks the rows checking
 * numbers, hashes and links, the second folds them into the last known state of each record and
 * queries the database for it. Both passes rely on the rows coming in ascending number. The second
 * runs even when the first found a broken chain, so its findings can rest on a row already
 * reported.
 */
#include "verificacion_auditoria.h"

#include "auditoria.h"
#include "auditoria_ajustes.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <map>
#include <optional>

using zarpel::odbc::Connection;
using zarpel::odbc::ResultSet;

namespace {

// Takes a copy because replace() edits in place; A'1 becomes 'A''1'.
QString citado(QString s) { return '\'' + s.replace('\'', "''") + '\''; }

// The quotes tell a stored text NULL from a missing value.
QString mostrado(const std::optional<QString>& v) { return v ? "'" + *v + "'" : QStringLiteral("NULL"); }

// After a gap the count resumes from the row found, so one gap gives one numbering finding: with
// rows 1, 2 and 5, row 5 meets 3 expected and reports 3 to 4 missing.
void verifico_cadena(const std::vector<FilaAuditoria>& filas, QStringList& hallazgos) {
    long long esperado = 1;
    const FilaAuditoria* previa = nullptr;
    for (const FilaAuditoria& f : filas) {
        if (f.numero > esperado) {
            hallazgos << (f.numero == esperado + 1
                              ? QString("Auditoria: falta la fila %1").arg(esperado)
                              : QString("Auditoria: faltan las filas %1 a %2").arg(esperado).arg(f.numero - 1));
        }
        if (f.hash != f.hash_calculado())
            hallazgos << QString("Auditoria: la fila %1 fue modificada (su hash no corresponde a su contenido)").arg(f.numero);
        // Compared with the hash the previous row stores, not a recalculated one, so a row whose
        // content alone changed is reported once and the row after it is not blamed.
        if (previa && f.anterior != previa->hash)
            hallazgos << QString("Auditoria: la fila %1 no sigue a la fila %2").arg(f.numero).arg(previa->numero);
        if (!previa && f.numero == 1 && !f.anterior.isEmpty())
            hallazgos << QStringLiteral("Auditoria: la fila 1 sigue a una fila que no esta");
        esperado = f.numero + 1;
        previa = &f;
    }
}

// What the trail says a record was left holding: each column's last after-value.
struct Estado {
    std::map<QString, std::optional<QString>> columnas;
    long long fila = 0;  // the last audit row of the record
    bool borrado = false;
};

// Later rows overwrite only the columns they name: if row 4 leaves a column at 10 and row 9 at 12,
// the state holds 12 and row 9, while columns row 9 omits keep their earlier value.
std::map<std::pair<QString, QString>, Estado> estados(const std::vector<FilaAuditoria>& filas) {
    std::map<std::pair<QString, QString>, Estado> out;
    for (const FilaAuditoria& f : filas) {
        const QJsonObject cambios = QJsonDocument::fromJson(f.cambios.toUtf8()).object();
        // An action that changed nothing stored; a setting, kept in each workstation's file.
        if (cambios.isEmpty() || f.tabla == kTablaAjustes) continue;
        Estado& e = out[{f.tabla, f.registro}];
        bool todoNulo = true;
        for (auto it = cambios.begin(); it != cambios.end(); ++it) {
            const QJsonValue despues = it.value().toArray().at(1);
            e.columnas[it.key()] = despues.isNull() ? std::nullopt : std::optional<QString>(despues.toString());
            todoNulo = todoNulo && despues.isNull();
        }
        // Decided anew by each row, so a record deleted and then inserted again counts as present.
        e.borrado = todoNulo;
        e.fila = f.numero;
    }
    return out;
}

// The table name is spliced in as it comes, so the caller must have checked it. An empty record
// key reads the table without a condition, and only the first row returned is compared.
void verifico_registro(Connection& c, const QString& tabla, const QString& registro, const Estado& e,
                       QStringList& hallazgos) {
    const QString nombre = registro.isEmpty() ? tabla : tabla + " " + registro;
    const ResultSet rs = c.query("select * from " + tabla +
                                 (registro.isEmpty() ? QString() : " where " + columna_clave(tabla) + " = " + citado(registro)));
    if (rs.rows.empty()) {
        if (!e.borrado) hallazgos << QString("%1 ya no existe y la auditoria lo tiene (fila %2)").arg(nombre).arg(e.fila);
        return;
    }
    if (e.borrado) {
        hallazgos << QString("%1 existe y la auditoria lo tiene borrado (fila %2)").arg(nombre).arg(e.fila);
        return;
    }
    for (size_t i = 0; i < rs.columns.size(); ++i) {
        // Column names are lowered before the lookup, so the trail's keys must be in lower case to
        // match. A column the trail never recorded is skipped, as there is nothing to compare it
        // with.
        const auto it = e.columnas.find(rs.columns[i].name.toLower());
        if (it == e.columnas.end() || mismo_valor(it->second, rs.rows[0][i])) continue;
        hallazgos << QString("%1: %2 es %3 y la auditoria dice %4 (fila %5)")
                         .arg(nombre, it->first, mostrado(rs.rows[0][i]), mostrado(it->second))
                         .arg(e.fila);
    }
}

}  // namespace

QStringList verifico_auditoria(Connection& conexion) {
    const std::vector<FilaAuditoria> filas = leo_auditoria(conexion);
    QStringList hallazgos;
    verifico_cadena(filas, hallazgos);
    // The table's name is read back from the trail, which someone may have written to: it
    // goes into a statement only when it is a plain name.
    static const QRegularExpression nombreDeTabla(QStringLiteral("^[a-z_][a-z0-9_]*$"));
    for (const auto& [clave, estado] : estados(filas)) {
        if (!nombreDeTabla.match(clave.first).hasMatch()) {
            hallazgos << QString("Auditoria: la fila %1 nombra una tabla que no puede ser (%2)").arg(estado.fila).arg(clave.first);
            continue;
        }
        verifico_registro(conexion, clave.first, clave.second, estado, hallazgos);
    }
    return hallazgos;
}
