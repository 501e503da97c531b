// The entry tab's speed buttons: each opens a master-data dialog on the record
// selected (or a new one) and, when it closes with "Aceptar", refreshes the tab's
// lists so the record just saved is there and selected.
#include "tab_ingreso.h"

#include "modelo_contenedores.h"

#include "abro_edicion.h"
#include "frm_camiones.h"
#include "frm_choferes.h"
#include "frm_cliente.h"
#include "frm_contenedor.h"
#include "frm_transportista.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_tab_ingreso.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_contenedores.h"
#include "pt_transportistas.h"

using zarpel::doy_id;
using zarpel::selecciono_id;

namespace {

// Every active vehicle, trucks and semi-trailers alike, with `id` selected.
// Selected by key rather than by text, so the record just saved is the one selected.
void recargo_vehiculos(Puesto& p, QComboBox* lista, int id) {
    // Filling the list comes before selecting, as the id can only be found among entries already
    // loaded; the three helpers below keep the same order.
    zarpel::ComboPickList vehiculos(lista);
    p.camiones->cargo_combo(vehiculos);
    selecciono_id(lista, id);
}

void recargo_choferes(Puesto& p, QComboBox* lista, int id) {
    zarpel::ComboPickList choferes(lista);
    p.choferes->cargo_combo(choferes);
    selecciono_id(lista, id);
}

void recargo_empresas(Puesto& p, QComboBox* lista, int id) {
    zarpel::ComboPickList empresas(lista);
    p.transportistas->cargo_combo(empresas);
    selecciono_id(lista, id);
}

void recargo_clientes(Puesto& p, QComboBox* lista, int id) {
    zarpel::ComboPickList clientes(lista);
    p.clientes->cargo_combo(clientes, 0);
    selecciono_id(lista, id);
}

// The record selected in one of the tab's lists, to modify: none, with `falta` said,
// when nothing with a record is selected; none when it is no longer stored.
template <class Valor>
std::optional<Valor> seleccionado(QComboBox* lista, const zarpel::maestro::Almacen<Valor>& almacen,
                                  const QString& falta) {
    const int id = doy_id(lista);
    if (id > 0) return zarpel::cargo_seleccionado(almacen, id);
    muestro_error(falta);
    return std::nullopt;
}

}  // namespace

void TabIngreso::conecto_botones() {
    const std::pair<QToolButton*, void (TabIngreso::*)()> botones[] = {
        {ui->btnNuevaEmpresa, &TabIngreso::btnNuevaEmpresaClick},
        {ui->btnModEmpresa, &TabIngreso::btnModEmpresaClick},
        {ui->btnNuevoCamion, &TabIngreso::btnNuevoCamionClick},
        {ui->btnModCamion, &TabIngreso::btnModCamionClick},
        {ui->btnNuevoSemi, &TabIngreso::btnNuevoSemiClick},
        {ui->btnModSemi, &TabIngreso::btnModSemiClick},
        {ui->btnNuevoChofer, &TabIngreso::btnNuevoChoferClick},
        {ui->btnModChofer, &TabIngreso::btnModChoferClick},
        {ui->btnNuevoCliente, &TabIngreso::btnNuevoClienteClick},
        {ui->btnModificarCliente, &TabIngreso::btnModificarClienteClick},
        {ui->btnNuevoContenedor, &TabIngreso::btnNuevoContenedorClick},
    };
    // btnModificarContenedor has no action: a container typed by hand is only ever added.
    for (const auto& [boton, handler] : botones) enlazo(boton, &QToolButton::clicked, this, handler, boton->toolTip());
}

void TabIngreso::btnNuevaEmpresaClick() {
    Puesto& p = puesto();
    const auto empresa = abro_edicion<TfrmTransportista>(p, this, "Nuevo Transportista", Transportista{});
    if (!empresa) return;
    recargo_empresas(p, ui->cboEmpresas, empresa->id);
    // The trucks listed belonged to the carrier selected before.
    zarpel::ComboPickList(ui->cboCamiones).clear();
    ui->cboChoferes->setCurrentIndex(-1);
}

void TabIngreso::btnModEmpresaClick() {
    Puesto& p = puesto();
    // With an optional record a vanished carrier cannot leave the dialog on another one.
    const auto empresa = seleccionado(ui->cboEmpresas, *p.transportistas, "No se selecciono la empresa a modificara");
    if (empresa && abro_edicion<TfrmTransportista>(p, this, "Modificar Transportista", *empresa))
        recargo_empresas(p, ui->cboEmpresas, empresa->id);
}

void TabIngreso::btnNuevoCamionClick() {
    Puesto& p = puesto();
    const int empresa = doy_id(ui->cboEmpresas);
    const auto camion = abro_edicion<TfrmCamiones>(
        p, this, "Nuevo Camion", Camion{}, [](TfrmCamiones& d) { d.camion = true; },
        [empresa](TfrmCamiones& d) {
            // The truck belongs to the carrier the operator is working with.
            if (empresa <= 0) return;
            d.selecciono_empresa(empresa);
            d.bloqueo_empresa(true);
        });
    if (!camion) return;
    recargo_vehiculos(p, ui->cboCamiones, camion->id);
    recargo_choferes(p, ui->cboChoferes, camion->chofer);
    ui->cboCamiones->setFocus();
}

void TabIngreso::btnModCamionClick() {
    Puesto& p = puesto();
    // A bare plate from the DUA has no record to modify.
    const auto camion = seleccionado(ui->cboCamiones, *p.camiones, "No selecciono una matricula");
    if (camion && abro_edicion<TfrmCamiones>(
                      p, this, "Modificar Camion", *camion, [](TfrmCamiones& d) { d.camion = true; },
                      [](TfrmCamiones& d) { d.bloqueo_empresa(false); }))
        recargo_vehiculos(p, ui->cboCamiones, camion->id);
}

void TabIngreso::btnNuevoSemiClick() {
    Puesto& p = puesto();
    const int empresa = doy_id(ui->cboEmpresas);
    const auto semi = abro_edicion<TfrmCamiones>(
        p, this, "Nuevo Semi/Acoplado", Camion{}, [](TfrmCamiones& d) { d.camion = false; },
        [empresa](TfrmCamiones& d) {
            d.bloqueo_chofer();
            if (empresa <= 0) return;
            d.selecciono_empresa(empresa);
            d.bloqueo_empresa(true);
        });
    if (!semi) return;
    recargo_vehiculos(p, ui->cboSemi, semi->id);
    ui->cboSemi->setFocus();
}

void TabIngreso::btnModSemiClick() {
    Puesto& p = puesto();
    const auto semi = seleccionado(ui->cboSemi, *p.camiones, "Falta seleecionar la matricula");
    if (semi && abro_edicion<TfrmCamiones>(p, this, "Modificar Semi/Acoplado", *semi,
                                           [](TfrmCamiones& d) { d.camion = false; },
                                           [](TfrmCamiones& d) {
                                               d.bloqueo_empresa(true);
                                               d.bloqueo_matricula();
                                               d.bloqueo_chofer();
                                           }))
        recargo_vehiculos(p, ui->cboSemi, semi->id);
}

void TabIngreso::btnNuevoChoferClick() {
    Puesto& p = puesto();
    if (const auto chofer = abro_edicion<TfrmChoferes>(p, this, "Nuevo Chofer", Chofer{}))
        recargo_choferes(p, ui->cboChoferes, chofer->id);
}

void TabIngreso::btnModChoferClick() {
    Puesto& p = puesto();
    const auto chofer = seleccionado(ui->cboChoferes, *p.choferes, "Falta seleccionar el chofer");
    // Reloaded, not only reselected: a changed name shows at once.
    if (chofer && abro_edicion<TfrmChoferes>(p, this, "Modificar Chofer", *chofer))
        recargo_choferes(p, ui->cboChoferes, chofer->id);
}

void TabIngreso::btnNuevoClienteClick() {
    Puesto& p = puesto();
    const auto cliente = abro_edicion<TfrmCliente>(p, this, "Nuevo Cliente", Cliente{});
    if (!cliente) return;
    recargo_clientes(p, ui->cboCliente, cliente->id);
    cboClienteChange();
}

void TabIngreso::btnModificarClienteClick() {
    Puesto& p = puesto();
    const auto cliente = seleccionado(ui->cboCliente, *p.clientes, "Aun no selecciono la empresa a modificar");
    if (!cliente || !abro_edicion<TfrmCliente>(p, this, "Modificar Cliente", *cliente)) return;
    recargo_clientes(p, ui->cboCliente, cliente->id);
    cboClienteChange();
}

void TabIngreso::btnNuevoContenedorClick() {
    const std::optional<Contenedor> c = abro_edicion<TfrmContenedor>(puesto(), this, "Nuevo Contenedor", Contenedor{});
    if (!c) return;
    // Typed for this truck: it travels with it unless the operator unticks it.
    contenedores_->agrego({c->id, c->numero, c->pre1}, true);
}

void TabIngreso::recargo_maestros() {
    Puesto& p = puesto();
    // The selected id is read as an argument, before the helper refills the list and the selection
    // is lost; the drivers are handled the same way.
    recargo_empresas(p, ui->cboEmpresas, doy_id(ui->cboEmpresas));
    recargo_choferes(p, ui->cboChoferes, doy_id(ui->cboChoferes));
    // Taken before either branch refills the client list, and used again below to decide whether
    // there is a client panel to refresh.
    const int cliente = doy_id(ui->cboCliente);
    if (!es_dua()) {
        recargo_clientes(p, ui->cboCliente, cliente);
    } else if (cliente > 0) {
        // A DUA's client panel shows the document's client alone.
        zarpel::ComboPickList clientes(ui->cboCliente);
        p.clientes->cargo_combo(clientes, cliente);
        selecciono_id(ui->cboCliente, cliente);
    }
    // The client's address or document may be what changed, so the panel is read again even though
    // the selection is the same.
    if (cliente > 0) cboClienteChange();
    // Comes last because it reads the carrier selection, which the reload above has just restored.
    recargo_vehiculos_de_empresa();
}

void TabIngreso::recargo_vehiculos_de_empresa() {
    // Both ids are saved first, since refilling the lists below drops the selections they come
    // from.
    const int camion = doy_id(ui->cboCamiones), semi = doy_id(ui->cboSemi);
    // A bare plate is what the planned exit names: it stays as it is.
    if (camion == 0 && ui->cboCamiones->currentIndex() >= 0) return;
    Puesto& p = puesto();
    const int empresa = doy_id(ui->cboEmpresas);
    if (es_dua()) {
        const TMovimientoDua* prevista = salida_seleccionada();
        // Without a picked exit there is nothing to say which vehicles to list, so both lists stay
        // as they are.
        if (!prevista) return;
        cargo_vehiculos_de_salida(*prevista, empresa);
    } else {
        zarpel::ComboPickList camiones(ui->cboCamiones), semis(ui->cboSemi);
        p.camiones->cargo_combo_segun_empresa(camiones, empresa, kClaseCamion, {});
        p.camiones->cargo_combo_segun_empresa(semis, empresa, kClaseSemi, {});
    }
    // Runs after the refill and so overrides the plates the planned exit selected: a truck the
    // operator chose in place of the planned one is asked for again. With an id of 0 the refill's
    // own selection stands.
    if (camion > 0) selecciono_id(ui->cboCamiones, camion);
    if (semi > 0) selecciono_id(ui->cboSemi, semi);
}
