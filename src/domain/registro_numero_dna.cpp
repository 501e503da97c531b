#include "registro_numero_dna.h"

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

ResultadoNumeroDna registro_numero_dna(Puesto& puesto, int idMovimiento, int numero, const QString& quien) {
    ResultadoNumeroDna r;
    const QString codigo = codigo_movimiento(idMovimiento);
    Movimientos& movimientos = *puesto.movimientos;
    if (numero <= 0) {
        r.mensaje = QStringLiteral("El numero DNA debe ser un entero mayor que 0");
        return r;
    }
    const std::optional<Movimiento> m = movimientos.cargo_id(idMovimiento);
    if (!m) {
        r.mensaje = "No existe el movimiento " + codigo;
        return r;
    }
    r.estado = m->estado;
    if (const std::optional<DocumentoDua> d = puesto.documentos->cargo_por_id(m->IdDocumento);
        d && d->tipo != TIPO_DUA) {
        r.mensaje = QStringLiteral("El movimiento %1 no es de un DUA: no tiene viaje en DNA").arg(codigo);
        return r;
    }
    if (const int tiene = movimientos.doy_ordinal_dna(idMovimiento); tiene > 0 && tiene != numero) {
        r.mensaje = QStringLiteral("El movimiento %1 ya tiene el numero DNA %2: no se cambia").arg(codigo).arg(tiene);
        return r;
    }
    EnviosDna envios(&puesto.baseZarpel());
    {
        Transaccion unidad(puesto.baseZarpel());
        EnvioDna e = envios.cargo(idMovimiento).value_or(EnvioDna{});
        e.idMovimiento = idMovimiento;
        e.estado = envio_dna::kAMano;
        e.numeroDna = numero;
        e.causa.clear();
        e.registradoPor = quien;
        e.registrado = zarpel::now_tdatetime();
        envios.salvo(e);
        // Only a pending movement enters; one the gate took further keeps its state.
        (void)movimientos.paso_de_estado(idMovimiento, kPendiente, kIngresado);
        movimientos.seteo_ordinal_dna(numero, idMovimiento);
        unidad.confirmo();
    }
    RespuestasGuardadas(envios).aplicada(idMovimiento);
    if (const std::optional<Movimiento> ahora = movimientos.cargo_id(idMovimiento)) r.estado = ahora->estado;
    r.registrado = true;
    r.mensaje = QStringLiteral("Numero DNA %1 registrado para el movimiento %2 por %3: estado %4, sin volver a enviar el viaje")
                    .arg(numero)
                    .arg(codigo, quien, r.estado);
    return r;
}
