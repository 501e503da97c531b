#pragma once
// The texts an operator types, at the window or to zarpelctl, are checked before
// anything of the action is stored or sent. A text longer than its column is kept
// whole by SQLite (and goes to customs so) but refused by PostgreSQL half-way through
// a save; a control character cannot go into the signed trip message at all.
#include <QList>
#include <QString>

struct DatosIngreso;

namespace zarpel {

// Characters each column holds, the same on every engine (sql/gate_schema.sql).
namespace ancho {
inline constexpr int kMatricula = 20;        // camiones.matricula
inline constexpr int kMarcaModelo = 60;      // camiones.marca, camiones.modelo
inline constexpr int kObservacion = 255;     // movimientos.observacion
inline constexpr int kContenedor = 20;       // contenedores.numero
inline constexpr int kPrecinto = 30;         // contenedores.pre1 ... pre4
inline constexpr int kNumeroDocumento = 30;  // documentos.numero, and a person's document number
inline constexpr int kFactura = 30;          // documentos.factura
inline constexpr int kNombre = 120;          // of clients, brokers, drivers and carriers
inline constexpr int kDireccion = 160;
inline constexpr int kTelefono = 40;
inline constexpr int kCodigoDespachante = 20;
inline constexpr int kDescripcion = 60;      // tiposDeCamiones.descripcion
inline constexpr int kRut = 12;              // configuracion.rut
inline constexpr int kCodigoDeposito = 10;   // configuracion.codDepo
}  // namespace ancho

// One typed text, with the name the operator knows its field by and its column's width.
struct CampoTexto {
    QString nombre;
    QString valor;
    int ancho = 0;
};

// Why the first of `campos` cannot be stored, naming its field; empty when all can.
// A text fits when it has at most `ancho` characters and no control character (a
// tab, a line break or any other below the space, DEL and the C1 controls).
QString texto_rehusado(const QList<CampoTexto>& campos);

// The same for what the operator typed or picked for a registration: the plate, the
// remarks and the numbers of the containers that travel.
QString texto_rehusado(const DatosIngreso& datos);

}  // namespace zarpel
