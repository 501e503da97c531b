#pragma once
// The workstation's shared objects on the gate database, for the commands that act
// as the workstation would. The deposit's stock database is never opened here.
#include "db_conn.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_transportistas.h"

#include <memory>

namespace ctl {

struct Puesto {
    std::unique_ptr<DBConn> zarpel = std::make_unique<DBConn>();
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Configuracion> configuracion;
    std::unique_ptr<Clientes> clientes;
    std::unique_ptr<Despachantes> despachantes;
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<Camiones> camiones;
    std::unique_ptr<Choferes> choferes;
    std::unique_ptr<Transportistas> transportistas;
    std::unique_ptr<DocIngreso> docIngreso;
    std::unique_ptr<Movimientos> movimientos;

    // Opens the data source "zarpel", makes the objects and loads the configuration;
    // false, with the reason on standard error, when the database cannot be opened.
    bool abro();
};

}  // namespace ctl
