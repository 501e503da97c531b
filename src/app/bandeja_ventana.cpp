/*
 * Sends the waiting trips from a one-second timer and tells the operator about them in the status
 * bar. Each turn recounts the outbox when a count is due, then either tries the sending or,
 * between tries, probes the relay. The counting and the sending share the number of waiting trips
 * and the next due times, where an invalid time means that nothing is set. The label's text is
 * built from that same state.
 */
#include "bandeja_ventana.h"

#include "codigos.h"
#include "envio_viaje.h"
#include "puesto.h"
#include "sondeo_relay.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QStatusBar>
#include <QTimer>

namespace {

constexpr int kSondeoMs = 30 * 1000;
constexpr int kCuentaMs = 30 * 1000;

QString cuenta_atras(qint64 ms) {
    // Rounds up, so that the count reaches 0:00 only when the try is due: 29001 ms gives 0:30 and
    // 90000 ms gives 1:30. A time already past gives 0:00.
    const qint64 s = std::max<qint64>(0, (ms + 999) / 1000);
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

}  // namespace

BandejaVentana::BandejaVentana(Puesto& puesto, QStatusBar* barra, QObject* parent)
    : QObject(parent), puesto_(puesto), etiqueta_(new QLabel(barra)), reloj_(new QTimer(this)) {
    etiqueta_->setObjectName(QStringLiteral("lblBandejaDna"));
    barra->addPermanentWidget(etiqueta_);
    reloj_->setInterval(1000);
    connect(reloj_, &QTimer::timeout, this, [this] { turno(QDateTime::currentDateTime()); });
    reloj_->start();
    reviso();
}

// The operator's own work holds the databases and the transport: the outbox waits.
bool BandejaVentana::ocupado() const {
    return QApplication::activeModalWidget() != nullptr || QGuiApplication::overrideCursor() != nullptr;
}

void BandejaVentana::reviso() {
    try {
        enEspera_ = static_cast<int>(BandejaEnvios(puesto_).en_espera().size());
    } catch (const std::exception&) {
        return;  // the database is away; the next turn counts again
    }
    const QDateTime ahora = QDateTime::currentDateTime();
    proximaCuenta_ = ahora.addMSecs(kCuentaMs);
    // The relay's return is looked for at once; a try of the trips themselves comes
    // after the first wait.
    if (enEspera_ > 0 && !proximoEnvio_.isValid()) proximoEnvio_ = ahora.addMSecs(reintento_.esperaMs());
    // Set only when unset: later counts must not move the hour the operator reads as the start of
    // the cut.
    if (enEspera_ > 0 && !sinConexionDesde_.isValid()) sinConexionDesde_ = ahora;
    if (enEspera_ == 0) {
        sinConexionDesde_ = {};
        proximoEnvio_ = {};
    }
    etiqueta_->setText(texto());
}

void BandejaVentana::envio(const QDateTime& ahora) {
    PasadaBandeja pasada;
    try {
        pasada = BandejaEnvios(puesto_).envio_pendientes();
    } catch (const std::exception&) {
        pasada.relayAusente = true;  // said by the next turns' count; the outbox tries again later
    }
    enEspera_ = pasada.quedan;
    for (int id : pasada.aceptadosIds) listosParaImprimir_ << codigo_movimiento(id);
    if (!pasada.aceptadosIds.isEmpty()) emit aceptados(pasada.aceptadosIds);
    if (pasada.relayAusente || pasada.sinRespuesta > 0) {
        if (!sinConexionDesde_.isValid()) sinConexionDesde_ = ahora;
        // The wait is read before fallo() counts this failure, which so bears only on the next
        // wait.
        proximoEnvio_ = ahora.addMSecs(reintento_.esperaMs());
        reintento_.fallo();
    } else {
        reintento_.salio();
        sinConexionDesde_ = {};
        // Trips left after a good pass are due at once, so the next free turn sends again without
        // waiting for a probe.
        proximoEnvio_ = enEspera_ > 0 ? ahora : QDateTime();
    }
    // A pass has just tried the relay itself, so the next probe waits its full 30 s.
    proximoSondeo_ = ahora.addMSecs(kSondeoMs);
}

void BandejaVentana::turno(const QDateTime& ahora) {
    // A skipped turn loses nothing: the due times stay, and whatever fell due meanwhile runs on
    // the first free turn.
    if (ocupado()) return;
    if (!proximaCuenta_.isValid() || ahora >= proximaCuenta_) reviso();
    if (enEspera_ > 0 && envio_diferido() && proximoEnvio_.isValid()) {
        if (ahora >= proximoEnvio_) {
            envio(ahora);
        } else if (!proximoSondeo_.isValid() || ahora >= proximoSondeo_) {
            // Set before the probe, so a relay that stays silent is asked again after 30 s and not
            // on every turn.
            proximoSondeo_ = ahora.addMSecs(kSondeoMs);
            if (zarpel::sondeo_relay().enviado()) envio(ahora);
        }
    }
    // Written on every free turn, even when nothing was sent, because the countdown in the text
    // moves each second.
    etiqueta_->setText(texto());
}

QString BandejaVentana::texto() const {
    QStringList partes;
    if (enEspera_ > 0) {
        const QString desde = sinConexionDesde_.isValid() ? sinConexionDesde_.toString("HH:mm") : QStringLiteral("--:--");
        QString linea = QStringLiteral("DNA sin conexion desde %1: %2 viajes en espera").arg(desde).arg(enEspera_);
        if (!envio_diferido()) linea += QStringLiteral(" (se reenvian desde Movimientos)");
        else if (proximoEnvio_.isValid())
            linea += " (proximo intento en " + cuenta_atras(QDateTime::currentDateTime().msecsTo(proximoEnvio_)) + ")";
        partes << linea;
    }
    if (!listosParaImprimir_.isEmpty())
        partes << "Aceptados por DNA, voucher por imprimir: " + listosParaImprimir_.join(", ");
    return partes.join(" | ");
}
