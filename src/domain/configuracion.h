#pragma once
// The workstation's configuration as a value: the company's tax number and the
// deposit's customs code, shared by every workstation in the gate database's one
// "configuracion" row; the four tab switches and the voucher settings, per
// workstation in the program's settings.
#include <QString>

struct Configuracion {
    int tipo = 0;
    QString rut;
    QString codDepo;
    bool ingresos = false;
    bool operaciones = false;
    bool movimientos = false;
    bool administracion = false;
    QString dir_voucher;
    bool vista_previa = false;
};
