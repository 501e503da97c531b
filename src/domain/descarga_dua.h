#pragma once
// The DUA download: the DUA service's answer becomes the broker, the importer and
// the document with its containers and planned movements, stored in the gate
// database and answered as a value.
#include "resultado_dua.h"

#include <QString>

class Clientes;
class Despachantes;
class Documentos;

class DescargaDua {
public:
    // `codDepo`: the customs code of the deposit this gate serves; a DUA bound for another is refused.
    DescargaDua(Documentos& documentos, const QString& codDepo, Despachantes& despachantes, Clientes& clientes);

    // The DUA `dua` (zero-filled) of `ano_doc` from the DUA service, checked against
    // this deposit, stored with its broker and importer under `id` (the key of the
    // stored document; 0 looks it up, and a new one takes a key). Found: the result
    // carries the document as stored, with its key. Otherwise it says why, and
    // nothing of the DUA was written. Database errors raise with their SQLSTATE.
    ResultadoDua actualizar(const QString& dua, int ano_doc, int id = 0);

private:
    Documentos& documentos_;
    QString codDepo_;
    Despachantes& despachantes_;
    Clientes& clientes_;
};
