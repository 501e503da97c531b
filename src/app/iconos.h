#pragma once
// The window's image list: the icons of the customs answers, drawn so that they
// look the same on every desktop theme.
#include <QIcon>

namespace zarpel {

enum IndiceImagen { kImagenAceptado = 0, kImagenRechazado = 1 };

// 16 x 16: index 0 a green tick, index 1 a red prohibition sign.
QIcon imagen(int indice);

// The speed buttons beside the pick lists: add a record, or change the one selected.
enum Boton { kBotonAgregar, kBotonModificar };
QIcon icono_boton(Boton boton);

}  // namespace zarpel
