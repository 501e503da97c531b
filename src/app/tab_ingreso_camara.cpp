// The entry tab's gate camera: "Leer camara" (F5) proposes the truck's plate and ticks
// the picked exit's containers that the camera read; the operator confirms with
// "Ingresar" as always, and nothing is stored before. Without a camera configured the
// tab shows nothing of it.
#include "tab_ingreso.h"

#include "modelo_contenedores.h"

#include "panel_camara.h"
#include "propuesta_camara.h"
#include "protejo.h"
#include "puesto.h"
#include "qt_listas.h"
#include "ui_tab_ingreso.h"
#include "pt_documentos.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QShortcut>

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
    connect(camara_->boton(), &QPushButton::clicked, this, &TabIngreso::btnLeerCamaraClick);
    auto* tecla = new QShortcut(QKeySequence(Qt::Key_F5), this, this, &TabIngreso::btnLeerCamaraClick,
                                Qt::WidgetWithChildrenShortcut);
    tecla->setObjectName(QStringLiteral("teclaLeerCamara"));
    setTabOrder(ui->cboChoferes, camara_->boton());
}

void TabIngreso::btnLeerCamaraClick() {
    if (!camara_ || !camara_->boton()->isEnabled()) return;
    camara_->boton()->setEnabled(false);
    protejo(this, "Lectura de la camara", [this] { leo_camara(); });
    camara_->boton()->setEnabled(true);
}

void TabIngreso::leo_camara() {
    const auto lecturas = camara_->leo();
    if (!lecturas) return;
    const TMovimientoDua* prevista = es_dua() ? salida_seleccionada() : nullptr;
    zarpel::vision::SalidaElegida salida;
    salida.ordinal = prevista ? prevista->ordinal : (es_dua() ? 0 : zarpel::vision::kDocumentoSinSalidas);
    salida.contenedores = contenedores_->numeros();
    salida.semi = ui->cboSemi->currentText();
    const zarpel::vision::PropuestaCamara propuesta = zarpel::vision::propongo(*lecturas, salida);
    QStringList lineas;
    if (!propuesta.matricula.isEmpty()) {
        // A plate has no check digit: one the carrier's list does not hold may be a misreading.
        lineas << (propongo_matricula(propuesta.matricula)
                       ? QStringLiteral("Matricula %1: revise y confirme con Ingresar")
                       : QStringLiteral("Matricula %1, no registrada para la empresa: revise y confirme con Ingresar"))
                      .arg(propuesta.matricula);
    }
    for (const QString& numero : contenedores_->numeros()) {
        if (propuesta.contenedores.contains(numero) && contenedores_->marco(numero))
            lineas << QStringLiteral("Contenedor %1 leido y marcado").arg(numero);
    }
    camara_->muestro_lineas(lineas + propuesta.avisos);
    // What was proposed is confirmed with Enter; the lines above say what to check first.
    if (!lineas.isEmpty()) ui->OKBtn->setFocus();
}

bool TabIngreso::propongo_matricula(const QString& matricula) {
    // The carrier's truck of that plate is selected; a plate the list does not hold is
    // offered bare, as a planned exit's unknown plate is, and "Ingresar" registers it.
    const int i = ui->cboCamiones->findText(matricula, Qt::MatchFixedString);
    const bool registrada = i >= 0 && zarpel::ComboPickList(ui->cboCamiones).itemId(i) > 0;
    if (i >= 0) {
        ui->cboCamiones->setCurrentIndex(i);
    } else {
        zarpel::ComboPickList camiones(ui->cboCamiones);
        camiones.addItem(matricula, 0);
        camiones.setCurrentIndex(camiones.count() - 1);
    }
    cboCamionesChange();
    return registrada;
}

void TabIngreso::olvido_camara() {
    if (camara_) camara_->olvido();
}
