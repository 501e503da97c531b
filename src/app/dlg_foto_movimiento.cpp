/*
 * Decodes an image from memory, shrinks it if it is too large for the screen and shows it above
 * its selectable file text. All the work is done in the constructor, and bytes that do not decode
 * leave a message in the picture's place.
 */
#include "dlg_foto_movimiento.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QVBoxLayout>

DlgFotoMovimiento::DlgFotoMovimiento(const QString& codigo, const QByteArray& imagen, const QString& archivo,
                                     QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("DlgFotoMovimiento"));
    setWindowTitle(QStringLiteral("Foto de la camara del movimiento %1").arg(codigo));
    auto* caja = new QVBoxLayout(this);
    auto* foto = new QLabel(this);
    foto->setObjectName(QStringLiteral("imgFoto"));
    foto->setAlignment(Qt::AlignCenter);
    // Undecodable bytes give a null image of size 0 x 0, which skips the scaling below and reaches
    // the isNull test.
    QImage still = QImage::fromData(imagen);
    // Two thirds of the screen at most: the whole truck in view, the plate readable.
    const QScreen* pantalla = QGuiApplication::primaryScreen();
    const QSize maximo = pantalla ? pantalla->availableSize() * 2 / 3 : QSize(1280, 720);
    // Only shrinks; a smaller still keeps its own size. With 1920 x 1080 available the limit is
    // 1280 x 720, so a 1600 x 1200 still becomes 960 x 720: the height decides and the proportions
    // stay.
    if (still.width() > maximo.width() || still.height() > maximo.height())
        still = still.scaled(maximo, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    if (still.isNull()) foto->setText(QStringLiteral("La foto no se puede mostrar"));
    else foto->setPixmap(QPixmap::fromImage(still));
    caja->addWidget(foto);
    auto* archivoLabel = new QLabel(archivo, this);
    archivoLabel->setObjectName(QStringLiteral("lblArchivoFoto"));
    archivoLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    caja->addWidget(archivoLabel);
    auto* botones = new QDialogButtonBox(QDialogButtonBox::Close, this);
    botones->setObjectName(QStringLiteral("buttonBox"));
    connect(botones, &QDialogButtonBox::rejected, this, &QDialog::reject);
    caja->addWidget(botones);
}
