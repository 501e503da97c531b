/*
 * Searches one DUA by number and year and prints the document with its agent, importer, planned
 * movements and containers. The arguments are checked first, then the workstation is opened, and
 * the search comes before all printing because its result carries the document id and the keys
 * used to look up the rest. Usage errors end with 2; a workstation that does not open or a DUA not
 * found ends with 1.
 */
#include "ctl_dua.h"

#include "busqueda_dua.h"
#include "ctl_puesto.h"
#include "pt_clientes.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"

#include <QRegularExpression>
#include <cstdio>

namespace {

QString fecha(TDateTime v, const char* formato) {
    // A date that is not valid shows as "-", not as a day computed from a meaningless number.
    return zarpel::fecha_valida(v) ? zarpel::to_qdatetime(v).toString(formato) : QStringLiteral("-");
}

// Fifteen significant digits keep large amounts whole: 1234567 prints as "1234567", where the
// default precision of 6 would give "1.23457e+06". Trailing zeros are dropped, so 1250.50 prints
// as "1250.5".
QString numero(double v) { return QString::number(v, 'g', 15); }

void imprimo_documento(const DocumentoDua& d, const Despachante& despachante, const Cliente& importador) {
    std::printf("DUA %s/%d guardado como documento %d\n", qPrintable(d.numero), d.ano, d.id);
    std::printf("  Viaje:        %s\n", qPrintable(d.viaje));
    std::printf("  Verificador:  %s\n", qPrintable(d.verificador));
    std::printf("  Despachante:  %d %s (codigo %s, documento %d %s)\n", despachante.id,
                qPrintable(despachante.nombre), qPrintable(despachante.codDespa), despachante.tipoDoc,
                qPrintable(despachante.numDoc));
    std::printf("  Importador:   %d %s (documento %d %s)\n", importador.id, qPrintable(importador.nombre),
                importador.tipoDoc, qPrintable(importador.documento));
    std::printf("  Bultos:       %s  neto %s  bruto %s\n", qPrintable(numero(d.totBultos)), qPrintable(numero(d.totNeto)),
                qPrintable(numero(d.totBruto)));
    std::printf("  Mercaderia:   %s\n", qPrintable(d.descripcion));
    std::printf("  Marcas:       %s\n", qPrintable(d.marcas));
    std::printf("  Numerado:     %s\n", qPrintable(fecha(d.FechaNumerado, "dd/MM/yyyy")));
    std::printf("  Factura:      %s  movimiento en deposito %s\n",
                qPrintable(d.factura.isEmpty() ? QStringLiteral("-") : d.factura), qPrintable(numero(d.MovimientoDepo)));
}

void imprimo_contenedores(const TContenedores& lista) {
    std::printf("Contenedores (%d):\n", lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
        const TContenedor& c = lista.Get_Item(i);
        std::printf("  %-12s %3d pies  precinto %-12s salida %d\n", qPrintable(c.Numero), c.Tamano,
                    qPrintable(c.Precinto1), c.OrdinalSalida);
    }
}

void imprimo_movimientos(const TMovimientosDua& lista) {
    std::printf("Movimientos previstos (%d):\n", lista.Count());
    for (int i = 0; i < lista.Count(); ++i) {
        const TMovimientoDua& m = lista.Get_Item(i);
        // One column serves both kinds of trailer: matriculaZorra wins when both are filled, and
        // matriculaSemi shows only when the other is empty.
        const QString remolque = m.matriculaZorra.isEmpty() ? m.matriculaSemi : m.matriculaZorra;
        std::printf("  %2d %-2s %-4s %-10s %-10s %s\n", m.ordinal, qPrintable(m.tipo), qPrintable(m.estado),
                    qPrintable(m.matriculaCamion), qPrintable(remolque),
                    qPrintable(fecha(m.fechahora, "dd/MM/yyyy HH:mm:ss")));
    }
}

// The number goes to the search as typed, which reads it as the gate does ("12a" is 12).
bool argumentosValidos(const QStringList& args) {
    static const QRegularExpression ano("^\\d{4}$");
    // The size is tested first, since the indexing after it relies on there being two arguments.
    // Exactly four digits also means the later toInt() of the year cannot fail.
    return args.size() == 2 && numero_dua(args[0]) > 0 && ano.match(args[1]).hasMatch();
}

}  // namespace

int ctl_dua(const QStringList& args) {
    if (!argumentosValidos(args)) {
        std::fprintf(stderr, "uso: zarpelctl dua NUMERO ANO   (NUMERO de 1 a 999999, ANO de 4 cifras)\n");
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;

    const ResultadoDua r = busco_dua(*puesto, args[0], args[1].toInt());
    if (!r.encontrado()) {
        std::fprintf(stderr, "%s\n", qPrintable(r.mensaje_con_deposito()));
        return 1;
    }
    const DocumentoDua& doc = r.documento;
    // An agent or importer whose key finds no record is printed from a default-constructed one, so
    // the rest of the document still comes out.
    imprimo_documento(doc, puesto->despachantes->cargo_por_id(doc.despachante).value_or(Despachante{}),
                      puesto->clientes->cargo_por_id(doc.cliente).value_or(Cliente{}));
    imprimo_movimientos(doc.MovimientosDua);
    // The containers as stored, older ones included.
    if (const auto guardado = puesto->documentos->cargo_por_id(doc.id)) imprimo_contenedores(guardado->Contenedores);
    return 0;
}
