#include "turno_actualizacion.h"

#include "espera.h"

#include <QFile>

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace {

constexpr auto kTurnoEspera = std::chrono::milliseconds(100);

bool verdadero(const std::optional<QString>& v) {
    const QString t = v.value_or(QString()).trimmed().toLower();
    return t == "1" || t == "t" || t == "true";
}

// The file SQLite opened as the main database; empty for one in memory.
QString archivo_principal(zarpel::odbc::Connection& c) {
    const zarpel::odbc::ResultSet rs = c.query("PRAGMA database_list");
    for (const auto& fila : rs.rows)
        if (fila.size() >= 3 && fila[1].value_or(QString()) == "main") return fila[2].value_or(QString());
    return {};
}

// Repeats `intento` through the wait runner until it answers true; false when the
// operator stopped the wait.
bool espero_turno(const std::function<bool()>& intento) {
    if (intento()) return true;
    bool dejado = false;
    const zarpel::Espera espera{TurnoActualizacion::kEspera, 0, true, {}};
    zarpel::reintento(espera, [&](const zarpel::Cancelado& cancelado) {
        if (cancelado) {
            dejado = true;
            return true;
        }
        if (intento()) return true;
        std::this_thread::sleep_for(kTurnoEspera);
        return false;
    });
    return !dejado;
}

}  // namespace

const QString TurnoActualizacion::kEspera =
    QStringLiteral("Esperando a otro puesto que esta actualizando la base zarpel");

TurnoActualizacion::TurnoActualizacion(DBConn& depo) : db_(depo) {
    zarpel::odbc::Connection* c = depo.tipo == BdWebData ? nullptr : depo.odbc();
    if (c && c->isPostgres()) {
        tengo_ = esperoCerrojo(*c);
    } else if (c && depo.TipoMotor == "SQLITE") {
        const QString archivo = archivo_principal(*c);
        tengo_ = archivo.isEmpty() || esperoArchivo(archivo);
    } else {
        tengo_ = true;  // an engine without either kind of lock runs as it always did
    }
}

bool TurnoActualizacion::esperoCerrojo(zarpel::odbc::Connection& c) {
    const QString pido = "select pg_try_advisory_lock(" + QString::number(kCerrojo) + ")";
    cerrojo_ = espero_turno([&] {
        const zarpel::odbc::ResultSet rs = c.query(pido);
        return !rs.rows.empty() && !rs.rows[0].empty() && verdadero(rs.rows[0][0]);
    });
    return cerrojo_;
}

// A lock needs the file only open for reading: another account's file serves as well.
// A folder the workstation cannot create the file in cannot hold the database's own
// files either: the steps then fail as they always did, without a turn.
bool TurnoActualizacion::esperoArchivo(const QString& archivo) {
    const QByteArray ruta = QFile::encodeName(archivo + "-actualizacion");
    archivo_ = ::open(ruta.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (archivo_ < 0) archivo_ = ::open(ruta.constData(), O_RDONLY | O_CLOEXEC);
    if (archivo_ < 0) return true;
    const bool tengo = espero_turno([&] {
        if (::flock(archivo_, LOCK_EX | LOCK_NB) == 0) return true;
        if (errno == EWOULDBLOCK || errno == EINTR) return false;
        return true;  // a file system without locks: no turn to wait for
    });
    if (!tengo) {
        ::close(archivo_);
        archivo_ = -1;
    }
    return tengo;
}

TurnoActualizacion::~TurnoActualizacion() {
    if (archivo_ >= 0) ::close(archivo_);  // closing lets the lock go
    if (!cerrojo_) return;
    try {
        (void)db_.odbc()->query("select pg_advisory_unlock(" + QString::number(kCerrojo) + ")");
    } catch (const std::exception&) {
        // the session's end lets the lock go
    }
}
