#include "ctl_ingreso.h"

#include "busqueda_dua.h"
#include "imp_query.h"
#include "ctl_puesto.h"
#include "listas.h"
#include "registro_ingreso.h"
#include "validacion_entrada.h"
#include "ctl_voucher.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"

#include <QCommandLineParser>
#include <cstdio>
#include <optional>

namespace {

const char kUso[] =
    "uso: zarpelctl ingreso DUA ANO ORDINAL --matricula PLACA [--empresa ID] [--semi ID] [--chofer ID]\n"
    "                       [--sin CONTENEDOR]... [--observaciones TEXTO] [--voucher-pdf ARCHIVO]\n"
    "                       [--confirmo-reenvio]\n"
    "     zarpelctl ingreso --reenviar ID [--voucher-pdf ARCHIVO] [--confirmo-reenvio]\n";

struct Pedido {
    QString dua;  // as typed; the search reads its number
    int ano = 0;
    int ordinal = 0;
    DatosIngreso datos;
    QStringList sin;
    QString voucherPdf;
};

std::optional<int> entero(const QString& texto) {
    bool ok = false;
    const int n = texto.toInt(&ok);
    return ok && n >= 0 ? std::optional<int>(n) : std::nullopt;
}

std::optional<Pedido> leo_pedido(const QStringList& args) {
    QCommandLineParser p;
    p.addOptions({{"matricula", "", "placa"}, {"empresa", "", "id"}, {"semi", "", "id"},
                  {"chofer", "", "id"}, {"sin", "", "contenedor"}, {"observaciones", "", "texto"}, {"voucher-pdf", "", "archivo"},
                  {"confirmo-reenvio", ""}});
    if (!p.parse(QStringList{"zarpelctl"} + args) || p.positionalArguments().size() != 3) return std::nullopt;
    const QStringList pos = p.positionalArguments();
    const auto ano = entero(pos[1]);
    const auto ordinal = entero(pos[2]);
    const auto empresa = entero(p.value("empresa").isEmpty() ? "0" : p.value("empresa"));
    const auto semi = entero(p.value("semi").isEmpty() ? "0" : p.value("semi"));
    const auto chofer = entero(p.value("chofer").isEmpty() ? "0" : p.value("chofer"));
    if (numero_dua(pos[0]) == 0 || !ano || !ordinal || !empresa || !semi || !chofer || p.value("matricula").isEmpty())
        return std::nullopt;
    Pedido pedido;
    pedido.dua = pos[0];
    pedido.ano = *ano;
    pedido.ordinal = *ordinal;
    pedido.datos.ordinal = *ordinal;
    pedido.datos.matricula = p.value("matricula");
    pedido.datos.empresa = *empresa;
    pedido.datos.semi = *semi;
    pedido.datos.chofer = *chofer;
    pedido.datos.observaciones = p.value("observaciones");
    pedido.datos.confirmoReenvio = p.isSet("confirmo-reenvio");
    pedido.sin = p.values("sin");
    pedido.voucherPdf = p.value("voucher-pdf");
    return pedido;
}

// A carrier, semi-trailer or driver given by id must be master data in use: an id that is
// not there (or is deactivated) would be stored with the movement and rewrite the truck's
// carrier to nobody. Told naming the option and the id, before anything is stored.
QString id_rehusado(Puesto& puesto, const Pedido& pedido) {
    struct Opcion {
        const char* opcion;
        int id;
        const char* tabla;
        const char* que;
    };
    const Opcion opciones[] = {{"--empresa", pedido.datos.empresa, "transportistas", "transportista"},
                               {"--semi", pedido.datos.semi, "camiones", "semirremolque ni camion"},
                               {"--chofer", pedido.datos.chofer, "choferes", "chofer"}};
    for (const Opcion& o : opciones) {
        if (o.id == 0) continue;
        TImpQuery q(&puesto.baseZarpel(), true);
        q.SQL() = {QStringLiteral("select activo"), QStringLiteral("from %1").arg(o.tabla),
                   QStringLiteral("where id = %1").arg(o.id)};
        q.Open();
        if (q.Eof()) return QStringLiteral("%1 %2: no hay ningun %3 con ese id").arg(o.opcion).arg(o.id).arg(o.que);
        if (q.Fields(0).AsInteger() != 1)
            return QStringLiteral("%1 %2: ese %3 esta dado de baja (inactivo)").arg(o.opcion).arg(o.id).arg(o.que);
    }
    return {};
}

// "Buscar": a DUA that could not be stored stops here, with the reason.
std::optional<ResultadoDua> busco(Puesto& puesto, const Pedido& pedido) {
    const ResultadoDua r = busco_dua(puesto, pedido.dua, pedido.ano);
    if (r.encontrado()) return r;
    std::fprintf(stderr, "%s\n", qPrintable(r.mensaje_con_deposito()));
    return std::nullopt;
}

// The containers of the exit, all ticked but those named with --sin; a name that
// does not leave with this exit is a mistake worth stopping for.
std::optional<QStringList> contenedores_marcados(Puesto& puesto, const DocumentoDua& documento, const Pedido& pedido) {
    zarpel::VectorReportList lista;
    puesto.contenedores->cargo_lista_de_ordinal_de_salida(documento.id, pedido.ordinal, lista);
    QStringList marcados;
    for (const auto& fila : lista.rows) marcados << fila.caption;
    for (const QString& sin : pedido.sin) {
        if (marcados.removeAll(sin) == 0) {
            std::fprintf(stderr, "El contenedor %s no sale con la salida %d\n", qPrintable(sin), pedido.ordinal);
            return std::nullopt;
        }
    }
    return marcados;
}

// Why the work stopped; a trip sent before without answer also says how to send it anyway.
void imprimo_mensaje(const ResultadoIngreso& r) {
    for (const QString& aviso : r.avisos) std::fprintf(stderr, "%s\n", qPrintable(aviso));
    if (r.rehusado()) std::fprintf(stderr, "%s\n", qPrintable(r.mensaje));
    if (!r.por_confirmar()) return;
    std::fprintf(stderr, "%s\n", qPrintable(r.pregunta));
    std::fputs("Para reenviarlo, repita el comando con --confirmo-reenvio\n", stderr);
}

void imprimo_resultado(const ResultadoIngreso& r) {
    for (const zarpel::FilaRespuesta& fila : r.respuesta.filas) {
        const char* marca = fila.icono == zarpel::IconoRespuesta::Aceptado    ? "ACEPTADO"
                            : fila.icono == zarpel::IconoRespuesta::Rechazado ? "RECHAZADO"
                                                                              : "-";
        std::printf("Respuesta: %s [%s] %s\n", marca, qPrintable(fila.descripcion), qPrintable(fila.ayuda));
    }
    std::printf("Movimiento: %s\nEstado: %s\n", qPrintable(codigo_movimiento(r.idMovimiento)), qPrintable(r.estado));
    // How far a trip without answer got; an answered one speaks through its rows.
    if ((r.enviado || r.enEspera) && !r.envio.respondido())
        std::printf("Envio DNA: %s (%s)\n", qPrintable(zarpel::palabras_estado(r.envio.estado)),
                    qPrintable(zarpel::texto_causa(r.envio)));
    if (!r.aviso.isEmpty()) std::printf("%s\n", qPrintable(r.aviso));
}

// The voucher of an accepted trip, when a PDF was asked for; the exit code of the command.
// A trip customs accepted for a movement the gate had already taken past "ING" leaves
// the movement in its state, with the customs number.
int termino(Puesto& puesto, const ResultadoIngreso& r, const QString& voucherPdf) {
    imprimo_resultado(r);
    // Accepted without a number is accepted: the reconciliation lists it for the number.
    if (!r.aceptado) return 1;
    if (voucherPdf.isEmpty()) return 0;
    const zarpel::Resultado pdf = escribo_voucher_pdf(puesto, r.idMovimiento, voucherPdf);
    if (!pdf.hecho()) std::fprintf(stderr, "%s\n", qPrintable(pdf.mensaje));
    return pdf.hecho() ? 0 : 1;
}

// zarpelctl ingreso --reenviar ID: the trip of a movement customs has not accepted,
// sent again whatever state the gate took the movement to.
int reenvio(const QStringList& args) {
    QCommandLineParser p;
    p.addOptions({{"reenviar", "", "id"}, {"voucher-pdf", "", "archivo"}, {"confirmo-reenvio", ""}});
    const auto id = entero(p.parse(QStringList{"zarpelctl"} + args) ? p.value("reenviar") : QString());
    if (!id || *id == 0 || !p.positionalArguments().isEmpty()) {
        std::fputs(kUso, stderr);
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    const ResultadoIngreso r = envio_viaje(*puesto, *id, p.isSet("confirmo-reenvio"));
    imprimo_mensaje(r);
    if (!r.enviado) return 1;
    return termino(*puesto, r, p.value("voucher-pdf"));
}

}  // namespace

int ctl_ingreso(const QStringList& args) {
    if (args.contains("--reenviar")) return reenvio(args);
    const auto pedido = leo_pedido(args);
    if (!pedido) {
        std::fputs(kUso, stderr);
        return 2;
    }
    // Before the search, which stores the DUA.
    if (const QString motivo = zarpel::texto_rehusado(pedido->datos); !motivo.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(motivo));
        return 2;
    }
    const auto puesto = ctl::abro_puesto();
    if (!puesto) return 1;
    if (const QString motivo = id_rehusado(*puesto, *pedido); !motivo.isEmpty()) {
        std::fprintf(stderr, "zarpelctl ingreso %s\n", qPrintable(motivo));
        return 2;
    }
    const auto dua = busco(*puesto, *pedido);
    if (!dua) return 1;
    const DocumentoDua& documento = dua->documento;
    if (!documento.MovimientosDua.Get_Ordinal_salida(pedido->ordinal)) {
        std::fprintf(stderr, "El DUA %s/%d no tiene la salida prevista %d\n", qPrintable(dua->dua), dua->ano,
                     pedido->ordinal);
        return 1;
    }
    const auto contenedores = contenedores_marcados(*puesto, documento, *pedido);
    if (!contenedores) return 2;
    DatosIngreso datos = pedido->datos;
    datos.contenedores = *contenedores;
    const ResultadoIngreso r = registro_ingreso(*puesto, documento, datos);
    imprimo_mensaje(r);
    if (r.idMovimiento == 0) return 1;
    return termino(*puesto, r, pedido->voucherPdf);
}
