#pragma once
// A workstation (Puesto) opened on the fresh gate and deposit databases, beside the
// movement fixture's own entities and row helpers, and a DUA ready for the gate
// operations.
#include "mov_fixture.h"
#include "puesto.h"

class PuestoTest : public MovTest {
protected:
    void SetUp() override {
        MovTest::SetUp();
        if (IsSkipped()) return;
        puesto = openPuesto();
        ASSERT_NE(puesto, nullptr);
    }

    // Another workstation on the same databases.
    std::unique_ptr<Puesto> openPuesto() {
        AperturaPuesto apertura = Puesto::abro(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS"});
        EXPECT_TRUE(apertura.puesto) << qPrintable(apertura.fallo);
        return std::move(apertura.puesto);
    }

    // DUA 000123/2026 (document 312) of broker "Despachos Sur" with verifier "Pérez",
    // `salidas` planned exits and one planned entry, and the tractor 9 "SBA 1234".
    void addDua(int salidas) {
        exec("insert into despachantes (id, nombre, codDespa, activo) values (7, 'Despachos Sur', 'D-7', 1)");
        exec("insert into documentos (id, numero, tipo, ano, numeroDeViaje, codDespa, verificador, fechaNum, "
             "totBultos, totBruto, marcas, descripcion) values "
             "(312, '000123', 19, 2026, 'V1', 7, 'Pérez', '20261201', 10, 2500, 'S/M', 'REPUESTOS')");
        for (int i = 1; i <= salidas; ++i) addPlanned(i, 312, i, "S");
        addPlanned(salidas + 1, 312, salidas + 1, "E");
        addTruck(9, "SBA 1234");
    }
    // A movement of DUA 312 entered on 01/12/2026 in `estado`, with its verification start
    // and end and its exit set as asked ("" leaves one unset).
    void addGateMovement(int id, int ordinal, const QString& estado, const QString& inicio = "",
                         const QString& fin = "", const QString& salida = "") {
        // Entered on the document's day, before the steps the tests date in December 2026.
        addMovement(id, 312, ordinal, estado, "20261201", 9);
        const QString set[][2] = {{"fechainiverif", inicio}, {"fechafinverif", fin}, {"fechasalida", salida}};
        for (const auto& s : set)
            if (!s[1].isEmpty()) exec(QString("update movimientos set %1='%2' where id=%3").arg(s[0], s[1]).arg(id));
    }

    QString estadoDe(int id) { return text(QString("select estado from movimientos where id=%1").arg(id)); }
    int depoCount(const QString& tabla) { return table(depo.get(), "select count(*) from " + tabla).value(0).value(0).toInt(); }

    std::unique_ptr<Puesto> puesto;
};
