#pragma once
// Where the text of a strokes image stands, before anything is read: blots of a
// character's size and shape joined into lines (side by side, of one height) and into
// columns (one character a line down a corner post). Each line is cut out along the
// slope of its characters' tops and feet, which sets straight a line the camera saw from
// the side (its characters grow towards the near end) or turned; a column's characters
// are laid side by side. The recognition then reads each strip as one line.
#include <QImage>
#include <QPolygonF>
#include <QRect>
#include <QTransform>
#include <vector>

namespace zarpel::vision {

struct LineaTexto {
    std::vector<QRect> caracteres;  // left to right, or top to bottom on a column
    int alto = 0;                   // the characters' median height
    bool columna = false;
    QRect caja() const;
};

// The lines and columns of a strokes image (black on white), the largest characters first.
std::vector<LineaTexto> lineas_de_texto(const QImage& trazos);

// One line made a level strip of the grey picture (its text dark), or a column's
// characters laid side by side from the strokes, for the recognition; and how the strip's
// pixels go back to the picture.
struct Tira {
    QImage imagen;  // grey, 8-bit
    QTransform a_la_fuente;
    // The rows of the strip the line's characters stand in: the recognition's own boxes
    // reach into the margins and over a neighbour, and a word is given this band.
    int tope = 0, pie = 0;
    // A line's characters laid apart: where each of them (in the line's order) stands in
    // the strip; a word goes back as the characters it covers. Empty otherwise.
    std::vector<QRect> en_la_tira;
};

Tira tira_de(const QImage& trazos, const QImage& gris, const LineaTexto& linea);
// The same line made of other pixels, for second readings that confirm the first: a
// line from the grey picture at a smaller size or from its strokes; a column's
// characters smaller or larger; or a line's characters cut from its strokes and set a
// little apart (two narrow letters close together, "II", read as one, "H").
enum class OtraTira { Menor, Trazos, Apartada };
Tira otra_tira_de(const QImage& trazos, const QImage& gris, const LineaTexto& linea, OtraTira cual);

}  // namespace zarpel::vision
