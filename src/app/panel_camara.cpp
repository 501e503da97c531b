#include "panel_camara.h"

#include "espera.h"
#include "lector_imagen.h"
#include "message_seam.h"
#include "opciones_lectura.h"
#include "protejo.h"

#include <QBuffer>
#include <QLabel>
#include <QScopedValueRollback>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

using zarpel::vision::Lectura;

namespace {

// A 16:9 still fits whole; the boxes stay readable at this size.
const QSize kMiniatura(176, 99);

QColor color_de(const Lectura& l) {
    if (l.dudosa) return QColor(230, 120, 0);
    return l.clase == zarpel::vision::ClaseLectura::Contenedor ? QColor(0, 170, 60) : QColor(30, 110, 230);
}

}  // namespace

PanelCamara::PanelCamara(zarpel::vision::FuenteCamara fuente, QWidget* parent)
    : QWidget(parent), fuente_(std::move(fuente)) {
    setObjectName(QStringLiteral("panelCamara"));
    auto* caja = new QVBoxLayout(this);
    caja->setContentsMargins(0, 8, 0, 0);
    boton_ = new QPushButton(QStringLiteral("Leer camara"), this);
    boton_->setObjectName(QStringLiteral("btnLeerCamara"));
    boton_->setToolTip(QStringLiteral("Toma una imagen de la camara y propone la matricula y los contenedores (F5)"));
    caja->addWidget(boton_);
    setFocusProxy(boton_);
    connect(boton_, &QPushButton::clicked, this, &PanelCamara::leo);
    miniatura_ = new QLabel(this);
    miniatura_->setObjectName(QStringLiteral("imgCamara"));
    miniatura_->setFixedSize(kMiniatura);
    miniatura_->setAlignment(Qt::AlignCenter);
    miniatura_->setFrameShape(QFrame::StyledPanel);
    miniatura_->setEnabled(false);  // its placeholder text reads greyed until a picture comes
    caja->addWidget(miniatura_);
    caja->addStretch();
    lineas_ = new QLabel(parent);
    lineas_->setObjectName(QStringLiteral("lblLecturaCamara"));
    lineas_->setWordWrap(true);
    lineas_->setTextFormat(Qt::PlainText);
    lineas_->hide();
    olvido();
}

PanelCamara::~PanelCamara() = default;

void PanelCamara::leo() {
    // A second F5 while the first reading runs reads nothing more.
    if (!boton_->isEnabled()) return;
    boton_->setEnabled(false);
    std::vector<Lectura> lecturas;
    bool leida_ok = false;
    protejo(this, "Lectura de la camara", [&] { leida_ok = tomo_y_leo(lecturas); });
    boton_->setEnabled(true);
    if (!leida_ok) return;
    // The tab may pick the exit the reading fits, which would otherwise take the picture away.
    const QScopedValueRollback<bool> aplicando(aplicando_, true);
    protejo(this, "Lectura de la camara", [&] { emit leida(lecturas); });
}

bool PanelCamara::tomo_y_leo(std::vector<Lectura>& lecturas) {
    olvido();
    const zarpel::vision::Instantanea foto = zarpel::vision::tomo_instantanea(fuente_);
    if (!foto.error.isEmpty()) {
        muestro_error(foto.error);
        return false;
    }
    // A plate form badly written in the settings is said; the default forms read meanwhile.
    const zarpel::vision::OpcionesLeidas opciones = zarpel::vision::opciones_configuradas();
    if (!opciones.error.isEmpty()) muestro_error(opciones.error);
    zarpel::vision::ResultadoLectura leido;
    // The recognition takes a few tenths of a second, its model more the first time: off
    // the window's thread, which keeps painting behind the wait.
    zarpel::espero(zarpel::Espera{QStringLiteral("Leyendo la imagen de la camara"), 0, false,
                                  QStringLiteral("La lectura termina en unos segundos")},
                   [&](const zarpel::Cancelado&) {
                       // The model loads once; plate forms changed in the settings make a new reader.
                       if (!lector_ || formasLector_ != opciones.opciones.formasMatricula) {
                           lector_ = std::make_unique<zarpel::vision::LectorImagen>(opciones.opciones);
                           formasLector_ = opciones.opciones.formasMatricula;
                       }
                       leido = lector_->leo(foto.imagen);
                   });
    if (!leido.error.isEmpty()) {
        muestro_error(leido.error);
        return false;
    }
    muestro_miniatura(foto.imagen, leido.lecturas);
    miniatura_->setToolTip(foto.origen);
    foto_ = foto.imagen;
    textos_ = leido.textos;
    lecturas = std::move(leido.lecturas);
    return true;
}

void PanelCamara::muestro_miniatura(const QImage& imagen, const std::vector<Lectura>& lecturas) {
    QImage chica = imagen.scaled(kMiniatura - QSize(4, 4), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_RGB32);
    const double escala = double(chica.width()) / imagen.width();
    QPainter p(&chica);
    for (const Lectura& l : lecturas) {
        p.setPen(QPen(color_de(l), 2));
        const QRectF caja(l.caja.x() * escala, l.caja.y() * escala, l.caja.width() * escala, l.caja.height() * escala);
        p.drawRect(caja.adjusted(-2, -2, 2, 2));
    }
    p.end();
    miniatura_->setPixmap(QPixmap::fromImage(chica));
    miniatura_->setEnabled(true);
}

void PanelCamara::olvido() {
    if (aplicando_) return;
    foto_ = QImage();
    textos_.clear();
    matricula_.clear();
    diferencia_ = false;
    miniatura_->setText(QStringLiteral("Sin imagen (F5)"));
    miniatura_->setEnabled(false);
    miniatura_->setToolTip({});
    muestro_lineas({});
}

void PanelCamara::muestro_lineas(const QStringList& lineas) {
    lineas_->setText(lineas.join(QLatin1Char('\n')));
    lineas_->setVisible(!lineas.isEmpty());
}

QByteArray PanelCamara::foto_jpeg() const {
    QByteArray bytes;
    if (foto_.isNull()) return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // What a person needs to tell the truck and read its plate later, at a still's size.
    if (!foto_.save(&buffer, "JPEG", 90)) bytes.clear();
    return bytes;
}

void PanelCamara::anoto_documento(int idDocumento) {
    if (dia_ != QDate::currentDate()) {
        dia_ = QDate::currentDate();
        documentos_.clear();
    }
    if (idDocumento > 0 && !documentos_.contains(idDocumento)) documentos_ << idDocumento;
}

QList<int> PanelCamara::documentos_de_hoy() const {
    return dia_ == QDate::currentDate() ? documentos_ : QList<int>();
}
