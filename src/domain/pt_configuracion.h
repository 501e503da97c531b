#pragma once
// The workstation's configuration: the company's tax number and the deposit's
// customs code, shared by every workstation in the gate database's one
// "configuracion" row; the four tab switches and the voucher settings, per
// workstation in the program's settings.
#include "imp_query.h"
#include "listas.h"

class Configuracion {
public:
    explicit Configuracion(DBConn* db);

    void inicializar();
    // Reads the row (when there is one) and the settings.
    void cargo();
    // Writes the row and, whatever that gives, the settings; false when the row's update
    // failed. A record with a text that cannot be stored writes neither.
    // Why a text of the record cannot be stored (too long for its column, or with a
    // control character), naming its field; empty when all can. salvo() refuses such a record.
    QString texto_rehusado() const;
    [[nodiscard]] bool salvo();
    static int doy_valor(bool estado);
    void cargo_combo(zarpel::PickList& combo);

    int tipo = 0;
    QString rut;
    QString codDepo;
    bool ingresos = false;
    bool operaciones = false;
    bool movimientos = false;
    bool administracion = false;
    QString dir_voucher;
    bool vista_previa = false;

private:
    void cargo_ajustes();
    void salvo_ajustes() const;

    TImpQuery cons;
};
