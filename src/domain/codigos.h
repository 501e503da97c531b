#pragma once
// The codes the gate database, the customs documents and the screens share: a
// movement's state, the vehicle class of a truck type, the DUA's entry-document
// type, and the movement code the voucher and the operators use.
#include <QString>

// Movement states, in the order a movement goes through them.
inline const QString kPendiente = QStringLiteral("PEN");       // recorded at the gate; customs has not accepted its trip
inline const QString kIngresado = QStringLiteral("ING");       // customs accepted the trip
inline const QString kVerificando = QStringLiteral("VER");     // under the customs verification
inline const QString kAdministracion = QStringLiteral("ADM");  // the document's last truck waits for its invoice
inline const QString kParaSalir = QStringLiteral("SAL");       // free to leave
inline const QString kFinalizado = QStringLiteral("FIN");      // gone out through the gate

// The state the DUA service gives a planned movement whose truck has left the origin.
inline const QString kSalidaDua = QStringLiteral("SAL");

// Vehicle classes of the truck types ("tiposDeCamiones.tipo").
inline constexpr int kClaseCamion = 1;  // a truck or tractor
inline constexpr int kClaseSemi = 2;    // a semi-trailer or trailer

// The record id of the entry-document type "DUA".
inline constexpr int TIPO_DUA = 19;

// The movement code: the movement's id with six digits at least (000123).
QString codigo_movimiento(int idMovimiento);
