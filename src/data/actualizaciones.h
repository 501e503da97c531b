#pragma once
// Brings the gate database to the schema the program expects, step by step.
// The number of the last step applied lives in the deposit database
// (CONFIG01.ult_act_zarpel), shared by every workstation.
#include "imp_query.h"

#include <functional>

// "Actualizando la base zarpel (paso 3 de 4): N de M", for whoever shows the start.
QString texto_avance(int paso, int hecho, int total);

class Actualizaciones {
public:
    // Told before each statement of a long step (step, statements done, statements in all).
    using Avance = std::function<void(int paso, int hecho, int total)>;

    Actualizaciones(DBConn* db, DBConn* dbDepo, Avance avance = {});

    int get_ultima_actualizacion();
    void set_actualizacion(int nro);
    // Runs the pending steps. A workstation that another one is updating the same
    // databases for waits its turn and then runs what is still pending (usually nothing).
    void actualizar();
    int ult_act() const { return ult_act_; }

    // The last step this program knows.
    static constexpr int kUltimoPaso = 8;
    // The step that made the audit table; before it writes go unaudited.
    static constexpr int kPasoAuditoria = 6;

private:
    [[nodiscard]] bool runUpdate(TImpQuery& q, const QStringList& lines);
    bool tieneColumna(const QString& tabla, const QString& columna);
    void paso1();
    void paso2();
    void paso3();
    void paso4();
    void paso5();
    void paso6();
    void paso7();
    void paso8();

    DBConn* db_;
    DBConn* depo_;
    TImpQuery cons_;
    TImpQuery cons_depo_;
    Avance avance_;
    int ult_act_ = 0;
};
