#pragma once
// The posting of a document into the deposit's stock database: a new stock movement
// with the document's totals, the document's manifest entry, its containers and,
// when asked, an exit of the goods. It takes the document as a value and keeps
// nothing of it.
#include "documento_dua.h"
#include "imp_query.h"

#include <QString>

class PosteoDeposito {
public:
    // `dbdepo` is the deposit's stock database; `codDepo` the deposit's code (the
    // configuration's), part of the key the deposit knows a document by.
    PosteoDeposito(DBConn* dbdepo, const QString& codDepo);

    // Posts `d` (its numero, ano, FechaNumerado, totals, marcas, descripcion and
    // containers) in one transaction of the deposit database; `d.MovimientoDepo` takes
    // the new number once it is committed there, and it is answered. The gate's record
    // of it is the caller's (Documentos::salvo_movimiento_depo). Database errors raise
    // with their SQLSTATE and leave nothing of the posting in the deposit.
    double ingreso_en_deposito(DocumentoDua& d, const QString& matTractor, bool generar_salida);
    // The stock movement with its exit (the last truck's posting) that the deposit
    // holds for `d` above the number recorded with it: a posting committed in the
    // deposit whose record in the gate was lost. 0 when none.
    [[nodiscard]] double posteo_sin_registrar(const DocumentoDua& d);
    [[nodiscard]] double DoyProxNumero(int anio);
    // Whether the deposit invoiced the stock movement recorded with `d`.
    [[nodiscard]] bool Movimiento_Facturado(const DocumentoDua& d);
    // The next stock movement number of the year `anio`, stored in carga002 under the
    // document's year `anoDocumento`.
    [[nodiscard]] double reservo_movimiento(int anio, int anoDocumento);

private:
    QString padre_en_deposito(const DocumentoDua& d) const;

    TImpQuery cons_depo;
    QString codDepo_;
};
