/*
 * Builds the XML text of one DUA answer from fields whose defaults already form a complete answer,
 * so a test changes just the values it is about. toXml() writes the elements in a fixed order and
 * nests the container and movement records inside their own blocks. Three flags decide whether the
 * optional blocks appear.
 */
#pragma once
// One answer of the DUA service, as the tests write it for the sandbox.
#include <QString>
#include <vector>

struct ContenedorXml {
    QString numero, precinto, tamano, ordinalSalida;
};

struct MovimientoXml {
    QString tractor, zorra, semi, entradaSalida, estado, ordinal, fecha, hora;
};

// One answer of the DUA service; every text goes into the document as written.
struct DuaXml {
    QString viaje = "MSC2447S";
    QString depDest = "1920";
    QString verificador = "Rodriguez, Ana";
    QString codDespachante = "1204", nomDespachante = "Garcia y Asociados", tipoDocDespachante = "2",
            nroDocDespachante = "213344550019";
    QString impTipo = "2", impDocumento = "214455660018", impNombre = "Importadora del Este SA",
            impDireccion = "Rambla 25 de Agosto 312";
    QString totBultos = "1180", totNeto = "38250.5", totBruto = "41020.75";
    QString mercaderia = "Repuestos", marcas = "IDE 1-1180", fechaNumerado = "20241104";
    std::vector<ContenedorXml> contenedores = {{"MSCU1234566", "ML4471220", "40", "1"},
                                               {"TGHU5551235", "ML4471222", "20", "2"}};
    // The two default rows spell date and time differently, "2024-11-05" with "09:15" and
    // "20241105" with "14:30:00", so a single default answer carries both forms.
    std::vector<MovimientoXml> movimientos = {
        {"SBA1234", "", "SBB4321", "S", "SAL", "1", "2024-11-05", "09:15"},
        {"SCD5678", "SCZ0001", "", "S", "SAL", "2", "20241105", "14:30:00"}};
    // A false flag leaves the whole element out. That differs from an empty vector with the flag
    // on, which still writes the bare pair <Contenedores></Contenedores>.
    bool conImportador = true, conContenedores = true, conMovimientos = true;

    QString toXml() const {
        // Wraps a value in its element: e("DepDest", "1920") gives <DepDest>1920</DepDest>.
        // Nothing is escaped, which is what lets the result of one call be the value of another.
        auto e = [](const QString& n, const QString& v) { return "<" + n + ">" + v + "</" + n + ">"; };
        QString x = "<DatosDua>" + e("NroViaje", viaje) + e("DepDest", depDest) + e("Verificador", verificador) +
                    e("CodDespachante", codDespachante) + e("NomDespachante", nomDespachante) +
                    e("TipoDocDespachante", tipoDocDespachante) + e("NroDocDespachante", nroDocDespachante);
        if (conImportador)
            x += e("Importador", e("Tipo_Documento", impTipo) + e("Nro_Documento", impDocumento) +
                                     e("Nombre", impNombre) + e("Direccion", impDireccion));
        x += e("TotBultos", totBultos) + e("TotNeto", totNeto) + e("TotBruto", totBruto) +
             e("Mercaderia", mercaderia) + e("Marcas", marcas) + e("FechaNumerado", fechaNumerado);
        // The records are joined in vector order whatever the flag says; the flag decides just
        // whether the joined text is added.
        QString cs;
        for (const auto& c : contenedores)
            cs += e("Contenedor", e("Numero", c.numero) + e("Precinto", c.precinto) + e("Tamano", c.tamano) +
                                      e("OrdinalSalida", c.ordinalSalida));
        if (conContenedores) x += e("Contenedores", cs);
        QString ms;
        for (const auto& m : movimientos)
            ms += e("Movimiento", e("MatTractor", m.tractor) + e("MatZorra", m.zorra) + e("MatSemi", m.semi) +
                                      e("Entrada-Salida", m.entradaSalida) + e("Estado", m.estado) +
                                      e("Ordinal", m.ordinal) + e("Fecha", m.fecha) + e("Hora", m.hora));
        if (conMovimientos) x += e("Movimientos", ms);
        return x + "</DatosDua>";
    }
};
