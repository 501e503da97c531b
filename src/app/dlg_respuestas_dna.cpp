/*
 * Keeps a list of answers in a window that does not block the others. One dialog can serve many
 * movements: each call to its show method changes the caption and the rows, then brings the window
 * forward.
 */
#include "dlg_respuestas_dna.h"

#include "modelo_respuestas.h"

#include <QDialogButtonBox>
#include <QHeaderView>
#include <QTreeView>
#include <QVBoxLayout>

DlgRespuestasDna::DlgRespuestasDna(QWidget* parent) : QDialog(parent), respuestas_(new QTreeView), modelo_(new ModeloRespuestas(false, this)) {
    setObjectName(QStringLiteral("DlgRespuestasDna"));
    respuestas_->setObjectName(QStringLiteral("respuestas"));
    respuestas_->setRootIsDecorated(false);
    respuestas_->setModel(modelo_);
    // Sized after setModel, because the header has no sections to resize until it has a model.
    respuestas_->header()->resizeSection(0, 300);
    auto* botones = new QDialogButtonBox;
    botones->setObjectName(QStringLiteral("buttonBox"));
    botones->addButton(QStringLiteral("Cerrar"), QDialogButtonBox::RejectRole);
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::close);
    auto* columna = new QVBoxLayout(this);
    columna->addWidget(respuestas_);
    columna->addWidget(botones);
    resize(620, 240);
}

void DlgRespuestasDna::muestro(const QString& codigo, const zarpel::RespuestaDna& respuesta) {
    setWindowTitle(QStringLiteral("Respuesta de DNA - Movimiento %1").arg(codigo));
    modelo_->lleno(respuesta.filas);
    // show returns at once, unlike a modal run. If the window is already open it changes nothing,
    // and raise then lifts it above its siblings.
    show();
    raise();
}
