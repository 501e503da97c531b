// The posting is one transaction of the deposit database: a failure or a kill
// leaves nothing of it there.
//
// Several workstations post at once. Every number handed out as highest plus
// one (the stock movement, the manifest entry, the exit, the container) is
// inserted under a unique key, and a number another workstation took between
// the read and the insert moves on to the next one.
#include "posteo_deposito.h"

#include "consultas_entidad.h"
#include "transaccion.h"

#include <stdexcept>

using namespace zarpel::entidad;

namespace {

QString con_dos_decimales(double n) { return QString::number(n, 'f', 2); }

QString hoy(const TImpQuery& q) { return q.fecha_sql(zarpel::to_tdatetime(QDate::currentDate())); }

// Single quotes with inner quotes doubled, an empty text as two quotes on every engine.
QString texto_simple(const TImpQuery& q, const QString& s) { return s.isEmpty() ? QStringLiteral("''") : q.StrQuoted(s); }

QStringList lineas_movimiento_de_stock(const TImpQuery& q, const DocumentoDua& d, const QString& padre,
                                       const QString& codDepo, double m) {
    return {"update carga001 set",
            "padre=" + q.StrQuoted(padre) + ",",
            "conoc=1,",
            "numero=1,",
            "tipo_reg=" + q.StrQuoted("A") + ",",
            "bruto=" + TImpQuery::FloatToStr(d.totBruto) + ",",
            "tipobulto=" + q.StrQuoted("PCS") + ",",
            "deposito=" + q.StrQuoted(codDepo) + ",",
            "marcas=" + q.StrQuoted(d.marcas) + ",",
            "Descrip=" + q.StrQuoted(d.descripcion) + ",",
            "TipoOper=" + q.StrQuoted("I") + ",",
            "TotalBulto=" + TImpQuery::FloatToStr(d.totBultos) + ",",
            "Saldo=" + TImpQuery::FloatToStr(d.totBultos) + ",",
            "estado=0,",
            "Numerado=" + q.StrQuoted("T") + ",",
            "Fecha_ing=" + hoy(q) + ",",
            "Fecha=" + hoy(q) + ",",
            "activo=0,",
            "tarifa=1",
            "where movimiento=" + TImpQuery::FloatToStr(m),
            "and ano_mov=" + QString::number(d.ano)};
}

// The document's manifest entry, found by padre or written now.
int manifiesto(TImpQuery& q, const DocumentoDua& d, const QString& padre) {
    if (abro(q, {"select codigo from carga004", "where numero=" + q.StrQuoted(padre)})) {
        const int k = q.Fields(0).AsInteger();
        q.Close();
        return k;
    }
    const int primero = static_cast<int>(primer_real(q, {"select max(codigo) from carga004"})) + 1;
    const int k = q.InsertoNumeroLibre(primero, [&](int codigo) {
        return QStringList{"insert into carga004 (numero,nombre,codigo) values (", q.StrQuoted(padre) + ",",
                           q.StrQuoted("DUA " + d.numero_y_ano()) + ",",
                           QString::number(codigo) + ")"};
    });
    const QString fecha = q.fecha_sql(d.FechaNumerado);
    preparo(q, {"update carga004 set ", "Fecha=" + fecha + ",", "Fecha_AS=" + fecha + ",", "Aduana=1,",
                "Fecha_front=" + fecha, "where codigo=" + QString::number(k)});
    q.ExecSQL();
    return k;
}

QStringList lineas_salida(const TImpQuery& q, const DocumentoDua& d, int e, double m, const QString& matTractor) {
    const QString ano = QString::number(d.ano);
    return {"Insert Into carga010 (",
            "   Salida, Cod_Doc, Nro_Doc, Cod_Aduana, Ano, Serie, Cantidad, TipoBulto, ",
            "   Estado, Movimiento, Numerado, Operacion, Fecha, Peso, ",
            "   Ano_Mov_Ent, Ano_Mov, Numerado_Anp, Activa, MatCabeza, Facturada, SalPrevDesglose) Values (",
            "  " + QString::number(e),
            ",  19",
            ", " + q.StrQuoted(d.numero),
            ", 1",
            ", " + ano,
            ", 1",
            ", " + TImpQuery::FloatToStr(d.totBultos),
            ", " + q.StrQuoted("PCS"),
            ", 2",
            ", " + TImpQuery::FloatToStr(m),
            ", " + q.StrQuoted("F"),
            ", " + q.StrQuoted("A"),
            ", " + hoy(q),
            ", " + TImpQuery::FloatToStr(d.totBruto),
            ", " + ano,
            ", " + QString::number(QDate::currentDate().year()),
            ", " + q.StrQuoted("F"),
            ", 0",
            ", " + texto_simple(q, matTractor),
            ", 0",
            ", 0",
            ");"};
}

// The exit of the goods; answers its number.
int salida(TImpQuery& q, const DocumentoDua& d, double m, const QString& matTractor) {
    const int primera = static_cast<int>(primer_real(q, {"select Max(Salida) as maxsal from carga010"})) + 1;
    return q.InsertoNumeroLibre(primera, [&](int e) { return lineas_salida(q, d, e, m, matTractor); });
}

// The container's row under the manifest entry, found by number or written now.
int contenedor_de_manifiesto(TImpQuery& q, int k, const TContenedor& cont) {
    if (abro(q, {"select codigo from carga034", "where manifiesto=" + QString::number(k),
                 "and numero=" + q.StrQuoted(cont.Numero)})) {
        const int c = q.Fields(0).AsInteger();
        q.Close();
        return c;
    }
    const int primero = static_cast<int>(primer_real(q, {"select max(codigo) from carga034"})) + 1;
    const int c = q.InsertoNumeroLibre(primero, [&](int codigo) {
        return QStringList{"insert into carga034 (codigo,numero) values (", QString::number(codigo) + ",",
                           q.StrQuoted(cont.Numero) + ")"};
    });
    preparo(q, {"update carga034 set ", "tamano=" + q.StrQuoted(cont.Tamano == 20 ? "20GP" : "40GP") + ",",
                "precinto1=" + q.StrQuoted(cont.Precinto1) + ",", "precinto2=" + q.StrQuoted(cont.Precinto2) + ",",
                "calificador=" + q.StrQuoted("CN") + ",", "manifiesto=" + QString::number(k),
                "where codigo=" + QString::number(c)});
    q.ExecSQL();
    return c;
}

// Links the container to the stock movement unless it is linked already.
void enlazo_contenedor(TImpQuery& q, double m, int ano, int c) {
    const QString claves[] = {"where movimiento=" + TImpQuery::FloatToStr(m), "and ano_mov=" + QString::number(ano),
                              "and contenedor=" + QString::number(c)};
    if (hay_filas(q, {"select * from c0000042", claves[0], claves[1], claves[2]})) return;
    preparo(q, {"insert into c0000042 (movimiento,ano_mov,contenedor) values (", TImpQuery::FloatToStr(m) + ",",
                QString::number(ano) + ",", QString::number(c) + ")"});
    q.ExecSQL();
    preparo(q, {"update c0000042 set", "bultos=0,", "numerado=2,", "operacion=" + q.StrQuoted(QString()) + ",",
                "contenedor_ant=0", claves[0], claves[1], claves[2]});
    q.ExecSQL();
}

// Links the container to the exit. A link stored already (a container listed twice)
// does not stop the posting, nor spoil the rest of its transaction; any other refusal
// does: an exit without its containers is not a posting.
void enlazo_contenedor_a_salida(TImpQuery& q, int e, int c) {
    preparo(q, {"insert into C0000029(salida, contenedor, bultos)",
                "values(" + QString::number(e) + ", " + QString::number(c) + ", 0)"});
    PuntoDeRetorno punto(*q.Database());
    try {
        q.ExecSQL();
        punto.confirmo();
    } catch (const zarpel::odbc::OdbcError& e) {
        if (!e.isDuplicateKey()) throw;
    }
}

}  // namespace

PosteoDeposito::PosteoDeposito(DBConn* dbdepo, const QString& codDepo) : cons_depo(dbdepo, true), codDepo_(codDepo) {}

double PosteoDeposito::reservo_movimiento(int anio, int anoDocumento) {
    const double primero = primer_real(cons_depo, {"select max(numero)", "from carga002"}) + 1;
    const double n = cons_depo.InsertoNumeroLibre(primero, [&](double m) {
        return QStringList{"INSERT INTO carga001 (Movimiento, Ano_Mov)", "VALUES (",
                           con_dos_decimales(m) + "," + QString::number(anio), ")"};
    });
    preparo(cons_depo,
            {"insert into carga002 values (" + con_dos_decimales(n) + "," + QString::number(anoDocumento) + ")"});
    cons_depo.ExecSQL();
    return n;
}

QString PosteoDeposito::padre_en_deposito(const DocumentoDua& d) const {
    return "19 0" + d.numero + "  " + codDepo_ + zarpel::fecha_yyyymmdd(d.FechaNumerado);
}

double PosteoDeposito::ingreso_en_deposito(DocumentoDua& d, const QString& matTractor, bool generar_salida) {
    const QString padre = padre_en_deposito(d);
    Transaccion posteo(*cons_depo.Database());
    const double m = reservo_movimiento(d.ano, d.ano);
    preparo(cons_depo, lineas_movimiento_de_stock(cons_depo, d, padre, codDepo_, m));
    cons_depo.ExecSQL();
    const int k = manifiesto(cons_depo, d, padre);
    const int e = generar_salida ? salida(cons_depo, d, m, matTractor) : 0;
    for (int i = 0; i < d.Contenedores.Count(); ++i) {
        const int c = contenedor_de_manifiesto(cons_depo, k, d.Contenedores.Get_Item(i));
        enlazo_contenedor(cons_depo, m, d.ano, c);
        if (generar_salida) enlazo_contenedor_a_salida(cons_depo, e, c);
    }
    posteo.confirmo();
    d.MovimientoDepo = m;
    return m;
}

// The exit is what tells the last truck's posting from one asked for in the movement
// list; stock movement numbers only grow, so one above the number recorded is newer.
double PosteoDeposito::posteo_sin_registrar(const DocumentoDua& d) {
    const QString padre = padre_en_deposito(d);
    return primer_real(
        cons_depo, {"select max(a.Movimiento) from carga001 a",
                    "where a.padre=" + cons_depo.StrQuoted(padre),
                    "and a.Ano_Mov=" + QString::number(d.ano),
                    "and a.Movimiento>" + TImpQuery::FloatToStr(d.MovimientoDepo),
                    "and exists (select 1 from carga010 s where s.Movimiento=a.Movimiento",
                    "and s.Ano_Mov_Ent=a.Ano_Mov and s.Nro_Doc=" + cons_depo.StrQuoted(d.numero) + ")"});
}

double PosteoDeposito::DoyProxNumero(int anio) {
    const QString ano_sql = QString::number(anio);
    double n = primer_real(cons_depo, {"Select Max(Numero) As MaxNum From carga002 Where ano=" + ano_sql + ";"}) + 1;
    while (hay_filas(cons_depo, {"Select * From carga001", "Where Movimiento = " + TImpQuery::FloatToStr(n),
                                 "And ano_mov = " + ano_sql}))
        ++n;
    preparo(cons_depo, {"Insert Into carga002 Values (", "  " + TImpQuery::FloatToStr(n), ", " + ano_sql, ");"});
    cons_depo.ExecSQL();
    return n;
}

bool PosteoDeposito::Movimiento_Facturado(const DocumentoDua& d) {
    const bool facturado = abro(cons_depo, {"select facturada from carga001",
                                            "where movimiento = " + TImpQuery::FloatToStr(d.MovimientoDepo),
                                            "and ano_mov = " + QString::number(d.ano)}) &&
                           cons_depo.Fields(0).AsInteger() == 1;
    cons_depo.Close();
    return facturado;
}
