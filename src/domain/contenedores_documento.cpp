/*
 * Keeps a document's containers in memory and moves them to and from the "contenedores" table.
 * Saving goes container by container: look it up, reserve a row with a new key, then fill that row
 * by key. Loading replaces the list with what is stored.
 */
#include "contenedores_documento.h"

#include "consultas_entidad.h"

using namespace zarpel::entidad;

// The reference stays good while more containers are added, because a deque does not move its
// elements when it grows at the end; callers fill the item through it.
TContenedor& TContenedores::add() { return items_.emplace_back(); }

void TContenedores::salvo(int id, TImpQuery& Cons) {
    for (const auto& c : items_) {
        // With A stored and A and B in the list, only B is written, and A keeps its stored seals
        // and size even if the list differs. A number repeated in the list finds the row its first
        // copy made.
        if (hay_filas(Cons, {"select id from contenedores",
                             "Where numero = " + Cons.StrQuoted(c.Numero) + " and dua = " + QString::number(id)}))
            continue;
        const int clave = Cons.ProximoCodigo("contenedores", 0, "ID");
        preparo(Cons, {"update contenedores",
                       "set dua = " + QString::number(id) + ",",
                       "idMovimiento = " + QString::number(c.IdMovimiento) + ",",
                       "OrdinalSalida = " + QString::number(c.OrdinalSalida) + ",",
                       "pre1 = " + Cons.StrQuoted(c.Precinto1) + ",",
                       "pre2 = " + Cons.StrQuoted(c.Precinto2) + ",",
                       "tamano = " + QString::number(c.Tamano) + ",",
                       "numero = " + Cons.StrQuoted(c.Numero),
                       "where id = " + QString::number(clave)});
        // Traced before it runs, so a statement the database refuses is on file too.
        trazo_sentencia("salvoCont.txt", Cons);
        try {
            PuntoDeRetorno punto(*Cons.Database());  // inside a transaction, the refusal spoils nothing else
            Cons.ExecSQL();
            punto.confirmo();
        } catch (const zarpel::odbc::OdbcError& e) {
            // Only a duplicate key means the container is already there; any other error goes up
            // to the caller.
            if (!e.isDuplicateKey()) throw;
            // Another workstation stored this container for the document between the
            // look-up and the update (the unique index on document and number refused
            // ours): its row stands, the bare one reserved here goes.
            preparo(Cons, {"delete from contenedores", "where id = " + QString::number(clave)});
            Cons.ExecSQL();
        }
    }
}

void TContenedores::cargo(int id, TImpQuery& Cons) {
    items_.clear();
    abro(Cons, {"select * from contenedores", "where dua=" + QString::number(id), "order by id"});
    while (!Cons.Eof()) {
        TContenedor& c = add();
        c.Numero = Cons.FieldByName("numero").AsString();
        c.Tamano = Cons.FieldByName("tamano").AsInteger();
        c.Precinto1 = Cons.FieldByName("pre1").AsString();
        c.Precinto2 = Cons.FieldByName("pre2").AsString();
        c.OrdinalSalida = Cons.FieldByName("OrdinalSalida").AsInteger();
        c.IdMovimiento = Cons.FieldByName("IdMovimiento").AsInteger();
        Cons.Next();
    }
    Cons.Close();
}
