#include "ctl_dua.h"

#include "ctl_puesto.h"
#include "texto.h"
#include "message_seam.h"

#include <QRegularExpression>
#include <cstdio>

namespace {


QString fecha(TDateTime v, const char* formato) {
    return zarpel::fecha_valida(v) ? zarpel::to_qdatetime(v).toString(formato) : QStringLiteral("-");
}

QString numero(double v) { return QString::number(v, 'g', 15); }

void imprimo_documento(const Documentos& d, const Despachantes& despachante, const Clientes& importador) {
    std::printf("DUA %s/%d guardado como documento %d\n", qPrintable(d.numero), d.ano, d.Id());
    std::printf("  Viaje:        %s\n", qPrintable(d.viaje));
    std::printf("  Verificador:  %s\n", qPrintable(d.verificador));
    std::printf("  Despachante:  %d %s (codigo %s, documento %d %s)\n", despachante.Id(),
                qPrintable(despachante.nombre), qPrintable(despachante.codDespa), despachante.tipoDoc,
                qPrintable(despachante.numDoc));
    std::printf("  Importador:   %d %s (documento %d %s)\n", importador.Id(), qPrintable(importador.nombre),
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
        const QString remolque = m.matriculaZorra.isEmpty() ? m.matriculaSemi : m.matriculaZorra;
        std::printf("  %2d %-2s %-4s %-10s %-10s %s\n", m.ordinal, qPrintable(m.tipo), qPrintable(m.estado),
                    qPrintable(m.matriculaCamion), qPrintable(remolque),
                    qPrintable(fecha(m.fechahora, "dd/MM/yyyy HH:mm:ss")));
    }
}

bool argumentosValidos(const QStringList& args) {
    static const QRegularExpression numero("^\\d{1,6}$");
    static const QRegularExpression ano("^\\d{4}$");
    return args.size() == 2 && numero.match(args[0]).hasMatch() && ano.match(args[1]).hasMatch();
}

}  // namespace

int ctl_dua(const QStringList& args) {
    if (!argumentosValidos(args)) {
        std::fprintf(stderr, "uso: zarpelctl dua NUMERO ANO   (NUMERO de hasta 6 cifras, ANO de 4)\n");
        return 2;
    }
    bool explicado = false;
    zarpel::set_error_handler([&explicado](const QString& texto) {
        explicado = true;
        std::fprintf(stderr, "%s\n", qPrintable(texto));
    });
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;

    // As the gate entry searches: the number zero-filled to six digits, a stored DUA keeps its key.
    const QString numero = CompletarConCeros(QStringLiteral("%1").arg(args[0].toInt(), 6));
    const int ano = args[1].toInt();
    Documentos& doc = *puesto->documentos;
    doc.inicializar();
    puesto->despachantes->inicializar();
    puesto->clientes->inicializar();
    doc.Seteo_Cod(doc.existe_el_documento(numero, ano, TIPO_DUA));
    if (!doc.actualizar(numero, ano)) {
        // The service answers a DUA it does not know with no voyage, and the download says nothing.
        if (!explicado)
            std::fprintf(stderr, "El servicio de DUA no tiene el DUA %s/%d\n", qPrintable(numero), ano);
        return 1;
    }
    imprimo_documento(doc, *puesto->despachantes, *puesto->clientes);
    imprimo_movimientos(doc.MovimientosDua);
    doc.cargo_por_id(doc.Id());  // the containers as stored, older ones included
    imprimo_contenedores(doc.Contenedores);
    return 0;
}
