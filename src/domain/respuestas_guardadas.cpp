/*
 * Stores a movement's answer in its trip's row, or in a file when that throws, and offers it again
 * until the row's state changes and the file is removed.
 */
#include "respuestas_guardadas.h"

#include "envios_dna.h"
#include "folders.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

RespuestasGuardadas::RespuestasGuardadas(EnviosDna& envios, QString carpeta)
    : envios_(envios), carpeta_(carpeta.isEmpty() ? zarpel::program_dir() + "/respuestas_dna" : std::move(carpeta)) {}

QString RespuestasGuardadas::archivo(int idMovimiento) const {
    return carpeta_ + "/" + QString::number(idMovimiento) + ".xml";
}

bool RespuestasGuardadas::guardo(int idMovimiento, const QString& texto, QString& error) {
    try {
        // Starting from the stored row keeps its other fields, such as numeroDna.
        EnvioDna e = envios_.cargo(idMovimiento).value_or(EnvioDna{});
        e.idMovimiento = idMovimiento;
        e.estado = envio_dna::kRespondido;
        e.respuesta = texto;
        e.causa.clear();
        envios_.salvo(e);
        return true;
    } catch (const std::exception& ex) {
        error = QString::fromUtf8(ex.what());
    }
    // The database refused it: the file keeps it for this workstation's next try.
    QDir().mkpath(carpeta_);
    // QSaveFile replaces the target only at commit, so a failed write leaves no half answer for
    // pendiente to read.
    QSaveFile f(archivo(idMovimiento));
    if (f.open(QIODevice::WriteOnly) && f.write(texto.toUtf8()) >= 0 && f.commit()) return true;
    error += "; tampoco se pudo escribir " + f.fileName() + ": " + f.errorString();
    return false;
}

std::optional<QString> RespuestasGuardadas::pendiente(int idMovimiento) {
    if (const auto e = envios_.cargo(idMovimiento); e && e->estado == envio_dna::kRespondido) return e->respuesta;
    QFile f(archivo(idMovimiento));
    if (f.open(QIODevice::ReadOnly)) return QString::fromUtf8(f.readAll());
    return std::nullopt;
}

// Leaves the row alone: while it stays kRespondido, pendiente still returns it, so callers change
// the state first, as guardo_numero does with kAMano.
void RespuestasGuardadas::aplicada(int idMovimiento) { QFile::remove(archivo(idMovimiento)); }
