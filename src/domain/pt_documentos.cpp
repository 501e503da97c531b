#include "pt_documentos.h"

#include "codigos.h"
#include "consultas_entidad.h"
#include "transaccion.h"

using namespace zarpel::entidad;

Documentos::Documentos(DBConn* db) : cons(db, true) {}

QStringList Documentos::lineas_update(const DocumentoDua& d) const {
    return {"update documentos",
            "set numero = " + cons.StrQuoted(d.numero) + ",",
            "tipo = " + QString::number(d.tipo) + ",",
            "ano = " + QString::number(d.ano) + ",",
            "codCliente = " + QString::number(d.cliente) + ",",
            "codDespa = " + QString::number(d.despachante) + ",",
            "verificador = " + cons.StrQuoted(d.verificador) + ",",
            "numeroDeViaje = " + cons.StrQuoted(d.viaje) + ",",
            "factura = " + cons.StrQuoted(d.factura) + ",",
            "marcas= " + cons.StrQuoted(d.marcas) + ",",
            "descripcion= " + cons.StrQuoted(d.descripcion) + ",",
            "totBultos = " + TImpQuery::FloatToStr(d.totBultos) + ",",
            "totBruto = " + TImpQuery::FloatToStr(d.totBruto) + ",",
            "totNeto = " + TImpQuery::FloatToStr(d.totNeto) + ",",
            "fechaNum= " + cons.StrQuoted(zarpel::fecha_yyyymmdd(d.FechaNumerado)) + ",",
            "MovimientoDepo = " + TImpQuery::FloatToStr(d.MovimientoDepo),
            "where id = " + QString::number(d.id)};
}

// Whether the row was there to update; a driver that does not count rows is trusted.
bool Documentos::actualizo_fila(const DocumentoDua& d) {
    preparo(cons, lineas_update(d));
    trazo_sentencia("salvoMov.txt", cons);
    cons.ExecSQL();
    return cons.FilasAfectadas() != 0;
}

// A new document's row goes in with its key alone and takes its number, year and
// type with the update. When another workstation stored the same document in the
// meantime (both looked it up before either saved), the unique index on those three
// columns refuses the update: the bare row goes, and the save carries on with the
// other workstation's row, as it would have had the look-up found it. What was
// recorded on that row after its download (invoice, stock movement) stays.
bool Documentos::tomo_fila_guardada(DocumentoDua& d, const zarpel::odbc::OdbcError& rechazo) {
    preparo(cons, {"delete from documentos", "where id = " + QString::number(d.id)});
    cons.ExecSQL();
    d.id = existe_el_documento(d.numero, d.ano, d.tipo);
    if (d.id == 0) throw rechazo;  // refused for another reason after all
    if (abro(cons, {"select factura, MovimientoDepo from documentos", "where id = " + QString::number(d.id)})) {
        if (d.factura.isEmpty()) d.factura = cons.FieldByName("factura").AsString();
        if (d.MovimientoDepo == 0) d.MovimientoDepo = cons.FieldByName("MovimientoDepo").AsFloat();
    }
    cons.Close();
    return actualizo_fila(d);
}

bool Documentos::salvo(DocumentoDua& d) {
    // The row with its planned exits and containers is one unit: a document never
    // stays with only some of them, nor a new one as its key alone.
    Transaccion unidad(*cons.Database());
    bool escrita = false;
    if (d.id != 0) {
        escrita = actualizo_fila(d);
    } else {
        d.id = cons.ProximoCodigo("documentos", 0, "ID");
        try {
            // Inside a transaction the refusal must not spoil the rest of it.
            PuntoDeRetorno punto(*cons.Database());
            escrita = actualizo_fila(d);
            punto.confirmo();
        } catch (const zarpel::odbc::OdbcError& e) {
            if (!e.isDuplicateKey()) throw;
            escrita = tomo_fila_guardada(d, e);
        }
    }
    // Planned movements and containers of a document that is not stored would belong to no one.
    if (!escrita) return false;
    d.MovimientosDua.salvo(d.id, cons);
    borro_movimientos_dua_repetidos(d.id);
    d.Contenedores.salvo(d.id, cons);
    unidad.confirmo();
    return true;
}

// Two workstations saving the same document at once interleave their replacements
// of the planned movements and may leave each planned movement twice; the exact
// copies go, the one of the lowest key stays.
void Documentos::borro_movimientos_dua_repetidos(int id) {
    QStringList mismo;
    for (const char* c : {"ordinal", "tipo", "estado", "matriculaCamion", "matriculaZorra", "matriculaSemi", "fecha",
                          "hora"})
        mismo << QString("(o.%1 = movimientosDua.%1 or (o.%1 is null and movimientosDua.%1 is null))").arg(c);
    preparo(cons, {"delete from movimientosDua",
                   "where idDocumento = " + QString::number(id),
                   "and exists (select 1 from movimientosDua o",
                   "where o.idDocumento = movimientosDua.idDocumento and o.id < movimientosDua.id",
                   "and " + mismo.join(" and ") + ")"});
    cons.ExecSQL();
}

std::optional<DocumentoDua> Documentos::cargo_por_id(int id) {
    if (!abro(cons, {"Select * from documentos", "Where id = " + QString::number(id)})) {
        cons.Close();
        return std::nullopt;
    }
    DocumentoDua d;
    d.id = cons.FieldByName("id").AsInteger();
    d.numero = cons.FieldByName("numero").AsString();
    d.tipo = cons.FieldByName("tipo").AsInteger();
    d.ano = cons.FieldByName("ano").AsInteger();
    d.viaje = cons.FieldByName("numeroDeViaje").AsString();
    d.cliente = cons.FieldByName("codCliente").AsInteger();
    d.despachante = cons.FieldByName("codDespa").AsInteger();
    d.verificador = cons.FieldByName("verificador").AsString();
    d.factura = cons.FieldByName("factura").AsString();
    d.descripcion = cons.FieldByName("descripcion").AsString();
    d.marcas = cons.FieldByName("marcas").AsString();
    d.totBultos = cons.FieldByName("totBultos").AsFloat();
    d.totBruto = cons.FieldByName("totBruto").AsFloat();
    d.totNeto = cons.FieldByName("totNeto").AsFloat();
    d.MovimientoDepo = cons.FieldByName("MovimientoDepo").AsFloat();
    d.FechaNumerado = TImpQuery::strYYYYMMDDtodate(cons.FieldByName("FechaNum").AsString());
    d.Contenedores.cargo(id, cons);
    return d;
}
int Documentos::existe_el_documento(const QString& num, int anoDoc, int tipoDoc) {
    return primer_entero(cons, {"select id from documentos",
                                "Where numero = " + cons.StrQuoted(num) + " and ano = " +
                                    QString::number(anoDoc) + " and tipo =" + QString::number(tipoDoc)});
}

int Documentos::doy_ultimo_numero_interno() {
    const int maximo = primer_entero(cons, {"select max(id) as maximo from documentos", "Where tipo = 1"});
    return maximo + 1;
}

QString Documentos::doy_viaje_por_id(int id) {
    QString numeroDeViaje;
    if (abro(cons, {"select * from documentos", "Where id = " + QString::number(id)}))
        numeroDeViaje = cons.FieldByName("numerodeviaje").AsString();
    cons.Close();
    return numeroDeViaje;
}

void Documentos::cargo_combo_no_facturados(zarpel::PickList& combo) {
    lleno_lista(cons,
                {"select d.id, d.numero from documentos d, movimientos m",
                 "where ((d.factura=" + cons.StrQuoted(QString()),
                 ")or (d.factura is null))",
                 "and m.estado=" + cons.StrQuoted(kAdministracion),
                 "and m.iddocumento=d.id",
                 "group by d.id, d.numero"},
                "numero", combo);
}

void Documentos::set_factura(const QString& numFac, int idDoc) {
    preparo(cons, {"update documentos", "set factura = " + cons.StrQuoted(numFac), "where id = " + QString::number(idDoc)});
    cons.ExecSQL();
}

bool Documentos::reservo_ingreso_en_deposito(const DocumentoDua& d) {
    const QString tenia = d.MovimientoDepo == 0 ? QString("(MovimientoDepo = 0 or MovimientoDepo is null)")
                                                : "MovimientoDepo = " + TImpQuery::FloatToStr(d.MovimientoDepo);
    preparo(cons, {"update documentos", "set MovimientoDepo = -1", "where id = " + QString::number(d.id),
                   "and " + tenia});
    cons.ExecSQL();
    return cons.FilasAfectadas() != 0;
}

void Documentos::bloqueo_fila(int id) {
    preparo(cons, {"update documentos", "set MovimientoDepo = MovimientoDepo", "where id = " + QString::number(id)});
    cons.ExecSQL();
}

void Documentos::salvo_movimiento_depo(int idDocumento, double movimientoDepo) {
    preparo(cons, {"update documentos", "set MovimientoDepo = " + TImpQuery::FloatToStr(movimientoDepo),
                   "where id = " + QString::number(idDocumento)});
    cons.ExecSQL();
}

void Documentos::conservo_lo_registrado(DocumentoDua& d) {
    if (d.id == 0) return;
    if (abro(cons, {"select factura, MovimientoDepo from documentos", "where id = " + QString::number(d.id)})) {
        d.factura = cons.FieldByName("factura").AsString();
        d.MovimientoDepo = cons.FieldByName("MovimientoDepo").AsFloat();
    }
    cons.Close();
}
