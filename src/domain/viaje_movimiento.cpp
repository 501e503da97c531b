/*
 * Gathers what the trip message says of one movement into a DatosViaje and writes it as XML lines.
 * The overload that takes an id chains both steps; the one that takes the value needs no database,
 * so the same data always gives the same lines.
 */
#include "viaje_movimiento.h"

#include "consultas_entidad.h"
#include "pt_movimientos.h"
#include "texto.h"

using namespace zarpel::entidad;

std::optional<DatosViaje> datos_de_viaje(DBConn& db, int idMovimiento, const QString& codDepo) {
    Movimientos movimientos(&db);
    const std::optional<Movimiento> m = movimientos.cargo_id(idMovimiento);
    if (!m) return std::nullopt;
    // One query object serves the three reads in turn, closed after each before the next text is
    // opened.
    TImpQuery cons(&db, true);
    DatosViaje d;
    // The field is read only when abro answers true; otherwise the voyage stays empty and the rest
    // is still gathered.
    if (abro(cons, {"select numerodeviaje from documentos", "Where id = " + QString::number(m->IdDocumento)}))
        d.viaje = cons.Fields(0).AsString();
    cons.Close();
    if (abro(cons, {"select matricula from camiones", "where id=" + QString::number(m->matriculaCamion)}))
        d.matricula = cons.Fields(0).AsString();
    cons.Close();
    // The result can be ignored here: the loop tests Eof itself, and no rows leave the list empty.
    abro(cons, {"Select numero from contenedores", "Where idmovimiento = " + QString::number(idMovimiento)});
    for (; !cons.Eof(); cons.Next()) d.contenedores << cons.Fields(0).AsString();
    cons.Close();
    d.ordinal = m->ordinalDNA;
    d.recinto = codDepo;
    d.entrada = m->entrada;
    d.observaciones = m->observaciones;
    return d;
}

void armo_xml_viaje(DBConn& db, int idMovimiento, const QString& codDepo, QStringList& l) {
    if (const auto datos = datos_de_viaje(db, idMovimiento, codDepo)) armo_xml_viaje(*datos, l);
}

void armo_xml_viaje(const DatosViaje& d, QStringList& l) {
    // Fecha and Hora both come from this one conversion, so they cannot disagree.
    const QDateTime momento = zarpel::to_qdatetime(d.entrada);
    l << "<Movimiento>";
    l << zarpel::xml_element("Viaje", d.viaje);
    l << zarpel::xml_element("Ordinal", QString::number(d.ordinal));
    l << zarpel::xml_element("Recinto", d.recinto);
    l << "<EntradaSalida>E</EntradaSalida>";
    l << zarpel::xml_element("Matricula", d.matricula);
    l << zarpel::xml_element("Fecha", momento.toString("yyyyMMdd"));
    l << zarpel::xml_element("Hora", momento.toString("HH:mm"));
    l << "<Operacion>02</Operacion>";
    l << "<Ultimo>N</Ultimo>";
    l << "<BalanzaPesoVacio>0000</BalanzaPesoVacio>";
    l << "<BalanzaPesoLleno>0000</BalanzaPesoLleno>";
    // The blanks before the figure are part of the element's text; do not trim them.
    l << "<DistanciaBalanza>          0.000</DistanciaBalanza>";
    l << "<EnviaContingencia>N</EnviaContingencia>";
    l << "<Contenedores>";
    for (const QString& numero : d.contenedores) {
        l << "<Contenedor>";
        l << zarpel::xml_element("ContenedorCodigo", numero);
        // The movement's remarks are repeated under each container: with two containers they go
        // out twice. Empty remarks leave the element out.
        if (!d.observaciones.isEmpty()) l << zarpel::xml_element("ContenedorObservacion", d.observaciones);
        l << "</Contenedor>";
    }
    l << "</Contenedores>";
    // Written even with nothing inside, as are the Actas below.
    l << "<Precintos>" << "</Precintos>";
    l << "<Actas>" << "</Actas>";
    l << "</Movimiento>";
}
