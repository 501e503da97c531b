#pragma once
// The entry tab's gate camera: "Leer camara" takes a picture from the workstation's
// source, reads it off the window's thread, and shows it small with a box over each
// plate and container number read. It reports the readings by a signal; what they
// propose is the tab's to apply. It keeps the still until it no longer speaks of the
// truck shown, so that the registration can keep it with the movement.
#include "fuente_camara.h"
#include "lectura.h"

#include <QByteArray>
#include <QDate>
#include <QImage>
#include <QList>
#include <QWidget>
#include <memory>
#include <vector>

class QLabel;
class QPushButton;
namespace zarpel::vision {
class LectorImagen;
}

class PanelCamara : public QWidget {
    Q_OBJECT
public:
    PanelCamara(zarpel::vision::FuenteCamara fuente, QWidget* parent);
    ~PanelCamara() override;

    // Takes and reads a new picture ("Leer camara", F5); `leida` tells what was read.
    // Without a picture the operator is told why, and the last picture no longer shows.
    void leo();
    // The lines of what the reading proposed, under the transport group.
    void muestro_lineas(const QStringList& lineas);
    // The picture and its lines go: they spoke of a truck, an exit or a document no
    // longer shown. While the readings are being applied (the reading picks an exit)
    // they stay.
    void olvido();
    QLabel* lineas() const { return lineas_; }

    // The still of the last reading, as a JPEG file's bytes; empty when none is shown.
    QByteArray foto_jpeg() const;
    // What each look of the last reading read, for a match of what it read in part.
    QStringList textos() const { return textos_; }
    bool tiene_foto() const { return !foto_.isNull(); }
    // The plate the reading proposed for the truck, as the tab put it in "Camion".
    void recuerdo_matricula(const QString& matricula) { matricula_ = matricula; }
    QString matricula_propuesta() const { return matricula_; }
    // The plan named a truck other than the one the camera read: "Ingresar" asks first.
    void recuerdo_diferencia(bool hay) { diferencia_ = hay; }
    bool hay_diferencia() const { return diferencia_; }

    // The documents the tab found today, whose waiting exits the readings are matched
    // against when no exit is picked.
    void anoto_documento(int idDocumento);
    QList<int> documentos_de_hoy() const;

signals:
    void leida(const std::vector<zarpel::vision::Lectura>& lecturas);

private:
    bool tomo_y_leo(std::vector<zarpel::vision::Lectura>& lecturas);
    void muestro_miniatura(const QImage& imagen, const std::vector<zarpel::vision::Lectura>& lecturas);

    zarpel::vision::FuenteCamara fuente_;
    std::unique_ptr<zarpel::vision::LectorImagen> lector_;
    QStringList formasLector_;  // the plate forms the reader was made with
    QPushButton* boton_ = nullptr;
    QLabel* miniatura_ = nullptr;
    QLabel* lineas_ = nullptr;
    QImage foto_;
    QStringList textos_;
    QString matricula_;
    bool diferencia_ = false;
    bool aplicando_ = false;
    QDate dia_;
    QList<int> documentos_;
};
