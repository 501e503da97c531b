#pragma once
// Where each DUA movement's trip stands with customs, one row of "envios_dna" per
// movement: waiting to go (it never left), claimed and sent (with no answer yet,
// perhaps never), answered with the answer kept until it is applied, accepted,
// refused, or its customs number recorded by hand. The row is what lets a trip
// that never left go again freely, and keeps one that may be at customs from going
// again unasked.
#include "fecha.h"
#include "imp_query.h"

#include <QList>
#include <QString>
#include <optional>

namespace envio_dna {
inline const QString kEnEspera = QStringLiteral("ESP");    // not sent: the outbox sends it
inline const QString kEnviado = QStringLiteral("ENV");     // claimed before the upload; no answer read yet
inline const QString kRespondido = QStringLiteral("RES");  // answer kept, not applied yet
inline const QString kAceptado = QStringLiteral("ACE");
inline const QString kRechazado = QStringLiteral("RCH");   // answered without acceptance: free to go again
inline const QString kAMano = QStringLiteral("MAN");       // customs number recorded by the operator
}  // namespace envio_dna

struct EnvioDna {
    int idMovimiento = 0;
    QString estado;          // one of envio_dna::k...
    QString causa;           // why the last attempt got no answer, in plain words; empty otherwise
    int intentos = 0;        // uploads tried (those that never left included)
    TDateTime intento = 0;   // when the last one began
    QString respuesta;       // the relay's answer as it came, kept before it is applied
    int numeroDna = 0;       // customs' movement number, from the answer or recorded by hand
    QString registradoPor;   // who recorded it by hand ("usuario@puesto")
    TDateTime registrado = 0;
};

class EnviosDna {
public:
    explicit EnviosDna(DBConn* db);

    // The movement's row; none for a movement whose trip was never tried.
    [[nodiscard]] std::optional<EnvioDna> cargo(int idMovimiento);
    // Writes the whole row, inserting it when the movement has none.
    void salvo(const EnvioDna& e);
    // Claims the trip for an upload starting `cuando`: the row goes to "ENV" (one more
    // attempt) only while it is in one of `desde` ("" standing for no row at all).
    // False when another workstation changed it first.
    [[nodiscard]] bool reclamo(int idMovimiento, const QStringList& desde, TDateTime cuando);
    // Moves the row from `de` to `a` with `causa`; false when it was not in `de`.
    [[nodiscard]] bool paso(int idMovimiento, const QString& de, const QString& a, const QString& causa);
    // Rows in `estados` (all when empty), oldest movement first.
    [[nodiscard]] QList<EnvioDna> listo(const QStringList& estados = {});

private:
    EnvioDna leo_fila() const;
    QString fecha(TDateTime t) const;

    TImpQuery cons;
    DBConn* db_;
};
