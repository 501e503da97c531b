// "Ver foto de la camara" on a movement of the list: the still the camera took when
// the truck was registered, once its file is checked against the hash kept with it.
#include "tab_movimientos.h"

#include "codigos.h"
#include "dialogos.h"
#include "dlg_foto_movimiento.h"
#include "foto_movimiento.h"
#include "message_seam.h"
#include "puesto.h"

void TabMovimientos::VerFoto1Click() {
    const int id = movimiento_seleccionado();
    if (id != 0) muestro_foto(id);
}

void TabMovimientos::muestro_foto(int id) {
    const FotoLeida foto = leo_foto_movimiento(puesto_.baseZarpel(), id);
    if (!foto.error.isEmpty()) {
        muestro_error(foto.error);
        return;
    }
    DlgFotoMovimiento dialogo(codigo_movimiento(id), foto.imagen, foto.archivo, this);
    zarpel::modal::corro_dialogo(dialogo);
}
