#include "validacion_entrada.h"

#include "codepage.h"
#include "datos_ingreso.h"
#include "matricula.h"

namespace zarpel {
namespace {

// Characters as the database counts them: a surrogate pair is one.
int caracteres(const QString& texto) {
    // `n` grows once per turn while `i` also steps over the low half of a pair: "AB" and an emoji
    // are four QChars but count as 3. A lone surrogate counts as one.
    int n = 0;
    for (qsizetype i = 0; i < texto.size(); ++i, ++n)
        if (texto.at(i).isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate()) ++i;
    return n;
}

// Where the first control character is, counted from 1 as the operator counts; 0 for none.
qsizetype primer_control(const QString& texto) {
    for (qsizetype i = 0; i < texto.size(); ++i)
        if (texto.at(i).category() == QChar::Other_Control) return i + 1;
    return 0;
}

QString motivo(const CampoTexto& campo) {
    if (const qsizetype posicion = primer_control(campo.valor))
        return QStringLiteral("%1: tiene un caracter de control en la posicion %2; no se guardo nada")
            .arg(campo.nombre)
            .arg(posicion);
    // The trip message, the voucher and the exchange copies go out in the gate's code page:
    // a character it has no place for would reach customs as another one.
    if (const qsizetype posicion = fuera_de_ansi(campo.valor))
        return QStringLiteral("%1: el caracter %2 de la posicion %3 no existe en el juego de caracteres del puesto "
                              "(windows-1252); no se guardo nada")
            .arg(campo.nombre)
            .arg(QChar::fromUcs4(static_cast<char32_t>(campo.valor.toUcs4().at(posicion - 1))).operator QStringView().toString())
            .arg(posicion);
    if (const int largo = caracteres(campo.valor); largo > campo.ancho)
        return QStringLiteral("%1: admite hasta %2 caracteres y tiene %3; no se guardo nada")
            .arg(campo.nombre)
            .arg(campo.ancho)
            .arg(largo);
    return {};
}

}  // namespace

QString texto_rehusado(const QList<CampoTexto>& campos) {
    for (const CampoTexto& campo : campos)
        if (QString m = motivo(campo); !m.isEmpty()) return m;
    return {};
}

QString texto_rehusado(const DatosIngreso& datos) {
    if (normalizo_matricula(datos.matricula).isEmpty())
        return QStringLiteral("Matricula: falta la matricula del camion; no se guardo nada");
    QList<CampoTexto> campos{{QStringLiteral("Matricula"), datos.matricula, ancho::kMatricula},
                             {QStringLiteral("Observaciones"), datos.observaciones, ancho::kObservacion}};
    for (const QString& numero : datos.contenedores)
        campos.append({QStringLiteral("Contenedor"), numero, ancho::kContenedor});
    return texto_rehusado(campos);
}

}  // namespace zarpel
