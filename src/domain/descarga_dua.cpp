#include "descarga_dua.h"

#include "codigos.h"
#include "auditoria.h"
#include "consultas_entidad.h"
#include "folders.h"
#include "https_client.h"
#include "motivo_intercambio.h"
#include "pt_clientes.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"
#include "relay_paths.h"
#include "respuesta_dua.h"
#include "validacion_dua.h"
#include "texto.h"
#include "transaccion.h"

#include <QRegularExpression>
#include <optional>
#include <stdexcept>

using namespace zarpel::entidad;

namespace {

constexpr int kEsperaDua = 200000;  // ms: the service builds the answer from the customs records

// The operator's sentence names the DUA; the technician's part in brackets says where and why.
QString sin_descarga(const QString& dua, int ano, const QString& motivo) {
    return QStringLiteral("No se pudo descargar el DUA %1/%2. Intente nuevamente (%3)").arg(dua).arg(ano).arg(motivo);
}
const QString kOtroDeposito = "El Dua esta asignado a otro deposito";
const QString kNoEsXml = "La respuesta del servicio de DUA no es un XML valido. Intente nuevamente";

// The answer text; none when the service could not be reached or did not answer 200, and
// then `motivo` says where and why.
std::optional<QString> pido_dua(const QString& dua, int ano_doc, QString& motivo) {
    THttpsClient pag;
    pag.SocketTimeout = kEsperaDua;
    pag.Paso = "Descargando DUA " + dua + "/" + QString::number(ano_doc);
    pag.Cancelable = true;  // nothing is stored until the answer is whole
    const QString url = zarpel::relay_host() + "/ws/wszarpeldua.exe/datosdua";
    const QString respuesta = pag.Post(url, QStringList{"<xml>", zarpel::xml_element("Dua", dua),
                                                        "<Ano>" + QString::number(ano_doc) + "</Ano>", "</xml>"});
    // An answer that came is only a fault when it turns out not to be XML, and then reads so.
    zarpel::EnvioHttp envio = zarpel::sin_respuesta_legible(pag.Envio());
    // The service declares every answer XML; what follows the declaration says what came.
    static const QRegularExpression declaracion(QStringLiteral("^\\s*<\\?xml[^>]*\\?>"));
    envio.primeraLinea = zarpel::primera_linea(QString(respuesta).remove(declaracion));
    motivo = zarpel::motivo_intercambio(url, envio);
    if (pag.httpRes != 200 || !pag.Envio().respondido()) return std::nullopt;
    return respuesta;
}

ResultadoDua resultado(ResultadoDua::Estado estado, const QString& dua, int ano, const QString& mensaje = {}) {
    ResultadoDua r;
    r.estado = estado;
    r.dua = dua;
    r.ano = ano;
    r.mensaje = mensaje;
    return r;
}

QString dua_y_ano(const QString& dua, int ano) { return dua + "/" + QString::number(ano); }

// What an answer that cannot be stored comes to; none when it can be stored.
std::optional<ResultadoDua> rechazo(const LecturaDua& lectura, const QString& codDepo, const QString& dua, int ano) {
    switch (lectura.estado) {
    case LecturaDua::Desconocido:
        return resultado(ResultadoDua::NoEncontrado, dua, ano, "El servicio de DUA no tiene el DUA " + dua_y_ano(dua, ano));
    case LecturaDua::SinViaje:
        return resultado(ResultadoDua::SinViaje, dua, ano, "El DUA " + dua_y_ano(dua, ano) + " todavia no tiene viaje");
    case LecturaDua::NoEsXml: return resultado(ResultadoDua::FalloDescarga, dua, ano, kNoEsXml);
    case LecturaDua::Excede: return resultado(ResultadoDua::FalloDescarga, dua, ano, lectura.motivo);
    case LecturaDua::Incompleta:
    case LecturaDua::Completa: break;
    }
    if (lectura.datos.depDest != codDepo) {
        ResultadoDua r = resultado(ResultadoDua::OtroDeposito, dua, ano, kOtroDeposito);
        r.deposito = lectura.datos.depDest;
        return r;
    }
    if (lectura.estado == LecturaDua::Incompleta)
        return resultado(ResultadoDua::FalloDescarga, dua, ano,
                         "La respuesta del servicio de DUA no trae \"" + lectura.falta + "\". El DUA no se guardo");
    return std::nullopt;
}

// The database's reason after a failed save, when it gave one.
QString con_motivo(const QString& mensaje, const QString& motivo) {
    return motivo.isEmpty() ? mensaje : mensaje + " (" + motivo + ")";
}

// The answer's document fields; containers and planned movements are appended.
void copio_dua(DocumentoDua& doc, const DatosDua& d) {
    doc.verificador = d.verificador;
    doc.totBultos = d.totBultos;
    doc.totNeto = d.totNeto;
    doc.totBruto = d.totBruto;
    doc.descripcion = d.descripcion;
    doc.marcas = d.marcas;
    doc.FechaNumerado = d.FechaNumerado;
    for (const TContenedor& c : d.contenedores) doc.Contenedores.add() = c;
    for (const TMovimientoDua& m : d.movimientos) doc.MovimientosDua.add() = m;
}

// A broker is found by its identity document whether active or not; one not found
// is a new record. The stored broker, or why it was not stored.
zarpel::maestro::Guardado<Despachante> guardo_despachante(const Despachantes& d, const DespachanteDua& dua) {
    Despachante v;
    if (d.existe_despachante(dua.tipoDoc, dua.numDoc)) v = d.cargo_por_doc(dua.tipoDoc, dua.numDoc).value_or(v);
    v.nombre = dua.nombre;
    v.tipoDoc = dua.tipoDoc;
    v.numDoc = dua.numDoc;
    v.codDespa = dua.codDespa;
    return zarpel::maestro::salvo_o_motivo(d, v);
}

// Only an active client counts as the importer; otherwise a new one is stored.
zarpel::maestro::Guardado<Cliente> guardo_importador(const Clientes& c, const ImportadorDua& dua) {
    Cliente v;
    if (c.existe_cliente(dua.tipoDoc, dua.documento)) v = c.cargo_por_doc(dua.tipoDoc, dua.documento).value_or(v);
    v.direccion = dua.direccion;
    v.nombre = dua.nombre;
    v.tipoDoc = dua.tipoDoc;
    v.documento = dua.documento;
    return zarpel::maestro::salvo_o_motivo(c, v);
}

}  // namespace

DescargaDua::DescargaDua(Documentos& documentos, const QString& codDepo, Despachantes& despachantes,
                         Clientes& clientes)
    : documentos_(documentos), codDepo_(codDepo), despachantes_(despachantes), clientes_(clientes) {}

ResultadoDua DescargaDua::actualizar(const QString& dua, int ano_doc, int id) {
    const Despachantes& despachantes = despachantes_;
    const Clientes& clientes = clientes_;

    QString motivo;
    const std::optional<QString> texto = pido_dua(dua, ano_doc, motivo);
    if (!texto) return resultado(ResultadoDua::FalloDescarga, dua, ano_doc, sin_descarga(dua, ano_doc, motivo));
    if (zarpel::trace_switch_on()) zarpel::write_trace_file("despazarpel.xml", *texto);

    LecturaDua lectura = leo_respuesta_dua(*texto);
    limpio_dua(lectura.datos);
    if (auto rehusado = rechazo(lectura, codDepo_, dua, ano_doc)) {
        if (lectura.estado == LecturaDua::NoEsXml) rehusado->mensaje += " (" + motivo + ")";
        return *rehusado;
    }
    if (const QString largo = dua_rehusado(lectura.datos, dua, ano_doc); !largo.isEmpty())
        return resultado(ResultadoDua::FalloDescarga, dua, ano_doc, largo);

    // The broker, the importer and the document with its planned exits and containers
    // go in together or not at all (a failure or a kill part-way rolls every one back),
    // and only after the download: the service's wait holds no database lock.
    DBConn& base = *documentos_.Database();
    const bool propia = !base.InTransaction();
    Transaccion unidad(base);
    const Auditoria* rastro = base.auditoria();
    const size_t anotadas = rastro ? rastro->pendientes() : 0;
    const auto elDespachante = guardo_despachante(despachantes, lectura.datos.despachante);
    if (!elDespachante.hecho())
        return resultado(ResultadoDua::FalloDescarga, dua, ano_doc,
                         con_motivo("No se pudo guardar el despachante del DUA. El DUA no se guardo",
                                    elDespachante.mensaje));
    const auto elImportador = guardo_importador(clientes, lectura.datos.importador);
    if (!elImportador.hecho())
        return resultado(ResultadoDua::FalloDescarga, dua, ano_doc,
                         con_motivo("No se pudo guardar el importador del DUA. El DUA no se guardo",
                                    elImportador.mensaje));

    DocumentoDua doc;
    copio_dua(doc, lectura.datos);
    doc.viaje = lectura.datos.viaje;
    doc.cliente = elImportador.valor.id;
    doc.despachante = elDespachante.valor.id;
    doc.numero = dua;
    doc.ano = ano_doc;
    doc.tipo = TIPO_DUA;
    // A caller that did not look the document up still updates the stored one.
    doc.id = id != 0 ? id : documentos_.existe_el_documento(doc.numero, doc.ano, doc.tipo);
    documentos_.conservo_lo_registrado(doc);
    if (!documentos_.salvo(doc))
        return resultado(ResultadoDua::FalloDescarga, dua, ano_doc,
                         "El documento " + QString::number(doc.id) + " ya no esta en la base. El DUA no se guardo");
    // The trail notes every value a write changes: a DUA searched again as it is stored
    // changed none, and its unit is undone instead of committed, which leaves the disk
    // unsynced. Without a trail, or inside a caller's unit, it commits as always.
    if (!propia || !rastro || rastro->pendientes() != anotadas) unidad.confirmo();
    ResultadoDua encontrado = resultado(ResultadoDua::Encontrado, dua, ano_doc);
    encontrado.documento = std::move(doc);
    return encontrado;
}
