#include "ctl_puesto.h"

#include <cstdio>

namespace ctl {

bool Puesto::abro() {
    TDBParameters p;
    p.Alias = "zarpel";
    if (!zarpel->Connect(p)) {
        std::fprintf(stderr, "No se pudo abrir la base zarpel: %s\n", qPrintable(zarpel->LastError()));
        return false;
    }
    DBConn* db = zarpel.get();
    contenedores = std::make_unique<Contenedores>(db);
    configuracion = std::make_unique<Configuracion>(db);
    configuracion->cargo();
    clientes = std::make_unique<Clientes>(db);
    despachantes = std::make_unique<Despachantes>(db);
    // Only the stock posting reaches the deposit's database, and no command posts.
    documentos = std::make_unique<Documentos>(
        db, db, DocumentosEnlaces{contenedores.get(), configuracion.get(), clientes.get(), despachantes.get()});
    camiones = std::make_unique<Camiones>(db);
    choferes = std::make_unique<Choferes>(db);
    transportistas = std::make_unique<Transportistas>(db);
    docIngreso = std::make_unique<DocIngreso>(db);
    movimientos = std::make_unique<Movimientos>(
        db, MovimientosEnlaces{documentos.get(), configuracion.get(), camiones.get(), contenedores.get(),
                               despachantes.get(), docIngreso.get(), transportistas.get(), choferes.get()});
    return true;
}

}  // namespace ctl
