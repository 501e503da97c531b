#include "tab_ingreso.h"

#include "busqueda_dua.h"
#include "camion_adentro.h"
#include "matricula.h"
#include "codigos.h"
#include "desplazable.h"
#include "iconos.h"
#include "modelo_contenedores.h"
#include "modelo_respuestas.h"
#include "modelo_salidas.h"
#include "movimientos_de_salidas.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "message_seam.h"
#include "registro_ingreso.h"
#include "texto.h"
#include "ui_tab_ingreso.h"
#include "voucher_movimiento.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_tipos_documentos.h"
#include "pt_transportistas.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QShortcut>
#include <QStandardPaths>
#include <QTimer>

using zarpel::doy_id;
using zarpel::selecciono_id;

namespace {

void anchos(QTreeView* lista, std::initializer_list<int> columnas) {
    int i = 0;
    for (int ancho : columnas) lista->header()->resizeSection(i++, ancho);
}

// Serves both as the starting width of the answer column and as the floor that muestro_respuestas
// restores after fitting it to its contents.
constexpr int kAnchoRespuesta = 250;

// Qt reports the main key as Key_Return and the keypad one as Key_Enter, so both have to be
// tested.
bool es_enter(const QKeyEvent* tecla) { return tecla->key() == Qt::Key_Return || tecla->key() == Qt::Key_Enter; }

// What the operator reads after a search that found nothing: the search's own text, and
// the deposit a DUA bound for another one is bound for.
QString mensaje_de_busqueda(const ResultadoDua& r) {
    return r.estado == ResultadoDua::OtroDeposito ? r.mensaje_con_deposito() : r.mensaje;
}

// Shared by the two outcomes where the trip was sent but the movement did not reach kIngresado: no
// answer read, and an answer that did not accept it.
const QString kRetransmision = QStringLiteral("se retransmite desde Movimientos, boton derecho, Retransmitir a DNA");

// The outcome of "Ingresar" in one line: the movement, its plates and where its trip stands.
QString linea_de_ingreso(const ResultadoIngreso& r, const QString& placas) {
    if (r.idMovimiento == 0)
        return QStringLiteral("Ingreso no registrado") + (r.mensaje.isEmpty() ? QString() : ": " + r.mensaje);
    const QString movimiento = QStringLiteral("Movimiento %1 (%2)").arg(codigo_movimiento(r.idMovimiento), placas);
    if (r.estado == kIngresado)
        return movimiento + QStringLiteral(" ING, viaje aceptado por DNA") + (r.aviso.isEmpty() ? QString() : ": " + r.aviso);
    if (!r.enviado) return movimiento + " queda " + r.estado + ": no se envio a DNA (" + r.mensaje + ")";
    if (!r.respuesta.leida) return movimiento + " queda " + r.estado + ": DNA no respondio; " + kRetransmision;
    return movimiento + " queda " + r.estado + ": DNA no acepto el viaje (ver Respuesta de DNA); " + kRetransmision;
}

}  // namespace

TabIngreso::TabIngreso(Puesto& puesto, QWidget* parent)
    : QWidget(parent), puesto_(puesto), ui(std::make_unique<Ui::TabIngreso>()) {
    auto* contenido = new QWidget;
    ui->setupUi(contenido);
    zarpel::desplazable(this, contenido);
    anchoDosColumnas_ = contenido->minimumSizeHint().width();
    setObjectName(QStringLiteral("tabIngreso"));
    salidas_ = new ModeloSalidas(this);
    contenedores_ = new ModeloContenedores(this);
    respuestas_ = new ModeloRespuestas(true, this);
    ui->lista->setModel(salidas_);
    ui->listaCont->setModel(contenedores_);
    ui->respuestas->setModel(respuestas_);
    // The gate's movement beside the DUA's state, in sight without scrolling on a small screen.
    ui->lista->header()->moveSection(ModeloSalidas::kColMovimiento, kColCamionSalida);
    // A DUA has a few exits: each column as wide as its caption or its widest cell, and the
    // last one, the date and time, takes what is left, so that all of them fit at 1024x768.
    ui->lista->header()->setSectionResizeMode(QHeaderView::ResizeToContents);
    ui->lista->header()->setStretchLastSection(true);
    // The last column of each list takes what is left: no sideways scrolling for nothing.
    anchos(ui->respuestas, {kAnchoRespuesta});
    anchos(ui->listaCont, {250});
    // The whole number and year stay in sight when the form is squeezed (a large scale factor).
    const int digitos = ui->txtNumero->fontMetrics().horizontalAdvance(QStringLiteral("0000000")) + 12;
    ui->txtNumero->setMinimumWidth(digitos);
    ui->txtAno->setMinimumWidth(digitos);
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setIcon(zarpel::icono_boton(b->objectName().contains("Mod") ? zarpel::kBotonModificar : zarpel::kBotonAgregar));
    conecto();
    conecto_botones();
    conecto_camara();
    conecto_teclas();
    ui->txtNumero->installEventFilter(this);
    ui->lista->installEventFilter(this);
}

// Defined here and not in the header because unique_ptr needs the complete Ui::TabIngreso to
// delete it, and the header only declares that class.
TabIngreso::~TabIngreso() = default;

// Constness stops at the reference: const methods such as salida_seleccionada still get a Puesto
// they can change.
Puesto& TabIngreso::puesto() const { return puesto_; }

void TabIngreso::conecto() {
    enlazo(ui->cboTipoDoc, &QComboBox::activated, this, &TabIngreso::cboTipoDocChange, "Cambio de tipo de documento");
    connect(ui->btnBuscar, &QPushButton::clicked, this, &TabIngreso::btnBuscarClick);
    enlazo(ui->chkSalidos, &QCheckBox::clicked, this, &TabIngreso::chkSalidosClick, "Mostrar solo salidos");
    enlazo(ui->lista, &QAbstractItemView::clicked, this, &TabIngreso::listaClick, "Seleccion de movimiento");
    enlazo(ui->cboCliente, &QComboBox::activated, this, &TabIngreso::cboClienteChange, "Seleccion de cliente");
    enlazo(ui->cboEmpresas, &QComboBox::activated, this, &TabIngreso::cboEmpresasChange, "Seleccion de empresa");
    for (QComboBox* c : {ui->cboCamiones, ui->cboSemi})
        enlazo(c, &QComboBox::activated, this, &TabIngreso::cboCamionesChange, "Seleccion de camion");
    connect(ui->OKBtn, &QPushButton::clicked, this, &TabIngreso::OKBtnClick);
}

void TabIngreso::conecto_teclas() {
    // From any field of the tab, as the button's tooltip says.
    for (const QKeySequence& tecla : {QKeySequence(Qt::Key_F12), QKeySequence(Qt::CTRL | Qt::Key_Return),
                                      QKeySequence(Qt::CTRL | Qt::Key_Enter)}) {
        auto* atajo = new QShortcut(tecla, this, nullptr, nullptr, Qt::WidgetWithChildrenShortcut);
        connect(atajo, &QShortcut::activated, this, [this] {
            if (ui->OKBtn->isEnabled()) ui->OKBtn->click();
        });
    }
    ui->OKBtn->setToolTip(QStringLiteral("Ingresar el camion (F12 o Ctrl+Enter)"));
}

// Where the two columns do not fit side by side (a small screen, a large scale factor)
// the right one goes under the left: the tab then scrolls one way only.
void TabIngreso::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    ui->columnas->setDirection(event->size().width() < anchoDosColumnas_ ? QBoxLayout::TopToBottom
                                                                         : QBoxLayout::LeftToRight);
}

// Keys arrive here only when the focused widget has not consumed them; all but Enter go on to the
// base class.
void TabIngreso::keyPressEvent(QKeyEvent* event) {
    if (!es_enter(event)) return QWidget::keyPressEvent(event);
    // Enter presses the button that has the focus; in the document's fields it
    // presses "Buscar", the default button. Elsewhere a search would drop the exit picked.
    QWidget* foco = focusWidget();
    if (auto* boton = qobject_cast<QAbstractButton*>(foco)) {
        // The return below applies to a disabled button too, so Enter on a button can't fall
        // through to the search.
        if (boton->isEnabled()) boton->click();
        return;
    }
    if (foco && ui->groDocumento->isAncestorOf(foco) && ui->btnBuscar->isEnabled()) ui->btnBuscar->click();
}

bool TabIngreso::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == ui->txtNumero && evento->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, ui->txtNumero, &QLineEdit::selectAll);
    } else if (objeto == ui->lista && evento->type() == QEvent::KeyPress) {
        const auto* tecla = static_cast<QKeyEvent*>(evento);
        if (es_enter(tecla) || tecla->key() == Qt::Key_Space) {
            // The keyboard picks a planned exit as a click does.
            if (const QModelIndex fila = ui->lista->currentIndex(); fila.isValid())
                ui->lista->selectionModel()->select(fila, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            protejo(this, "Seleccion de movimiento", [this] { listaClick(); });
            return true;
        }
    }
    return QWidget::eventFilter(objeto, evento);
}

void TabIngreso::enfoco_numero() {
    ui->txtNumero->setFocus();
    ui->txtNumero->selectAll();
}

// Carriers, drivers, entry types and identity-document types are loaded here, and the other
// handlers mostly just move the selection in them. Vehicles and clients depend on the document, so
// they are filled later.
void TabIngreso::cargo_ingreso() {
    Puesto& p = puesto();
    zarpel::ComboPickList choferes(ui->cboChoferes), empresas(ui->cboEmpresas), tipos(ui->cboTipoDoc),
        documentos(ui->cboDocumentos);
    p.choferes->cargo_combo(choferes);
    p.transportistas->cargo_combo(empresas);
    ui->txtAno->setText(QDate::currentDate().toString("yyyy"));
    p.docIngreso->cargo_combo(tipos);
    selecciono_por_id(TIPO_DUA, tipos);
    p.tiposDeDocumentos->cargo_combo(documentos);
}

// Read from the combo on each call rather than stored, so it follows the type shown at that
// moment.
bool TabIngreso::es_dua() const { return doy_id(ui->cboTipoDoc) == TIPO_DUA; }

void TabIngreso::cboTipoDocChange() {
    const bool esDua = es_dua();
    ui->btnNuevoContenedor->setEnabled(!esDua);
    ui->btnModificarContenedor->setEnabled(!esDua);
    ui->cboCliente->setCurrentIndex(-1);
    ui->txtDireccion->clear();
    ui->txtDocumento->clear();
    ui->cboDocumentos->setCurrentIndex(-1);
    ui->groCliente->setEnabled(!esDua);
    ui->btnBuscar->setEnabled(esDua);
    ui->txtNumero->setReadOnly(!esDua);
    // The containers listed belong to the document of the type left.
    contenedores_->vacio();
    if (esDua) {
        ui->txtNumero->clear();
    } else {
        ui->txtViaje->clear();
        ui->txtNumero->setText(QString::number(puesto().documentos->doy_ultimo_numero_interno()));
        // The client of a document the gate numbers is chosen here, among all of them.
        zarpel::ComboPickList clientes(ui->cboCliente);
        puesto().clientes->cargo_combo(clientes, 0);
    }
}

bool TabIngreso::confirmo_salida_del_puerto(const TMovimientoDua& prevista) {
    if (prevista.estado == kSalidaDua) return true;
    const DocumentoDua& doc = documento_;
    const QString pregunta = QStringLiteral("La salida %1 del DUA %2 no salio del puerto segun el DUA (estado %3). "
                                            "¿Ingresar igual?")
                                 .arg(prevista.ordinal)
                                 .arg(doc.numero_y_ano(), prevista.estado.isEmpty() ? QStringLiteral("vacio") : prevista.estado);
    if (zarpel::pregunto(pregunta)) return true;
    emit estadoIngreso(QStringLiteral("Ingreso no registrado: la salida %1 no salio del puerto").arg(prevista.ordinal));
    ui->lista->setFocus();
    return false;
}

bool TabIngreso::confirmo_camion_adentro(const QString& matricula, int idDocumento, int ordinal) {
    const std::optional<CamionAdentro> adentro = camion_adentro(puesto().baseZarpel(), matricula, idDocumento, ordinal);
    if (!adentro) return true;
    if (zarpel::pregunto(pregunta_camion_adentro(matricula, *adentro))) return true;
    emit estadoIngreso(QStringLiteral("Ingreso no registrado: el camion %1 ya esta adentro (movimiento %2)")
                           .arg(zarpel::normalizo_matricula(matricula), codigo_movimiento(adentro->idMovimiento)));
    ui->cboCamiones->setFocus();
    return false;
}

void TabIngreso::respuestas_retransmitidas(int idMovimiento, const zarpel::RespuestaDna& respuesta) {
    if (idMovimiento == 0 || idMovimiento != idRespuestas_) return;
    muestro_respuestas(respuesta);
}

void TabIngreso::vacio_respuestas() {
    idRespuestas_ = 0;
    respuestas_->vacio();
    ui->respuestas->repaint();
    // The empty list shows before the long work starts.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TabIngreso::btnBuscarClick() {
    ui->btnBuscar->setEnabled(false);
    protejo(this, "Busqueda del DUA", [this] { busco(); });
    ui->btnBuscar->setEnabled(doy_id(ui->cboTipoDoc) == TIPO_DUA);
}

void TabIngreso::vacio_documento() {
    // The vehicles were chosen for an exit of that document: no exit is picked now.
    ui->cboEmpresas->setCurrentIndex(-1);
    zarpel::ComboPickList(ui->cboCamiones).clear();
    zarpel::ComboPickList(ui->cboSemi).clear();
    ui->cboChoferes->setCurrentIndex(-1);
    ui->txtViaje->clear();
    zarpel::ComboPickList(ui->cboCliente).clear();
    ui->txtDireccion->clear();
    ui->txtDocumento->clear();
    ui->cboDocumentos->setCurrentIndex(-1);
    salidas_->vacio();
    contenedores_->vacio();
    documento_ = {};
    olvido_camara();
}

void TabIngreso::busco() {
    // The same DUA searched again keeps the exit picked, so the keys reach every exit as before.
    const int documentoAntes = documento_.id;
    const TMovimientoDua* elegida = salida_seleccionada();
    const int ordinalElegido = elegida ? elegida->ordinal : 0;
    vacio_respuestas();
    vacio_documento();
    Puesto& p = puesto();
    ResultadoDua r;
    {
        const zarpel::BusyCursor ocupado;
        r = busco_dua(p, ui->txtNumero->text(), static_cast<int>(zarpel::leading_decimal(ui->txtAno->text())));
    }
    if (!r.encontrado()) {
        muestro_error(mensaje_de_busqueda(r));
        enfoco_numero();
        return;
    }
    documento_ = r.documento;
    const DocumentoDua& doc = documento_;
    ui->txtViaje->setText(doc.viaje);
    zarpel::ComboPickList clientes(ui->cboCliente);
    p.clientes->cargo_combo(clientes, doc.cliente);
    selecciono_por_id(doc.cliente, clientes);
    cboClienteChange();
    chkSalidosClick();
    if (documento_.id == documentoAntes && ordinalElegido > 0) vuelvo_a_elegir(ordinalElegido);
    // A DUA scanned next replaces this one whole; Tab goes on to the exits.
    enfoco_numero();
}

void TabIngreso::vuelvo_a_elegir(int ordinal) {
    const int fila = salidas_->fila_de_ordinal(ordinal);
    if (fila < 0) return;
    const QModelIndex indice = salidas_->index(fila, 0);
    ui->lista->selectionModel()->setCurrentIndex(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    listaClick();
}

void TabIngreso::chkSalidosClick() {
    salidas_->lleno(documento_.MovimientosDua.listo(ui->chkSalidos->isChecked()),
                    movimientos_de_salidas(puesto().baseZarpel(), documento_.id));
}

void TabIngreso::muestro_movimientos_de_salidas() {
    if (documento_.id > 0) salidas_->muestro_movimientos(movimientos_de_salidas(puesto().baseZarpel(), documento_.id));
}

// Back from another tab, where a step or a retransmission may have moved a truck on.
void TabIngreso::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    protejo(this, "Estado de las salidas", [this] { muestro_movimientos_de_salidas(); });
}

const TMovimientoDua* TabIngreso::salida_seleccionada() const {
    const QModelIndex fila = ui->lista->currentIndex();
    if (!fila.isValid() || !ui->lista->selectionModel()->isRowSelected(fila.row(), {})) return nullptr;
    const TMovimientoDua* listada = salidas_->salida(fila.row());
    return listada ? documento_.MovimientosDua.Get_Ordinal_salida(listada->ordinal) : nullptr;
}

void TabIngreso::listaClick() {
    const TMovimientoDua* prevista = salida_seleccionada();
    if (!prevista) return;
    const Camiones& camiones = *puesto().camiones;
    // The DUA writes plates as its sender typed them; the gate keeps them one way.
    const QString placa = zarpel::normalizo_matricula(prevista->matriculaCamion);
    const std::optional<Camion> camion =
        !placa.isEmpty() && camiones.existeMatricula(placa) ? camiones.cargo_por_matricula(placa) : std::nullopt;
    if (camion) {
        selecciono_id(ui->cboEmpresas, camion->empresa);
        cboEmpresasChange();
        selecciono_id(ui->cboCamiones, camion->id);
        // The driver who usually drives it, for the operator to check.
        selecciono_id(ui->cboChoferes, camion->chofer);
    } else {
        ui->cboEmpresas->setCurrentIndex(-1);
        cboEmpresasChange();
        // A plate the gate has never seen: shown bare, without a record id.
        zarpel::ComboPickList camionesLista(ui->cboCamiones);
        if (!placa.isEmpty()) camionesLista.addItem(placa, 0);
        camionesLista.setCurrentIndex(camionesLista.count() - 1);
    }
    olvido_camara();
    contenedores_->lleno(puesto().contenedores->cargo_lista_de_ordinal_de_salida(documento_.id, prevista->ordinal));
    ui->observaciones->clear();
}

void TabIngreso::cboEmpresasChange() {
    const int empresa = doy_id(ui->cboEmpresas);
    const Camiones& camiones = *puesto().camiones;
    if (!es_dua()) {
        // No planned exit names the vehicles: the carrier's own are offered.
        zarpel::ComboPickList camionesLista(ui->cboCamiones), semis(ui->cboSemi);
        camiones.cargo_combo_segun_empresa(camionesLista, empresa, kClaseCamion, {});
        camiones.cargo_combo_segun_empresa(semis, empresa, kClaseSemi, {});
        ui->cboChoferes->setCurrentIndex(-1);
        return;
    }
    const TMovimientoDua* prevista = salida_seleccionada();
    if (!prevista) return;
    cargo_vehiculos_de_salida(*prevista, empresa);
    ui->cboChoferes->setCurrentIndex(-1);
}

void TabIngreso::cargo_vehiculos_de_salida(const TMovimientoDua& prevista, int empresa) {
    const Camiones& camiones = *puesto().camiones;
    zarpel::ComboPickList camionesLista(ui->cboCamiones);
    const QString placa = zarpel::normalizo_matricula(prevista.matriculaCamion);
    if (placa.isEmpty()) {
        camionesLista.clear();
    } else {
        camiones.cargo_combo_segun_empresa(camionesLista, empresa, kClaseCamion, placa);
        selecciono_por_texto(placa, camionesLista);
    }
    // The exit pulls a semi-trailer or a trailer, or nothing: whatever an earlier
    // exit selected must not travel with this one.
    const QString semi = zarpel::normalizo_matricula(prevista.matriculaSemi.isEmpty() ? prevista.matriculaZorra
                                                                                     : prevista.matriculaSemi);
    zarpel::ComboPickList semis(ui->cboSemi);
    if (semi.isEmpty()) {
        semis.clear();
        return;
    }
    camiones.cargo_combo_segun_empresa(semis, empresa, kClaseSemi, semi);
    selecciono_por_texto(semi, semis);
}

void TabIngreso::cboClienteChange() {
    // A client that is not stored (none selected) shows empty fields.
    const Cliente cliente = puesto().clientes->cargo_por_id(doy_id(ui->cboCliente)).value_or(Cliente{});
    ui->txtDireccion->setText(cliente.direccion);
    ui->txtDocumento->setText(cliente.documento);
    selecciono_id(ui->cboDocumentos, cliente.tipoDoc);
}

void TabIngreso::cboCamionesChange() {
    // A bare plate has no record: no driver of an earlier truck may stay selected.
    if (const auto camion = puesto().camiones->cargo_por_id(doy_id(ui->cboCamiones)))
        selecciono_id(ui->cboChoferes, camion->chofer);
    else ui->cboChoferes->setCurrentIndex(-1);
}

void TabIngreso::OKBtnClick() {
    // The trip goes out behind the progress dialog, which holds off every click; the button stays off too.
    ui->OKBtn->setEnabled(false);
    protejo(this, "Ingreso del movimiento", [this] { ingreso(); });
    ui->OKBtn->setEnabled(true);
}

DatosIngreso TabIngreso::datos_de_ingreso(int ordinal) const {
    DatosIngreso d;
    d.ordinal = ordinal;
    d.matricula = zarpel::normalizo_matricula(ui->cboCamiones->currentText());
    d.empresa = doy_id(ui->cboEmpresas);
    d.semi = doy_id(ui->cboSemi);
    d.chofer = doy_id(ui->cboChoferes);
    d.contenedores = contenedores_->marcados();
    d.observaciones = ui->observaciones->text();
    return d;
}

void TabIngreso::ingreso() {
    vacio_respuestas();
    if (!es_dua()) return ingreso_interno();
    const TMovimientoDua* prevista = salida_seleccionada();
    if (!prevista) return;
    Puesto& p = puesto();
    if (doy_id(ui->cboTipoDoc) == TIPO_DUA && ui->txtViaje->text().trimmed().isEmpty()) {
        muestro_error("Falta obtener el viaje");
        ui->btnBuscar->setFocus();
        return;
    }
    if (ui->cboCamiones->currentIndex() < 0) {
        muestro_error("Falta seleccionar Camion");
        ui->cboCamiones->setFocus();
        return;
    }
    DatosIngreso datos = datos_de_ingreso(prevista->ordinal);
    if (!confirmo_camion_de_camara(*prevista, datos)) return;
    if (!confirmo_salida_del_puerto(*prevista)) return;
    if (!confirmo_camion_adentro(datos.matricula, documento_.id, prevista->ordinal)) return;
    ResultadoIngreso r = registro_ingreso(p, documento_, datos);
    // The pending movement of this exit went to customs before and got no answer.
    if (r.por_confirmar()) {
        if (!zarpel::pregunto(r.pregunta)) return;
        datos.confirmoReenvio = true;
        r = registro_ingreso(p, documento_, datos);
    }
    guardo_foto_de_camara(r.idMovimiento);
    // A trip that could not leave is no failure of the gate: the status line and the
    // answer row say it, and the outbox sends it.
    if (!r.mensaje.isEmpty() && !r.enEspera) muestro_error(r.mensaje);
    for (const QString& aviso : r.avisos) muestro_error(aviso);
    if (!r.respuesta.filas.isEmpty()) {
        muestro_respuestas(r.respuesta);
        idRespuestas_ = r.idMovimiento;
    }
    emit estadoIngreso(linea_de_ingreso(r, placas()));
    muestro_movimientos_de_salidas();
    if (r.estado == kIngresado) imprimo_voucher(r.idMovimiento);
    enfoco_numero();
}

// A semi-trailer counts only with a record id above 0, the same id datos_de_ingreso passes on.
// Truck "A1" with semi "B2" gives "A1 / B2", and without one just "A1".
QString TabIngreso::placas() const {
    const QString semi = doy_id(ui->cboSemi) > 0 ? ui->cboSemi->currentText() : QString();
    return semi.isEmpty() ? ui->cboCamiones->currentText() : ui->cboCamiones->currentText() + " / " + semi;
}

void TabIngreso::ingreso_interno() {
    if (ui->cboCamiones->currentIndex() < 0) {
        muestro_error("Falta seleccionar Camion");
        ui->cboCamiones->setFocus();
        return;
    }
    Puesto& p = puesto();
    const DocumentoInterno documento{doy_id(ui->cboTipoDoc), ui->txtNumero->text().trimmed(),
                                     static_cast<int>(zarpel::leading_decimal(ui->txtAno->text())),
                                     doy_id(ui->cboCliente)};
    DatosIngreso datos = datos_de_ingreso(1);
    // No exit plans a truck here: the camera's plate only keeps its truck's carrier.
    confirmo_camion_de_camara(TMovimientoDua{}, datos);
    if (!confirmo_camion_adentro(datos.matricula, 0, 1)) return;
    const ResultadoIngreso r = registro_ingreso_interno(p, documento, datos);
    guardo_foto_de_camara(r.idMovimiento);
    if (!r.mensaje.isEmpty()) muestro_error(r.mensaje);
    if (r.idMovimiento == 0) {
        emit estadoIngreso(linea_de_ingreso(r, placas()));
        if (documento.cliente <= 0) ui->cboCliente->setFocus();
        return;
    }
    emit estadoIngreso(QStringLiteral("Movimiento %1 (%2) ING, documento interno: sin viaje a DNA")
                           .arg(codigo_movimiento(r.idMovimiento), placas()));
    imprimo_voucher(r.idMovimiento);
    // The next truck goes under a document of its own.
    contenedores_->vacio();
    ui->txtNumero->setText(QString::number(p.documentos->doy_ultimo_numero_interno()));
    enfoco_numero();
}

void TabIngreso::muestro_respuestas(const zarpel::RespuestaDna& respuesta) {
    // An answer longer than its column is read whole in its tooltip.
    respuestas_->lleno(respuesta.filas);
    // The answer column widens for an answer that does not fit it, never narrows.
    ui->respuestas->resizeColumnToContents(0);
    if (ui->respuestas->columnWidth(0) < kAnchoRespuesta) ui->respuestas->setColumnWidth(0, kAnchoRespuesta);
}

void TabIngreso::imprimo_voucher(int idMovimiento) {
    Puesto& p = puesto();
    const VoucherGenerado voucher = ::imprimo_voucher(p.baseZarpel(), p.configuracion().dir_voucher, idMovimiento);
    if (!voucher.aviso.isEmpty()) zarpel::avisar(voucher.aviso);
    voucher_.imprimir(this, voucher.archivo, pdf_de_voucher(idMovimiento));
}
