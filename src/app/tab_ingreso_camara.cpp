// The entry tab's gate camera: "Leer camara" (F5) proposes the truck's plate and ticks
// the picked exit's containers that the camera read, each matched against what the exit
// plans; with no exit picked, the waiting exit the reading fits is picked. The operator
// confirms with "Ingresar" as always, and nothing is stored before; then the still is
// kept with the movement. A proposal never changes master data and always names a
// difference from the plan. Without a camera configured the tab shows nothing of it.
#include "tab_ingreso.h"

#include "codigos.h"
#include "expectativa.h"
#include "foto_movimiento.h"
#include "message_seam.h"
#include "modelo_contenedores.h"
#include "modelo_salidas.h"
#include "panel_camara.h"
#include "propuesta_camara.h"
#include "puesto.h"
#include "qt_listas.h"
#include "registro_ingreso.h"
#include "salidas_esperadas.h"
#include "texto.h"
#include "ui_tab_ingreso.h"
#include "pt_camiones.h"
#include "pt_transportistas.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>
#include <algorithm>
#include <map>
#include <set>

using zarpel::vision::Cotejo;
using zarpel::vision::Encaje;
using zarpel::vision::Lectura;

namespace {

QString que_es(const Lectura& l) {
    return l.clase == zarpel::vision::ClaseLectura::Matricula ? QStringLiteral("Camion") : QStringLiteral("Contenedor");
}

QString salida_de(const SalidaEsperada& s) {
    return QStringLiteral("salida %1 del DUA %2").arg(s.ordinal).arg(s.documento);
}

// The expected values of the waiting exits, each with the exit it belongs to.
struct ListaEsperada {
    QStringList valores;
    std::vector<size_t> salida;
};

ListaEsperada lista_de(const std::vector<SalidaEsperada>& salidas) {
    ListaEsperada l;
    for (size_t i = 0; i < salidas.size(); ++i) {
        if (!salidas[i].matricula.isEmpty()) {
            l.valores << salidas[i].matricula;
            l.salida.push_back(i);
        }
        for (const QString& c : salidas[i].contenedores) {
            l.valores << c;
            l.salida.push_back(i);
        }
    }
    return l;
}

// The value was found in what the looks read, not read whole: the operator is told so.
bool en_parte(const std::vector<Lectura>& lecturas, const QString& valor) {
    return std::any_of(lecturas.begin(), lecturas.end(), [&](const Lectura& l) {
        return l.caja.isNull() && zarpel::vision::normalizo(l.texto) == zarpel::vision::normalizo(valor);
    });
}

QString como_se_lee(const Lectura& l) { return l.dudosa ? zarpel::vision::texto_dudoso(l) : l.texto; }

}  // namespace

void TabIngreso::conecto_camara() {
    const zarpel::vision::FuenteCamara fuente = zarpel::vision::fuente_configurada();
    if (!fuente.configurada()) return;
    camara_ = new PanelCamara(fuente, this);
    // The camera stands beside the transport group, its lines under it.
    const int donde = ui->columnaDerecha->indexOf(ui->groInfo);
    ui->columnaDerecha->removeWidget(ui->groInfo);
    auto* fila = new QHBoxLayout;
    fila->addWidget(ui->groInfo, 1);
    fila->addWidget(camara_);
    ui->columnaDerecha->insertLayout(donde, fila);
    ui->columnaDerecha->insertWidget(donde + 1, camara_->lineas());
    connect(camara_, &PanelCamara::leida, this, &TabIngreso::propongo_camara);
    auto* tecla = new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TabIngreso::btnLeerCamaraClick,
                                Qt::WidgetWithChildrenShortcut);
    tecla->setObjectName(QStringLiteral("teclaLeerCamara"));
    setTabOrder(ui->cboChoferes, camara_);
    // After the tab's own search: the documents found today are the ones whose trucks
    // the camera may see when no exit is picked.
    connect(ui->btnBuscar, &QPushButton::clicked, this, [this] {
        if (camara_) camara_->anoto_documento(documento_.id);
    });
}

void TabIngreso::btnLeerCamaraClick() {
    if (camara_) camara_->leo();
}

void TabIngreso::propongo_camara(const std::vector<Lectura>& leidas) {
    QStringList lineas;
    std::vector<Lectura> lecturas = leidas;
    if (es_dua() && !salida_seleccionada() && !elijo_salida_por_camara(lecturas, lineas)) {
        camara_->muestro_lineas(lineas);
        return;
    }
    const TMovimientoDua* prevista = es_dua() ? salida_seleccionada() : nullptr;
    zarpel::vision::SalidaElegida salida;
    salida.ordinal = prevista ? prevista->ordinal : (es_dua() ? 0 : zarpel::vision::kDocumentoSinSalidas);
    salida.contenedores = contenedores_->numeros();
    salida.semi = prevista ? (prevista->matriculaSemi.isEmpty() ? prevista->matriculaZorra : prevista->matriculaSemi)
                           : ui->cboSemi->currentText();
    if (prevista) salida.matricula = prevista->matriculaCamion;
    // What the camera read in part is matched against the plan too.
    QStringList plan = salida.contenedores;
    if (!salida.matricula.isEmpty()) plan << salida.matricula;
    lecturas = zarpel::vision::con_lo_esperado(std::move(lecturas), camara_->textos(), plan);
    const zarpel::vision::PropuestaCamara propuesta = zarpel::vision::propongo(lecturas, salida);
    const int antes = int(lineas.size());
    if (!propuesta.matricula.isEmpty()) {
        const QString linea = propongo_matricula(propuesta.matricula, propuesta.matriculaEsperada);
        lineas << (propuesta.matriculaEsperada && en_parte(lecturas, propuesta.matricula)
                       ? QStringLiteral("Camion %1 esperado, leido en parte: revise y confirme con Ingresar")
                             .arg(propuesta.matricula)
                       : linea);
        camara_->recuerdo_matricula(ui->cboCamiones->currentText());
        camara_->recuerdo_diferencia(prevista && !propuesta.matriculaEsperada && !prevista->matriculaCamion.isEmpty());
    }
    for (const QString& numero : contenedores_->numeros()) {
        if (propuesta.contenedores.contains(numero) && contenedores_->marco(numero))
            lineas << (en_parte(lecturas, numero)
                           ? QStringLiteral("Contenedor %1 esperado, leido en parte y marcado: revise el numero en la puerta")
                           : QStringLiteral("Contenedor %1 esperado, leido y marcado"))
                          .arg(numero);
    }
    const bool propuso = lineas.size() > antes;
    camara_->muestro_lineas(lineas + propuesta.avisos);
    // What was proposed is confirmed with Enter; the lines above say what to check first.
    if (propuso) ui->OKBtn->setFocus();
}

bool TabIngreso::elijo_salida_por_camara(std::vector<Lectura>& lecturas, QStringList& lineas) {
    Puesto& p = puesto();
    QList<int> documentos = camara_->documentos_de_hoy();
    if (documento_.id > 0 && !documentos.contains(documento_.id))
        documentos << documento_.id;
    const std::vector<SalidaEsperada> salidas = salidas_sin_movimiento(p.baseZarpel(), documentos);
    const ListaEsperada esperada = lista_de(salidas);
    lecturas = zarpel::vision::con_lo_esperado(std::move(lecturas), camara_->textos(), esperada.valores);
    std::set<size_t> elegidas;
    for (const Lectura& l : lecturas) {
        const Cotejo c = zarpel::vision::cotejo(l, esperada.valores);
        if (c.encaje == Encaje::Uno) {
            const size_t s = esperada.salida[size_t(c.indices.front())];
            elegidas.insert(s);
            lineas << QStringLiteral("%1 %2: %3").arg(que_es(l), esperada.valores[c.indices.front()], salida_de(salidas[s]));
        } else if (c.encaje == Encaje::Varios) {
            QStringList donde;
            for (int i : c.indices) donde << "de la " + salida_de(salidas[esperada.salida[size_t(i)]]);
            donde.removeDuplicates();
            lineas << QStringLiteral("%1 %2 puede ser %3: elija la salida").arg(que_es(l), como_se_lee(l), donde.join(" o "));
        } else if (l.dudosa) {
            lineas << zarpel::vision::aviso_dudoso(l);
        } else {
            lineas << QStringLiteral("%1 %2: no se espera en ninguna salida de los DUA de hoy").arg(que_es(l), l.texto);
        }
    }
    if (lecturas.empty()) lineas << QStringLiteral("La camara no leyo matricula ni contenedores");
    if (elegidas.size() > 1) lineas << QStringLiteral("La lectura da con mas de una salida: elija la salida");
    if (elegidas.size() != 1) return false;
    const SalidaEsperada& s = salidas[*elegidas.begin()];
    if (s.idDocumento != documento_.id) {
        // The exit is of another DUA of today: it is searched as the operator would.
        ui->txtNumero->setText(s.numero);
        ui->txtAno->setText(QString::number(s.ano));
        btnBuscarClick();
        if (documento_.id != s.idDocumento) return false;
    }
    if (selecciono_salida(s.ordinal)) return true;
    lineas << QStringLiteral("La %1 no esta en la lista: destilde \"Mostrar solo salidos\"").arg(salida_de(s));
    return false;
}

bool TabIngreso::selecciono_salida(int ordinal) {
    for (int fila = 0; fila < salidas_->rowCount(); ++fila) {
        const TMovimientoDua* listada = salidas_->salida(fila);
        if (!listada || listada->ordinal != ordinal) continue;
        const QModelIndex indice = salidas_->index(fila, 0);
        ui->lista->setCurrentIndex(indice);
        ui->lista->selectionModel()->select(indice, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        listaClick();
        return salida_seleccionada() != nullptr;
    }
    return false;
}

QString TabIngreso::propongo_matricula(const QString& matricula, bool esperada) {
    if (esperada) {
        // The exit's own truck, as the exit's click selected it.
        if (ui->cboCamiones->findText(matricula, Qt::MatchFixedString) < 0) {
            zarpel::ComboPickList camiones(ui->cboCamiones);
            camiones.addItem(matricula, 0);
        }
        ui->cboCamiones->setCurrentIndex(ui->cboCamiones->findText(matricula, Qt::MatchFixedString));
        cboCamionesChange();
        return QStringLiteral("Camion %1 esperado: revise y confirme con Ingresar").arg(matricula);
    }
    // Another truck than the plan's: chosen among all of the carrier's trucks, or offered
    // as a plate for this movement. Its own record, and its carrier, stay as they are.
    const Camiones& camiones = *puesto().camiones;
    const int empresa = zarpel::doy_id(ui->cboEmpresas);
    zarpel::ComboPickList lista(ui->cboCamiones);
    camiones.cargo_combo_segun_empresa(lista, empresa, kClaseCamion, {});
    const int i = ui->cboCamiones->findText(matricula, Qt::MatchFixedString);
    if (i >= 0) {
        ui->cboCamiones->setCurrentIndex(i);
        cboCamionesChange();
        return QStringLiteral("Matricula %1: revise y confirme con Ingresar").arg(matricula);
    }
    lista.addItem(matricula, 0);
    lista.setCurrentIndex(lista.count() - 1);
    cboCamionesChange();
    QString deOtra;
    const std::optional<Camion> registrado =
        camiones.existeMatricula(matricula) ? camiones.cargo_por_matricula(matricula) : std::nullopt;
    if (registrado) {
        const std::optional<Transportista> suya =
            registrado->empresa > 0 ? puesto().transportistas->cargo_por_id(registrado->empresa) : std::nullopt;
        deOtra = QStringLiteral(" (es un camion de %1, y lo sigue siendo)")
                     .arg(suya ? suya->nombre : QStringLiteral("ninguna empresa"));
    }
    return QStringLiteral("Matricula %1, no registrada para la empresa%2: revise y confirme con Ingresar")
        .arg(matricula, deOtra);
}

bool TabIngreso::confirmo_camion_de_camara(const TMovimientoDua& prevista, DatosIngreso& datos) {
    if (!camara_ || camara_->matricula_propuesta().isEmpty()) return true;
    const QString matricula = zarpel::vision::normalizo(datos.matricula);
    // The camera's plate never moves a registered truck to the carrier shown.
    datos.conservoEmpresa = matricula == zarpel::vision::normalizo(camara_->matricula_propuesta());
    const QString planeada = zarpel::vision::normalizo(prevista.matriculaCamion);
    if (!camara_->hay_diferencia() || planeada.isEmpty() || matricula == planeada) return true;
    if (zarpel::pregunto(QStringLiteral("La salida %1 planea %2; la camara lee %3. ¿Ingresar el camion %3?")
                             .arg(prevista.ordinal)
                             .arg(planeada, datos.matricula)))
        return true;
    ui->cboCamiones->setFocus();
    return false;
}

void TabIngreso::guardo_foto_de_camara(int idMovimiento) {
    if (!camara_ || idMovimiento <= 0 || !camara_->tiene_foto()) return;
    // The registration stands whatever happens to its still: a still not kept is said.
    const FotoGuardada g = guardo_foto_movimiento(puesto().baseZarpel(), idMovimiento, camara_->foto_jpeg());
    if (!g.error.isEmpty()) zarpel::avisar(g.error);
}

void TabIngreso::olvido_camara() {
    if (camara_) camara_->olvido();
}
