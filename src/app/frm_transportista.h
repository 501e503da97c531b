#pragma once
// A carrier (transport company): name, address and telephone.
#include "dialogo_edicion.h"
#include "pt_transportistas.h"

class TfrmTransportista : public zarpel::DialogoEdicion<Transportista, class Ui_TfrmTransportista> {
    Q_OBJECT
public:
    explicit TfrmTransportista(Puesto& puesto, QWidget* parent = nullptr);
    void cClick();
};
