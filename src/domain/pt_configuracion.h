#pragma once
// Where the configuration is kept: its company data in the gate database's one
// "configuracion" row, the rest in this workstation's settings.
#include "configuracion.h"
#include "imp_query.h"
#include "listas.h"

// What saving the configuration came to: the shared row, and this workstation's settings.
struct [[nodiscard]] ConfiguracionGuardada {
    bool fila = false;  // the shared row was written
    QString ajustes;    // why a setting was not written, naming its file; empty when all were
    explicit operator bool() const { return fila && ajustes.isEmpty(); }
};

// The store of the configuration: it answers and takes Configuracion values and holds none.
class Configuraciones {
public:
    explicit Configuraciones(DBConn* db);

    // The row's company data and this workstation's settings. With no row (a gate
    // database whose row is gone), the company data stay those of `anterior`: the
    // workstation goes on with what it was using, and the settings are read all the same.
    Configuracion cargo(const Configuracion& anterior = {});
    // Why a text of the configuration cannot be stored (too long for its column, or
    // with a control character), naming its field; empty when all can.
    static QString texto_rehusado(const Configuracion& c);
    // Writes the row and, whatever that gives, the settings. A configuration with a text
    // that cannot be stored writes neither.
    ConfiguracionGuardada salvo(const Configuracion& c);
    static int doy_valor(bool estado);
    void cargo_combo(zarpel::PickList& combo);

private:
    static void cargo_ajustes(Configuracion& c);
    [[nodiscard]] static QString salvo_ajustes(const Configuracion& c);

    TImpQuery cons;
};
