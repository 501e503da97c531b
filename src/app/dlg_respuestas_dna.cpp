/*
 * Shows one row per customs answer in a window that does not block its caller. The constructor
 * builds an empty list, and each muestro call clears and refills it, so one dialog can serve many
 * movements.
 */
#include "dlg_respuestas_dna.h"

#include "iconos.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeWidget>
#include <QVBoxLayout>

DlgRespuestasDna::DlgRespuestasDna(QWidget* parent) : QDialog(parent), respuestas_(new QTreeWidget) {
    setObjectName(QStringLiteral("DlgRespuestasDna"));
    respuestas_->setObjectName(QStringLiteral("respuestas"));
    respuestas_->setRootIsDecorated(false);
    respuestas_->setHeaderLabels({QStringLiteral("Respuesta"), QStringLiteral("Ayuda")});
    respuestas_->header()->resizeSection(0, 300);
    auto* botones = new QDialogButtonBox;
    botones->setObjectName(QStringLiteral("buttonBox"));
    botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* columna = new QVBoxLayout(this);
    // The tree was made without a parent; adding it to the layout makes the dialog its owner.
    columna->addWidget(respuestas_);
    columna->addWidget(botones);
    resize(620, 240);
}

void DlgRespuestasDna::muestro(const QString& codigo, const zarpel::RespuestaDna& respuesta) {
    setWindowTitle(QStringLiteral("Respuesta de DNA - Movimiento %1").arg(codigo));
    respuestas_->clear();
    for (const zarpel::FilaRespuesta& fila : respuesta.filas) {
        auto* item = new QTreeWidgetItem(respuestas_, {fila.descripcion, fila.ayuda});
        // The enum value is passed as the image number, so IconoRespuesta must stay in step with
        // the numbers imagen() takes.
        if (fila.icono != zarpel::IconoRespuesta::Ninguno) item->setIcon(0, zarpel::imagen(static_cast<int>(fila.icono)));
    }
    show();
    // A window already open may lie behind others, where show() alone would leave it.
    raise();
}
