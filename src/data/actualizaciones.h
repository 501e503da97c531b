#pragma once
// Brings the gate database to the schema the program expects, step by step.
// The number of the last step applied lives in the deposit database
// (CONFIG01.ult_act_zarpel), shared by every workstation.
#include "imp_query.h"

class Actualizaciones {
public:
    Actualizaciones(DBConn* db, DBConn* dbDepo);

    int get_ultima_actualizacion();
    void set_actualizacion(int nro);
    void actualizar();
    int ult_act() const { return ult_act_; }

    // The last step this program knows.
    static constexpr int kUltimoPaso = 5;

private:
    bool runUpdate(TImpQuery& q, const QStringList& lines);
    bool tieneColumna(const QString& tabla, const QString& columna);
    void paso1();
    void paso2();
    void paso3();
    void paso4();
    void paso5();

    TImpQuery cons_;
    TImpQuery cons_depo_;
    int ult_act_ = 0;
};
