/*
 * Keeps container rows in step with Contenedor values and answers look-ups on them and on the size
 * table. A save goes from salvo, which refuses unfit texts and opens the unit of work, to
 * escribo_fila, which reserves a key when needed and updates the row, and on to tomo_fila_guardada
 * when a new container's number is already taken. Every method runs its statements through the one
 * query cons, so a result must be read out before the next statement is prepared.
 */
#include "pt_contenedores.h"

#include "consultas_entidad.h"
#include "transaccion.h"
#include "validacion_entrada.h"

using namespace zarpel::entidad;

Contenedores::Contenedores(DBConn* db) : cons(db, true) {}

// Writes all eight columns whatever changed, so the value passed in must carry each of them: an
// empty seal or a movement of 0 replaces what the row held. The lines form one statement, so each
// assignment but the last ends in a comma.
QStringList Contenedores::lineas_update(const Contenedor& c) const {
    return {"update contenedores",
            "set dua = " + QString::number(c.idDua) + ",",
            "idMovimiento = " + QString::number(c.idMovimiento) + ",",
            "pre1 = " + cons.StrQuoted(c.pre1) + ",",
            "pre2 = " + cons.StrQuoted(c.pre2) + ",",
            "pre3 = " + cons.StrQuoted(c.pre3) + ",",
            "pre4 = " + cons.StrQuoted(c.pre4) + ",",
            "tamano = " + QString::number(c.tamano) + ",",
            "numero = " + cons.StrQuoted(c.numero),
            "where id = " + QString::number(c.id)};
}

QString Contenedores::texto_rehusado(const Contenedor& c) const {
    return zarpel::texto_rehusado({
        {"Contenedor", c.numero, zarpel::ancho::kContenedor},
        {"Precinto", c.pre1, zarpel::ancho::kPrecinto},
        {"Precinto 2", c.pre2, zarpel::ancho::kPrecinto},
        {"Precinto 3", c.pre3, zarpel::ancho::kPrecinto},
        {"Precinto 4", c.pre4, zarpel::ancho::kPrecinto}});
}

zarpel::maestro::Guardado<Contenedor> Contenedores::salvo(const Contenedor& c) {
    zarpel::maestro::Guardado<Contenedor> guardado{c, texto_rehusado(c)};
    // The refusal text was put into the answer on construction, so an unfit container goes back
    // here before any statement runs.
    if (!guardado.hecho()) return guardado;
    // The work is done on a copy because escribo_fila changes the id and perhaps the movement. On
    // failure the answer still holds the caller's values, not a key that was rolled back.
    Contenedor escrito = c;
    QString error;
    // The placeholder of a new container and its fill are one unit: no row holding only
    // its key stays after a failure or a kill.
    if (!en_una_unidad(*cons.Database(), error, [&] { return escribo_fila(escrito, error); })) {
        guardado.mensaje = error.isEmpty() ? QStringLiteral("El contenedor ") + c.numero + " no se pudo guardar" : error;
        return guardado;
    }
    guardado.valor = escrito;
    return guardado;
}

bool Contenedores::escribo_fila(Contenedor& c, QString& error) {
    // Must be taken before the key is reserved: from then on c.id is no longer 0, and the
    // duplicate case below could not tell a new container from a stored one.
    const bool nuevo = c.id == 0;
    if (nuevo && !inserto_clave_nueva(cons, "contenedores", c.id, &error)) return false;
    {
        // A new container's duplicate number is tolerated: the update must not spoil the transaction.
        PuntoDeRetorno punto(*cons.Database());
        preparo(cons, lineas_update(c));
        try {
            cons.ExecSQL();
            punto.confirmo();
            return true;
        } catch (const zarpel::odbc::OdbcError& e) {
            error = texto_de_error(e);
            // Only a new container may go on after a duplicate key. For a stored one the number
            // belongs to another row of the document, and merging the two would lose a container.
            if (!nuevo || !e.isDuplicateKey()) return false;
        } catch (const std::runtime_error& e) {
            error = texto_de_error(e);
            return false;
        }
    }
    // The savepoint is out of scope by now. The refusal is dropped so that a text found in error
    // after the next call can only come from that call; an empty one means that no stored row was
    // found, and gets the general message.
    error.clear();
    if (tomo_fila_guardada(c, error)) return true;
    if (error.isEmpty()) error = QStringLiteral("El contenedor ") + c.numero + " no se pudo guardar";
    return false;
}

// A new container whose document already holds that number (typed at the gate
// again, or stored by another workstation meanwhile) is that row: the unique index
// on document and number refused the update of the bare row reserved here, which
// goes; the stored row takes what was typed and keeps its movement.
bool Contenedores::tomo_fila_guardada(Contenedor& c, QString& error) {
    // The bare row goes first because the next line overwrites c.id, the only record of its key.
    if (!ejecuto(cons, {"delete from contenedores", "where id = " + QString::number(c.id)}, &error)) return false;
    c.id = doy_id_por_Documento_y_numero(c.idDua, c.numero);
    if (c.id == 0) return false;
    // A movement of 0 means none. If the stored row belongs to movement 57 and the typed container
    // has 0, 57 is read back here, as the update below would otherwise detach it.
    if (c.idMovimiento == 0)
        c.idMovimiento = primer_entero(cons, {"select idMovimiento from contenedores", "where id = " + QString::number(c.id)});
    return ejecuto(cons, lineas_update(c), &error);
}

Contenedor Contenedores::leo_fila() const {
    Contenedor c;
    c.id = cons.FieldByName("id").AsInteger();
    c.numero = cons.FieldByName("numero").AsString();
    c.idDua = cons.FieldByName("dua").AsInteger();
    c.pre1 = cons.FieldByName("pre1").AsString();
    c.tamano = cons.FieldByName("tamano").AsInteger();
    return c;
}

// The query is closed whether or not a row was found, which leaves cons ready for the next
// statement.
std::optional<Contenedor> Contenedores::cargo_por_id(int id) {
    std::optional<Contenedor> c;
    if (abro(cons, {"Select * from contenedores", "Where id = " + QString::number(id)})) c = leo_fila();
    cons.Close();
    return c;
}

void Contenedores::cargo_por_id_movimiento(int idMov, QStringList& l) {
    l.clear();
    // The result of abro can be ignored: with no rows the loop ends at once and the list stays
    // empty.
    abro(cons, {"Select * from contenedores", "Where idmovimiento = " + QString::number(idMov)});
    for (; !cons.Eof(); cons.Next()) l << cons.FieldByName("numero").AsString();
    cons.Close();
}

// Answers 0 when the document has no such number, which tomo_fila_guardada takes as a failed save.
int Contenedores::doy_id_por_Documento_y_numero(int IdDoc, const QString& codigo) {
    return primer_entero(cons, {"select id from contenedores", "Where dua = " + QString::number(IdDoc),
                                "and numero = " + cons.StrQuoted(codigo)});
}

bool Contenedores::existe_contenedor(const QString& num, int idDoc) {
    return hay_filas(cons, {"select id from contenedores",
                            "Where numero = " + cons.StrQuoted(num) + " and dua = " + QString::number(idDoc)});
}

// Writing 0 puts the containers back among those that cargo_combo_sin_afectar offers.
void Contenedores::seteo_contenedores_del_movimiento(int IdMov) {
    preparo(cons, {"update contenedores", "set idmovimiento=0 where idmovimiento=" + QString::number(IdMov)});
    cons.ExecSQL();
}

// Selects on ordinalsalida, a column that lineas_update does not write, so saving a container
// leaves its planned exit as it was.
std::vector<ContenedorDeSalida> Contenedores::cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal) {
    std::vector<ContenedorDeSalida> lista;
    preparo(cons, {"select * from contenedores",
                   "where dua = " + QString::number(idDoc) + " and ordinalsalida=" + QString::number(ordinal)});
    trazo_sentencia("selectContenedores.txt", cons);
    cons.Open();
    while (!cons.Eof()) {
        lista.push_back({cons.FieldByName("id").AsInteger(), cons.FieldByName("numero").AsString(),
                         cons.FieldByName("pre1").AsString()});
        cons.Next();
    }
    cons.Close();
    return lista;
}

void Contenedores::cargo_lista_de_ordinal_de_salida(int idDoc, int ordinal, zarpel::ReportList& lista) {
    lista.clear();
    for (const ContenedorDeSalida& c : cargo_lista_de_ordinal_de_salida(idDoc, ordinal))
        lista.addRow(c.numero, {c.precinto}, true, c.id);
}

// Relies on 0 as the mark of a free container; a null movement would not match this condition.
void Contenedores::cargo_combo_sin_afectar(zarpel::PickList& combo, int idDoc) {
    lleno_lista(cons, {"select id, numero from contenedores",
                       "where dua = " + QString::number(idDoc) + " and idMovimiento = 0 order by numero"},
                "numero", combo);
}

void Contenedores::cargo_combo_tamanos_descripcion(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, descripcion from tamanos"}, "descripcion", combo);
}

void Contenedores::cargo_combo_tamanos_codigos(zarpel::PickList& combo) {
    lleno_lista(cons, {"select id, codigo from tamanos"}, "codigo", combo);
}

int Contenedores::doy_id_por_codigo_de_tamano(const QString& codigo) {
    return primer_entero(cons, {"select id from tamanos", "Where codigo = " + cons.StrQuoted(codigo)});
}

// Reads the text before closing the query, and answers an empty one when the size does not exist.
QString Contenedores::doy_descripcion_de_tamano_por_id(int id) {
    const QString descripcion = abro(cons, {"select descripcion from tamanos", "Where id = " + QString::number(id)})
                                    ? cons.Fields(0).AsString()
                                    : QString();
    cons.Close();
    return descripcion;
}
