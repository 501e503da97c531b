#pragma once
// A container as a value: one row of "contenedores", a box a truck carries in for
// one document, with its seals and its size.
#include <QString>

struct Contenedor {
    int id = 0;
    int idMovimiento = 0;  // the movement it travels with; 0 while it waits
    int idDua = 0;         // the document; 0 for one typed at the gate before its truck is entered
    QString numero;
    QString pre1;
    QString pre2;
    QString pre3;
    QString pre4;
    int tamano = 0;
};
