#pragma once
// The gate operations after the entry: the operator gives a movement number and
// Enter; the step shows the movement with the operation due and proposes the date
// and time; a second Enter with the same number records that operation
// ("ING" -> "VER" -> "SAL" -> "FIN", or "VER" -> "ADM" with the document's stock
// entry for its last truck). The tab "Operacion" and zarpelctl operacion run it.
#include "documento_dua.h"
#include "fecha.h"
#include "movimiento.h"
#include "resultado.h"

#include <QString>
#include <optional>

class Puesto;

// Where the operator's cursor goes after an Enter.
enum class CampoOperacion { Movimiento, Fecha, Hora };

// What the tab shows after one Enter. `mensaje`: an error to show the operator;
// `confirmacion`: after an Enter that records, the one line that says what was
// recorded (with the stock movement of a document handed to administration), or
// why nothing was.
struct [[nodiscard]] VistaOperacion : zarpel::Resultado {
    QString operacion;     // the operation due, or "Movimiento Inexistente"; empty after recording
    QString contenedores;  // the movement's container numbers joined by commas
    QString despachante;   // the document's broker
    QString verificador;   // the document's verifier
    QString camion;         // the tractor's plate
    QString semi;           // the semi-trailer's plate
    QString transportista;  // the tractor's carrier
    // Set by a show step, in any state, while customs has not accepted the movement's
    // trip: the line under the operation due says so (see viaje_pendiente).
    QString avisoDna;
    QString fecha;         // proposed date "dd/MM/yyyy"; set by a show step only
    QString hora;          // proposed time "hh:mm:ss"; set by a show step only
    bool mostrado = false;    // a movement is shown: its number stays, selected, for the next Enter
    bool registrado = false;  // the record step stored a transition
    CampoOperacion foco = CampoOperacion::Movimiento;
    int idMovimiento = 0;  // the movement shown or worked on; 0 for none
    QString estado;        // its state in the database afterwards; empty when there is none
};

// The movement number in what the operator typed or the scanner read: blanks, then
// digits up to the first other character ("123", "000123"); the voucher's Code 39
// framing ("*000123*") is taken off first. 0 when there is no number.
int numero_de_movimiento(const QString& texto);

class PasoOperacion {
public:
    explicit PasoOperacion(Puesto& puesto);

    // One Enter with the number N: shows N when nothing (or another movement) is
    // shown, records the operation due when N is shown. `fecha` ("dd/MM/yyyy") and
    // `hora` ("hh:mm") are what the date and time fields hold at that moment.
    // A record step with the stock posting it may make is one unit: nothing of a
    // step that fails stays in the gate database (a posting the deposit committed is
    // recorded, not repeated, by the next step). A failed stock posting is told in
    // `mensaje` and `confirmacion`, with the movement still shown so that the same
    // number again tries once more; other database errors raise.
    VistaOperacion proceso_movimiento(int N, const QString& fecha, const QString& hora);

    // No movement shown.
    void limpio();
    int mostrado() const { return idMostrado_; }

private:
    // What a record step came to: the state afterwards, why nothing was recorded, and
    // whether something was.
    struct PasoHecho {
        QString estado;
        QString mensaje;
        bool registrado = false;
    };

    VistaOperacion muestro(int N);
    VistaOperacion vista_del_movimiento(int N, const std::optional<DocumentoDua>& d);
    void llamo_a_verificacion(int N);
    bool releo_con_documento_tomado();
    PasoHecho hago_el_paso(TDateTime cuando, DocumentoDua* documento);
    void muestro_vehiculos(VistaOperacion& v);
    VistaOperacion registro(const QString& fecha, const QString& hora);
    VistaOperacion registro_en_unidad(TDateTime cuando);
    VistaOperacion posteo_fallido(const QString& motivo);
    QString transicion(double cuando, DocumentoDua* documento);
    void posteo_del_documento(DocumentoDua& documento);
    QString termino_verificacion(int id, double cuando, DocumentoDua* documento);
    void completo_posteo_reclamado(DocumentoDua& documento);
    QString matricula_del_tractor();
    VistaOperacion rehusado(const QString& mensaje, CampoOperacion foco) const;
    VistaOperacion terminado(const QString& estado, bool registrado, const QString& mensaje = {});
    QString confirmacion(const QString& estadoAntes, const QString& estado, TDateTime cuando);
    void trazo(const QStringList& lineas);
    void trazo_bloque();
    void trazo_cola();

    Puesto& p_;
    int idMostrado_ = 0;
    QString estadoMostrado_;  // as the show step read it: it decides the transition
    QString estadoEnBase_;    // as the show step left it in the database
    VistaOperacion vista_;    // what the show step showed, kept while the movement is shown
    bool posteando_ = false;  // the record step reached the document's stock posting
    double movimientoStock_ = 0;  // the stock movement the record step posted or recorded; 0 for none
    QString documentoEnPosteo_;   // the document ("000123/2026") the record step posts, for its line
    DocumentoDua documentoTrazado_;  // the document the last step read, as the trace log shows it
    Movimiento movimiento_;          // the movement the last step read: shown, or read again to record
};
