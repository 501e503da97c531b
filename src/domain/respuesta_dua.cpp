/*
 * Turns the text of the DUA service's answer into a LecturaDua, storing nothing itself.
 * leo_respuesta_dua parses the text under limits of size and depth, then settles the state step by
 * step: the voyage, the header, the three required sections, and last the lists. An early return
 * leaves in `datos` just what was read up to there, so a caller has to look at `estado` before
 * using the data. The small readers each turn one element into one struct, and hijosLeidos runs
 * them over the children of a section.
 */
#include "respuesta_dua.h"

#include "xml_acotado.h"
#include "xml_nodos.h"

#include <QDomDocument>

namespace {

// A DUA of a thousand containers and movements is a few hundred thousand characters.
constexpr LimitesXml kLimitesDua{8 * 1024 * 1024, kMaxProfundidadRespuesta};

// A child element by the lookup of the XML readers; null when there is none.
QDomElement hijo(const QDomNode& nodo, const QString& nombre) { return busco_nodo(nodo, nombre).toElement(); }

// The braces fill DespachanteDua by position, so these reads must follow the order of its fields;
// two swapped texts would still compile.
DespachanteDua despachanteDe(const QDomNode& raiz) {
    return {doy_texto_nodo(raiz, "CodDespachante"), doy_texto_nodo(raiz, "NomDespachante"),
            doy_entero_nodo(raiz, "TipoDocDespachante"), doy_texto_nodo(raiz, "NroDocDespachante")};
}

// Filled by position too: type, number, name, address, as ImportadorDua declares them.
ImportadorDua importadorDe(const QDomNode& imp) {
    return {doy_entero_nodo(imp, "Tipo_Documento"), doy_texto_nodo(imp, "Nro_Documento"),
            doy_texto_nodo(imp, "Nombre"), doy_texto_nodo(imp, "Direccion")};
}

TContenedor contenedorDe(const QDomNode& c) {
    TContenedor t;
    t.Numero = doy_texto_nodo(c, "Numero");
    // The single "Precinto" goes to the first seal; the other fields not set here keep what
    // TContenedor starts with.
    t.Precinto1 = doy_texto_nodo(c, "Precinto");
    t.Tamano = doy_entero_nodo(c, "Tamano");
    t.OrdinalSalida = doy_entero_nodo(c, "OrdinalSalida");
    return t;
}

TMovimientoDua movimientoDe(const QDomNode& m) {
    TMovimientoDua t;
    t.matriculaCamion = doy_texto_nodo(m, "MatTractor");
    t.matriculaZorra = doy_texto_nodo(m, "MatZorra");
    t.matriculaSemi = doy_texto_nodo(m, "MatSemi");
    t.tipo = doy_texto_nodo(m, "Entrada-Salida");
    t.estado = doy_texto_nodo(m, "Estado");
    t.ordinal = doy_entero_nodo(m, "Ordinal");
    t.fechahora = fecha_hora_movimiento(doy_texto_nodo(m, "Fecha"), doy_texto_nodo(m, "Hora"));
    return t;
}

// Each child element, whatever its name, in document order.
template <class T, class Leer>
std::vector<T> hijosLeidos(const QDomElement& lista, Leer leer) {
    std::vector<T> out;
    // The walk goes from element to element, so blanks and XML comments between them are skipped.
    // A section without children gives an empty vector.
    for (QDomElement e = lista.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) out.push_back(leer(e));
    return out;
}

void leoCabecera(const QDomElement& raiz, DatosDua& d) {
    d.verificador = doy_texto_nodo(raiz, "Verificador");
    d.despachante = despachanteDe(raiz);
    d.totBultos = doy_real_nodo(raiz, "TotBultos");
    d.totNeto = doy_real_nodo(raiz, "TotNeto");
    d.totBruto = doy_real_nodo(raiz, "TotBruto");
    d.descripcion = doy_texto_nodo(raiz, "Mercaderia");
    d.marcas = doy_texto_nodo(raiz, "Marcas");
    d.FechaNumerado = doy_fecha_nodo(raiz, "FechaNumerado", "yyyyMMdd");
}

// Whether an answer says anything besides its voyage: the service's answer for a
// DUA it does not know holds an empty "NroViaje" alone.
bool dice_algo_mas_que_el_viaje(const QDomElement& raiz) {
    for (QDomElement e = raiz.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
        // text() also gathers the text of nested elements, so a section counts as soon as anything
        // inside it has text. An empty "NroViaje" beside a blank "DepDest" still says nothing
        // more.
        if (e.tagName().compare(QLatin1String("NroViaje"), Qt::CaseInsensitive) != 0 && !e.text().trimmed().isEmpty())
            return true;
    }
    return false;
}

}  // namespace

TDateTime fecha_hora_movimiento(const QString& fecha, const QString& hora) {
    // With the hyphens removed, "2024-03-05" and "20240305" read as the same day.
    const TDateTime dia = fecha_de_aaaammdd(QString(fecha).remove(QLatin1Char('-')));
    const double momento = zarpel::parse_time_of_day(hora);
    // A negative result adds nothing, so an hour that does not read cannot pull the movement back
    // before its own day.
    return dia + (momento > 0 ? momento : 0);
}

LecturaDua leo_respuesta_dua(const QString& texto) {
    LecturaDua l;
    QDomDocument doc;
    const LecturaXml xml = leo_xml_acotado(doc, texto, kLimitesDua, "La respuesta del servicio de DUA");
    if (xml.estado == LecturaXml::Excede) {
        l.estado = LecturaDua::Excede;
        l.motivo = xml.motivo;
    }
    // A text that is not well-formed leaves here with NoEsXml, the state a LecturaDua starts with;
    // Excede was set just above.
    if (xml.estado != LecturaXml::Leido) return l;
    const QDomElement raiz = doc.documentElement();
    l.datos.viaje = doy_texto_nodo(raiz, "NroViaje");
    // Read before the voyage is checked, so that an answer without a trip still tells its deposit.
    l.datos.depDest = doy_texto_nodo(raiz, "DepDest");
    if (l.datos.viaje.isEmpty()) {
        l.estado = dice_algo_mas_que_el_viaje(raiz) ? LecturaDua::SinViaje : LecturaDua::Desconocido;
        return l;
    }
    leoCabecera(raiz, l.datos);
    const QDomElement importador = hijo(raiz, "Importador");
    const QDomElement contenedores = hijo(raiz, "Contenedores");
    const QDomElement movimientos = hijo(raiz, "Movimientos");
    // Just the first missing section is named: without "Contenedores" and "Movimientos", `falta`
    // says "Contenedores". A section that is there but empty passes.
    l.falta = importador.isNull() ? "Importador" : contenedores.isNull() ? "Contenedores"
                                                : movimientos.isNull() ? "Movimientos" : QString();
    if (!l.falta.isEmpty()) {
        l.estado = LecturaDua::Incompleta;
        return l;
    }
    l.datos.importador = importadorDe(importador);
    l.datos.contenedores = hijosLeidos<TContenedor>(contenedores, contenedorDe);
    l.datos.movimientos = hijosLeidos<TMovimientoDua>(movimientos, movimientoDe);
    l.estado = LecturaDua::Completa;
    return l;
}
