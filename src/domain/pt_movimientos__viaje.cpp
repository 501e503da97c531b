// The movement's part of the trip message reported to customs at the gate entry.
#include "pt_camiones.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "texto.h"

// Appends one Movimiento element to l, line by line. Values taken from data pass through
// xml_element, while the fixed ones are written as literals.
void Movimientos::armo_xml_viaje(int id, QStringList& l) {
    // An id with no stored movement leaves l untouched, because nothing has been appended yet.
    if (!cargo_id(id)) return;
    const QString viaje = enlaces_.documentos->doy_viaje_por_id(IdDocumento);
    // A tractor that is not stored has no plate.
    const QString matricula = enlaces_.camiones->cargo_por_id(matriculaCamion).value_or(Camion{}).matricula;
    QStringList numeros;
    enlaces_.contenedores->cargo_por_id_movimiento(Cod, numeros);
    // Fecha and Hora are cut from this one value: an entry on 5 March 2024 at 14:07 gives 20240305
    // and 14:07.
    const QDateTime momento = zarpel::to_qdatetime(entrada);

    l << "<Movimiento>";
    l << zarpel::xml_element("Viaje", viaje);
    l << zarpel::xml_element("Ordinal", QString::number(ordinalDNA));
    l << zarpel::xml_element("Recinto", enlaces_.configuracion->codDepo);
    l << "<EntradaSalida>E</EntradaSalida>";
    l << zarpel::xml_element("Matricula", matricula);
    l << zarpel::xml_element("Fecha", momento.toString("yyyyMMdd"));
    l << zarpel::xml_element("Hora", momento.toString("HH:mm"));
    l << "<Operacion>02</Operacion>";
    l << "<Ultimo>N</Ultimo>";
    l << "<BalanzaPesoVacio>0000</BalanzaPesoVacio>";
    l << "<BalanzaPesoLleno>0000</BalanzaPesoLleno>";
    l << "<DistanciaBalanza>          0.000</DistanciaBalanza>";
    l << "<EnviaContingencia>N</EnviaContingencia>";
    l << "<Contenedores>";
    for (const QString& numero : numeros) {
        l << "<Contenedor>";
        l << zarpel::xml_element("ContenedorCodigo", numero);
        // The text belongs to the movement, so two containers carry it twice. When it is empty the
        // element is left out, and a movement without containers does not report it.
        if (!observaciones.isEmpty()) l << zarpel::xml_element("ContenedorObservacion", observaciones);
        l << "</Contenedor>";
    }
    l << "</Contenedores>";
    l << "<Precintos>" << "</Precintos>";
    l << "<Actas>" << "</Actas>";
    l << "</Movimiento>";
}
