#include "registro_numero_dna.h"

#include "auditoria.h"
#include "codigos.h"
#include "envios_dna.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "puesto.h"
#include "respuestas_guardadas.h"
#include "transaccion.h"

#include <QSysInfo>

QString quien_registra() {
    QString usuario = QString::fromLocal8Bit(qgetenv("USER")).trimmed();
    if (usuario.isEmpty()) usuario = QString::fromLocal8Bit(qgetenv("LOGNAME")).trimmed();
    return (usuario.isEmpty() ? QStringLiteral("?") : usuario) + "@" + QSysInfo::machineHostName();
}

namespace {

// Why the number cannot be recorded for the movement `m` as stored; empty when it can.
QString motivo_para_no_registrar(Puesto& puesto, const Movimiento& m, int numero) {
    const QString codigo = codigo_movimiento(m.id);
    if (const std::optional<DocumentoDua> d = puesto.documentos->cargo_por_id(m.IdDocumento); d && d->tipo != TIPO_DUA)
        return QStringLiteral("El movimiento %1 no es de un DUA: no tiene viaje en DNA").arg(codigo);
    if (const int tiene = puesto.movimientos->doy_ordinal_dna(m.id); tiene > 0 && tiene != numero)
        return QStringLiteral("El movimiento %1 ya tiene el numero DNA %2: no se cambia").arg(codigo).arg(tiene);
    return {};
}

// The trip's row says who recorded the number and when; the movement enters with it.
// Both in one unit, then any answer kept for the trip is no longer needed.
void guardo_numero(Puesto& puesto, int idMovimiento, int numero, const QString& quien) {
    EnviosDna envios(&puesto.baseZarpel());
    {
        Transaccion unidad(puesto.baseZarpel());
        AccionAuditada accion(puesto.baseZarpel(), QStringLiteral("numero DNA registrado"));
        EnvioDna e = envios.cargo(idMovimiento).value_or(EnvioDna{});
        e.idMovimiento = idMovimiento;
        e.estado = envio_dna::kAMano;
        e.numeroDna = numero;
        e.causa.clear();
        e.registradoPor = quien;
        e.registrado = zarpel::now_tdatetime();
        envios.salvo(e);
        // Only a pending movement enters; one the gate took further keeps its state.
        (void)puesto.movimientos->paso_de_estado(idMovimiento, kPendiente, kIngresado);
        puesto.movimientos->seteo_ordinal_dna(numero, idMovimiento);
        unidad.confirmo();
    }
    RespuestasGuardadas(envios).aplicada(idMovimiento);
}

}  // namespace

ResultadoNumeroDna registro_numero_dna(Puesto& puesto, int idMovimiento, int numero, const QString& quien) {
    ResultadoNumeroDna r;
    if (numero <= 0) {
        r.mensaje = QStringLiteral("El numero DNA debe ser un entero mayor que 0");
        return r;
    }
    const std::optional<Movimiento> m = puesto.movimientos->cargo_id(idMovimiento);
    if (!m) {
        r.mensaje = "No existe el movimiento " + codigo_movimiento(idMovimiento);
        return r;
    }
    r.estado = m->estado;
    r.mensaje = motivo_para_no_registrar(puesto, *m, numero);
    if (!r.mensaje.isEmpty()) return r;
    guardo_numero(puesto, idMovimiento, numero, quien);
    if (const std::optional<Movimiento> ahora = puesto.movimientos->cargo_id(idMovimiento)) r.estado = ahora->estado;
    r.registrado = true;
    r.mensaje = QStringLiteral("Numero DNA %1 registrado para el movimiento %2 por %3: estado %4, sin volver a enviar el viaje")
                    .arg(numero)
                    .arg(codigo_movimiento(idMovimiento), quien, r.estado);
    return r;
}
