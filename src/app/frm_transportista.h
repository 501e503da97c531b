#pragma once
// A carrier (transport company): name, address and telephone.
#include "dialogo_edicion.h"
#include "pt_transportistas.h"

namespace Ui {
class TfrmTransportista;
}
class Puesto;

class TfrmTransportista : public zarpel::DialogoEdicion<Transportista, Ui::TfrmTransportista> {
    Q_OBJECT
public:
    explicit TfrmTransportista(Puesto& puesto, QWidget* parent = nullptr);
    ~TfrmTransportista() override;

    // For a stored carrier, copies it into the fields.
    void cargo_form(const Transportista& transportista);
    void cClick();
};
