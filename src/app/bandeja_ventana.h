#pragma once
// The outbox while the window is open: the trips that could not leave go out by
// themselves, one at a time, when the relay answers again (a try 30 s after a
// failure, backing off to 5 minutes, and a cheap look at the relay every 30 s in
// between, so that they go within a minute of its return). The status bar says how
// long customs has been away and how many trips wait; the trips accepted meanwhile
// are listed for their vouchers. Nothing runs while the operator's own work is under
// way (a dialog open, the busy pointer on).
#include "bandeja_envios.h"

#include <QDateTime>
#include <QObject>
#include <QStringList>

class Puesto;
class QLabel;
class QStatusBar;
class QTimer;

class BandejaVentana : public QObject {
    Q_OBJECT
public:
    // Adds its line to `barra` (a label named "lblBandejaDna") and starts its clock.
    BandejaVentana(Puesto& puesto, QStatusBar* barra, QObject* parent = nullptr);

    // Counts the waiting trips again now (after a registration).
    void reviso();
    // One turn of the clock, as the timer runs it; tests call it with their own time.
    void turno(const QDateTime& ahora);
    QString texto() const;

signals:
    // Trips customs accepted from the outbox: their vouchers can be printed.
    void aceptados(const QList<int>& movimientos);

private:
    bool ocupado() const;
    void envio(const QDateTime& ahora);

    Puesto& puesto_;
    QLabel* etiqueta_ = nullptr;
    QTimer* reloj_ = nullptr;
    ReintentoEnvio reintento_;
    int enEspera_ = 0;
    QDateTime sinConexionDesde_;  // invalid while the relay answers
    QDateTime proximoEnvio_;
    QDateTime proximoSondeo_;
    QDateTime proximaCuenta_;
    QStringList listosParaImprimir_;
};
