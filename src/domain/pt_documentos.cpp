#include "pt_documentos.h"

#include "codigos.h"
#include "consultas_entidad.h"
#include "transaccion.h"

using namespace zarpel::entidad;

Documentos::Documentos(DBConn* db, DBConn* dbdepo, const DocumentosEnlaces& enlaces)
    : Contenedores(enlaces.contenedores), cons(db, true), cons_depo(dbdepo, true), enlaces_(enlaces) {
    // Added now or there already: either way the document can use it.
    (void)cons.verificar_campo("movimientoDepo_ano", "documentos", ftInteger, 0);
}

void Documentos::inicializar() {
    tipo = 0;
    ano = 0;
    Cod = 0;
    cliente = 0;
    despachante = 0;
    MovimientoDepo = 0;
    numero.clear();
    viaje.clear();
    factura.clear();
    Contenedores.Clear();
    MovimientosDua.Clear();
}

QStringList Documentos::lineas_update() const {
    return {"update documentos",
            "set numero = " + cons.StrQuoted(numero) + ",",
            "tipo = " + QString::number(tipo) + ",",
            "ano = " + QString::number(ano) + ",",
            "codCliente = " + QString::number(cliente) + ",",
            "codDespa = " + QString::number(despachante) + ",",
            "verificador = " + cons.StrQuoted(verificador) + ",",
            "numeroDeViaje = " + cons.StrQuoted(viaje) + ",",
            "factura = " + cons.StrQuoted(factura) + ",",
            "marcas= " + cons.StrQuoted(marcas) + ",",
            "descripcion= " + cons.StrQuoted(descripcion) + ",",
            "totBultos = " + TImpQuery::FloatToStr(totBultos) + ",",
            "totBruto = " + TImpQuery::FloatToStr(totBruto) + ",",
            "totNeto = " + TImpQuery::FloatToStr(totNeto) + ",",
            "fechaNum= " + cons.StrQuoted(zarpel::fecha_yyyymmdd(FechaNumerado)) + ",",
            "MovimientoDepo = " + TImpQuery::FloatToStr(MovimientoDepo),
            "where id = " + QString::number(Cod)};
}

// Whether the row was there to update; a driver that does not count rows is trusted.
bool Documentos::actualizo_fila() {
    preparo(cons, lineas_update());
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
bool Documentos::tomo_fila_guardada(const zarpel::odbc::OdbcError& rechazo) {
    preparo(cons, {"delete from documentos", "where id = " + QString::number(Cod)});
    cons.ExecSQL();
    Cod = existe_el_documento(numero, ano, tipo);
    if (Cod == 0) throw rechazo;  // refused for another reason after all
    if (abro(cons, {"select factura, MovimientoDepo from documentos", "where id = " + QString::number(Cod)})) {
        if (factura.isEmpty()) factura = cons.FieldByName("factura").AsString();
        if (MovimientoDepo == 0) MovimientoDepo = cons.FieldByName("MovimientoDepo").AsFloat();
    }
    cons.Close();
    return actualizo_fila();
}

bool Documentos::salvo() {
    // The row with its planned exits and containers is one unit: a document never
    // stays with only some of them, nor a new one as its key alone.
    Transaccion unidad(*cons.Database());
    bool escrita = false;
    if (Cod != 0) {
        escrita = actualizo_fila();
    } else {
        Cod = cons.ProximoCodigo("documentos", 0, "ID");
        try {
            // Inside a transaction the refusal must not spoil the rest of it.
            PuntoDeRetorno punto(*cons.Database());
            escrita = actualizo_fila();
            punto.confirmo();
        } catch (const zarpel::odbc::OdbcError& e) {
            if (!e.isDuplicateKey()) throw;
            escrita = tomo_fila_guardada(e);
        }
    }
    // Planned movements and containers of a document that is not stored would belong to no one.
    if (!escrita) return false;
    MovimientosDua.salvo(Cod, cons);
    borro_movimientos_dua_repetidos();
    Contenedores.salvo(Cod, cons);
    unidad.confirmo();
    return true;
}

// Two workstations saving the same document at once interleave their replacements
// of the planned movements and may leave each planned movement twice; the exact
// copies go, the one of the lowest key stays.
void Documentos::borro_movimientos_dua_repetidos() {
    QStringList mismo;
    for (const char* c : {"ordinal", "tipo", "estado", "matriculaCamion", "matriculaZorra", "matriculaSemi", "fecha",
                          "hora"})
        mismo << QString("(o.%1 = movimientosDua.%1 or (o.%1 is null and movimientosDua.%1 is null))").arg(c);
    preparo(cons, {"delete from movimientosDua",
                   "where idDocumento = " + QString::number(Cod),
                   "and exists (select 1 from movimientosDua o",
                   "where o.idDocumento = movimientosDua.idDocumento and o.id < movimientosDua.id",
                   "and " + mismo.join(" and ") + ")"});
    cons.ExecSQL();
}

bool Documentos::cargo_por_id(int id) {
    if (!abro(cons, {"Select * from documentos", "Where id = " + QString::number(id)})) {
        cons.Close();
        return false;
    }
    Cod = cons.FieldByName("id").AsInteger();
    numero = cons.FieldByName("numero").AsString();
    tipo = cons.FieldByName("tipo").AsInteger();
    ano = cons.FieldByName("ano").AsInteger();
    viaje = cons.FieldByName("numeroDeViaje").AsString();
    cliente = cons.FieldByName("codCliente").AsInteger();
    despachante = cons.FieldByName("codDespa").AsInteger();
    verificador = cons.FieldByName("verificador").AsString();
    factura = cons.FieldByName("factura").AsString();
    descripcion = cons.FieldByName("descripcion").AsString();
    marcas = cons.FieldByName("marcas").AsString();
    totBultos = cons.FieldByName("totBultos").AsFloat();
    totBruto = cons.FieldByName("totBruto").AsFloat();
    totNeto = cons.FieldByName("totNeto").AsFloat();
    MovimientoDepo = cons.FieldByName("MovimientoDepo").AsFloat();
    FechaNumerado = TImpQuery::strYYYYMMDDtodate(cons.FieldByName("FechaNum").AsString());
    Contenedores.cargo(id, cons);
    return true;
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

bool Documentos::reservo_ingreso_en_deposito() {
    const QString tenia = MovimientoDepo == 0 ? QString("(MovimientoDepo = 0 or MovimientoDepo is null)")
                                              : "MovimientoDepo = " + TImpQuery::FloatToStr(MovimientoDepo);
    preparo(cons, {"update documentos", "set MovimientoDepo = -1", "where id = " + QString::number(Cod),
                   "and " + tenia});
    cons.ExecSQL();
    return cons.FilasAfectadas() != 0;
}

void Documentos::bloqueo_fila(int id) {
    preparo(cons, {"update documentos", "set MovimientoDepo = MovimientoDepo", "where id = " + QString::number(id)});
    cons.ExecSQL();
}

void Documentos::salvo_movimiento_depo() {
    preparo(cons, {"update documentos", "set MovimientoDepo = " + TImpQuery::FloatToStr(MovimientoDepo),
                   "where id = " + QString::number(Cod)});
    cons.ExecSQL();
}
