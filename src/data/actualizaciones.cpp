#include "actualizaciones.h"

Actualizaciones::Actualizaciones(DBConn* db, DBConn* dbDepo) : cons_(db, true), cons_depo_(dbDepo, true) {
    // Fails quietly when the column is there already.
    cons_depo_.verificar_campo("ult_act_zarpel", "CONFIG01", ftInteger, 0, QString());
}

int Actualizaciones::get_ultima_actualizacion() {
    cons_depo_.Close();
    cons_depo_.SQL() = {"SELECT ult_act_zarpel", "FROM CONFIG01"};
    cons_depo_.Open();
    return cons_depo_.Eof() ? 0 : cons_depo_.Fields(0).AsInteger();
}

bool Actualizaciones::runUpdate(TImpQuery& q, const QStringList& lines) {
    q.Close();
    q.SQL() = lines;
    try {
        q.ExecSQL();
        return true;
    } catch (const std::exception&) {
        return false;  // the step stops and runs again at the next start
    }
}

void Actualizaciones::set_actualizacion(int nro) {
    if (runUpdate(cons_depo_, {"UPDATE CONFIG01 SET", "ult_act_zarpel = " + QString::number(nro), "where 1=1"}))
        ult_act_ = nro;
}

void Actualizaciones::paso1() {
    if (runUpdate(cons_depo_, {"UPDATE CONFIG01 SET", "ult_act_zarpel = 0", "where 1=1"})) set_actualizacion(1);
}

void Actualizaciones::paso2() {
    if (!cons_.verificar_campo("movimientoDepo_ano", "documentos", ftInteger, 0, QString())) return;
    if (runUpdate(cons_, {"UPDATE documentos SET", "movimientoDepo_ano = ano", "where 1=1"})) set_actualizacion(2);
}

void Actualizaciones::actualizar() {
    ult_act_ = get_ultima_actualizacion();
    if (ult_act_ == 0) paso1();
    if (ult_act_ == 1) paso2();
}
