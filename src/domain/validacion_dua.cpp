/*
 * Cleans the container numbers of a DUA and checks its texts against the width of the columns that
 * will hold them. valores flattens the header, containers and planned exits into one list of named
 * texts with their limits, and dua_rehusado walks it and answers with the first that fails. The
 * check does no trimming of its own, so limpio_dua has to run first for blanks around a container
 * number to be forgiven.
 */
#include "validacion_dua.h"

#include "respuesta_dua.h"
#include "validacion_entrada.h"

#include <QList>

namespace {

// Characters each column holds (sql/gate_schema.sql), beside those of validacion_entrada.
constexpr int kViaje = 30;         // documentos.numeroDeViaje
constexpr int kVerificador = 60;   // documentos.verificador
constexpr int kTextoLargo = 255;   // documentos.marcas, documentos.descripcion
constexpr int kEstadoSalida = 10;  // movimientosDua.estado
constexpr int kTipoSalida = 2;     // movimientosDua.tipo

bool sobra(QChar c) { return c.isSpace() || c.category() == QChar::Other_Control || c.unicode() < 0x20; }

// Narrows from both ends and leaves the middle alone: " ABCU1234567\t" has 13 characters, inicio
// stops at 1 and fin at 12, and 11 are kept. A text of blanks alone ends with both marks equal and
// gives an empty one.
QString sin_bordes(const QString& texto) {
    qsizetype inicio = 0, fin = texto.size();
    while (inicio < fin && sobra(texto.at(inicio))) ++inicio;
    while (fin > inicio && sobra(texto.at(fin - 1))) --fin;
    return texto.mid(inicio, fin - inicio);
}

// Counts code points, not UTF-16 units: a character that takes a surrogate pair counts as one.
int caracteres(const QString& texto) { return static_cast<int>(texto.toUcs4().size()); }

bool tiene_control(const QString& texto) {
    for (const QChar c : texto)
        if (c.category() == QChar::Other_Control) return true;
    return false;
}

struct Valor {
    QString campo;
    QString texto;
    int ancho;
    bool sinControles = false;  // a code the gate matches: no control character inside
};

// The order here decides which field is named when several fail. The campo texts go into the
// operator's message, so containers carry their number and exits their ordinal to tell them apart.
QList<Valor> valores(const DatosDua& d) {
    using namespace zarpel::ancho;
    QList<Valor> v{{"Viaje", d.viaje, kViaje},
                   {"Verificador", d.verificador, kVerificador},
                   {"Marcas", d.marcas, kTextoLargo},
                   {"Mercaderia", d.descripcion, kTextoLargo},
                   {"Despachante", d.despachante.nombre, kNombre},
                   {"Codigo del despachante", d.despachante.codDespa, kCodigoDespachante},
                   {"Documento del despachante", d.despachante.numDoc, kNumeroDocumento},
                   {"Importador", d.importador.nombre, kNombre},
                   {"Direccion del importador", d.importador.direccion, kDireccion},
                   {"Documento del importador", d.importador.documento, kNumeroDocumento}};
    for (const TContenedor& c : d.contenedores) {
        v.append({"Contenedor " + c.Numero, c.Numero, kContenedor, true});
        v.append({"Precinto del contenedor " + c.Numero, c.Precinto1, kPrecinto});
        v.append({"Precinto del contenedor " + c.Numero, c.Precinto2, kPrecinto});
    }
    for (const TMovimientoDua& m : d.movimientos) {
        const QString salida = " de la salida " + QString::number(m.ordinal);
        v.append({"Camion" + salida, m.matriculaCamion, kMatricula, true});
        v.append({"Zorra" + salida, m.matriculaZorra, kMatricula, true});
        v.append({"Semi" + salida, m.matriculaSemi, kMatricula, true});
        v.append({"Estado" + salida, m.estado, kEstadoSalida});
        v.append({"Tipo" + salida, m.tipo, kTipoSalida});
    }
    return v;
}

}  // namespace

// Only the container numbers change; seals, plates and the other texts are checked as they came.
void limpio_dua(DatosDua& datos) {
    for (TContenedor& c : datos.contenedores) c.Numero = sin_bordes(c.Numero);
}

QString dua_rehusado(const DatosDua& datos, const QString& dua, int ano) {
    const QString nombre = "DUA " + dua + "/" + QString::number(ano) + ", ";
    for (const Valor& v : valores(datos)) {
        // Tested before the width, so a code that fails both ways is reported for its control
        // character.
        if (v.sinControles && tiene_control(v.texto))
            return nombre + v.campo + QStringLiteral(": tiene un caracter de control; el DUA no se guardo");
        // A text exactly as wide as its column passes: with a limit of 20, 20 characters fit and
        // 21 are refused. arg() applies to the literal alone, so a "%1" inside v.campo is not
        // taken as a placeholder.
        if (const int largo = caracteres(v.texto); largo > v.ancho)
            return nombre + v.campo +
                   QStringLiteral(": admite hasta %1 caracteres y trae %2; el DUA no se guardo").arg(v.ancho).arg(largo);
    }
    return {};
}
