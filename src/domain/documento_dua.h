#pragma once
// A customs document (in practice a DUA) as a value: one row of "documentos" with
// its containers and the truck movements the DUA plans. The store (Documentos), the
// DUA download (DescargaDua) and the stock posting (PosteoDeposito) take and answer
// it; nothing keeps a document for the next caller.
#include "contenedores_documento.h"
#include "fecha.h"
#include "movimientos_dua.h"

#include <QString>

struct DocumentoDua {
    int id = 0;  // the key; 0 for a document not stored yet
    int tipo = 0;
    QString numero;
    int ano = 0;
    QString viaje;
    double totBultos = 0;
    double totBruto = 0;
    double totNeto = 0;
    QString marcas;
    QString descripcion;
    int cliente = 0;
    int despachante = 0;
    QString verificador;
    QString factura;
    TDateTime FechaNumerado = 0;
    TContenedores Contenedores;
    TMovimientosDua MovimientosDua;
    double MovimientoDepo = 0;  // the stock movement recorded with it; -1 while a posting is claimed

    // The document as the operator reads it: "000777/2026".
    QString numero_y_ano() const { return numero + "/" + QString::number(ano); }
};
