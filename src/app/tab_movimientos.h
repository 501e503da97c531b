#pragma once
// The tab "Movimientos": gate movements listed by state and entry date, and on a
// chosen movement its voucher printed again or its document's stock entry posted.
#include "respuesta_dna.h"
#include "voucher_form.h"

#include <QDate>
#include <QWidget>
#include <memory>

namespace Ui {
class TabMovimientos;
}
class QAction;
class AvisoLista;
class CargaMovimientos;
class DlgRespuestasDna;
class ModeloMovimientos;
class QMenu;
class Puesto;

// Where the export proposes to write the list of `dia`: the user's documents folder,
// "movimientos_AAAAMMDD.csv".
QString ruta_de_exportacion(const QDate& dia);

class TabMovimientos : public QWidget {
    Q_OBJECT
public:
    explicit TabMovimientos(Puesto& puesto, QWidget* parent = nullptr);
    ~TabMovimientos() override;

    // The date bounds the tab opens with.
    void fechas_iniciales(const QDate& desde, const QDate& hasta);

    // The handlers of the operator's actions.
    void SpeedButton1Click();
    void ImprimirVoucher1Click();
    void GenerarMovimientodeStock1Click();
    void RetransmitirDNA1Click();
    void RegistrarNumeroDNA1Click();
    void ConciliacionDNA1Click();
    void Exportar1Click();
    void Historial1Click();
    void VerFoto1Click();  // tab_movimientos_foto.cpp

    // A search's rows are still coming.
    bool buscando() const;

signals:
    // What came of the last command, in one line for the window's status line.
    void estadoMovimientos(const QString& linea);
    // The trip of the movement went out again and customs answered this.
    void viajeRetransmitido(int idMovimiento, const zarpel::RespuestaDna& respuesta);

private:
    void digo(const QString& linea);
    void armo_popup();
    void conecto();
    CargaMovimientos& carga();
    int movimiento_seleccionado() const;
    int fila_seleccionada() const;  // -1 when none
    void habilito_comandos();
    void muestro_foto(int idMovimiento);  // tab_movimientos_foto.cpp
    void imprimo_voucher(int idMovimiento, bool segunConfiguracion);

    Puesto& puesto_;
    TVoucher voucher_;
    std::unique_ptr<Ui::TabMovimientos> ui;
    QMenu* PopupMovimientos = nullptr;
    QAction* RetransmitirDNA1 = nullptr;
    QAction* RegistrarNumeroDNA1 = nullptr;
    DlgRespuestasDna* respuestas_ = nullptr;  // made on first use
    ModeloMovimientos* modelo_ = nullptr;
    CargaMovimientos* carga_ = nullptr;  // made at the first search
    AvisoLista* aviso_ = nullptr;        // the list's area while a search waits for its first rows
};
