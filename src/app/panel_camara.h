#pragma once
// The entry tab's gate camera: "Leer camara" takes a picture from the workstation's
// source, reads it off the window's thread, and shows it small with a box over each
// plate and container number read. What the reading proposes is the tab's to apply.
#include "fuente_camara.h"
#include "lectura.h"

#include <QWidget>
#include <memory>
#include <optional>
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

    // The readings of a new picture; nothing when there is no picture (the operator
    // has been told why, and the last picture no longer shows).
    std::optional<std::vector<zarpel::vision::Lectura>> leo();
    // The lines of what the reading proposed, under the transport group.
    void muestro_lineas(const QStringList& lineas);
    // The picture and its lines go: they spoke of a truck, an exit or a document no longer shown.
    void olvido();
    QLabel* lineas() const { return lineas_; }
    QPushButton* boton() const { return boton_; }

private:
    void muestro_miniatura(const QImage& imagen, const std::vector<zarpel::vision::Lectura>& lecturas);

    zarpel::vision::FuenteCamara fuente_;
    std::unique_ptr<zarpel::vision::LectorImagen> lector_;
    QStringList formasLector_;  // the plate forms the reader was made with
    QPushButton* boton_ = nullptr;
    QLabel* miniatura_ = nullptr;
    QLabel* lineas_ = nullptr;
};
