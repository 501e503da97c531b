#pragma once
// What the reader found in one image: container numbers and truck plates, each with
// how sure the recognition was and where it stands, for the operator to confirm.
#include <QRect>
#include <QString>
#include <QStringList>
#include <vector>

namespace zarpel::vision {

enum class ClaseLectura { Contenedor, Matricula };

struct Lectura {
    ClaseLectura clase = ClaseLectura::Contenedor;
    QString texto;        // as proposed: "MSCU1234565", "ABC1234"
    QString leido;        // the characters as recognised, with their spaces: "MSCU 12345G 5"
    // A container number whose check digit does not match is proposed doubtful, never
    // silently corrected. A plate carries no check: its form and a second look at it are
    // all there is to go by, and it is doubtful when they do not settle a character.
    bool dudosa = false;
    int digitoEsperado = -1;  // the check digit the number's first ten characters call for
    // A doubtful plate as far as it is sure: its characters, "?" where two looks at it
    // read otherwise or its form does not tell a letter from a digit ("ZVC6?49").
    QString seguro;
    int correcciones = 0;     // look-alike characters read in the wrong class and changed
    int confianza = 0;        // 0 to 100, the recognition's own
    QRect caja;               // in the image's pixels
};

// One word as the recognition saw it.
struct Palabra {
    QString texto;
    int confianza = 0;
    QRect caja;
};

// The plate forms of the country, most common first: "A" a letter, "9" a digit.
inline const QStringList kFormasMatriculaPorOmision{"AAA9999", "AAA9A99"};

struct OpcionesLectura {
    QStringList formasMatricula = kFormasMatriculaPorOmision;
};

}  // namespace zarpel::vision
