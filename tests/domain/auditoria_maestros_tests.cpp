// Every master-data save and the configuration's leave their rows in the gate's audit
// trail: each kind's new record, its change and its deactivation, named by the record,
// with what changed; and the trail agrees with what is stored.
#include "actualizaciones.h"
#include "auditoria.h"
#include "domain_fixture.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_despachantes.h"
#include "pt_tipos_camiones.h"
#include "pt_transportistas.h"
#include "verificacion_auditoria.h"

#include <QRegularExpression>
#include <functional>

namespace {

// Saves go through the master-data classes on an audited gate connection, and the rows they leave
// in the trail are read back and compared with the action and values expected. SetUp first brings
// the schema to its last update and then attaches the auditor, so the updates themselves run
// without it. One test walks a table of kinds through creation, change and deactivation, then
// saves the configuration, and ends by checking the whole trail against the stored data.
class AuditoriaMaestros : public DomainTest {
protected:
    void SetUp() override {
        DomainTest::SetUp();
        // A skip or fatal failure in the base SetUp only returns from that call, so it has to be
        // tested here before the connections are used.
        if (IsSkipped() || HasFatalFailure()) return;
        Actualizaciones act(gate.get(), depo.get());
        act.actualizar();
        ASSERT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
        gate->audito(std::make_unique<Auditoria>(*gate, Autor{"puesto1", "operador", "zarpel", "1.0"}));
    }
    // The trail's rows of one record, oldest first: "action changes".
    QStringList filasDe(const QString& tabla, int id) {
        // Each row becomes one text, the action followed by its JSON of changes, so a test can
        // match both with a single prefix.
        QStringList out;
        for (const auto& f : leo_auditoria(*gate->odbc(), QString("tabla = '%1' and registro = '%2'").arg(tabla).arg(id)))
            out << f.accion + " " + f.cambios;
        return out;
    }
};

TEST_P(AuditoriaMaestros, EveryKindsNewRecordChangeAndDeactivationIsInTheTrail) {
    const Clientes clientes(gate.get());
    const Despachantes despachantes(gate.get());
    const Choferes choferes(gate.get());
    const Transportistas transportistas(gate.get());
    const Camiones camiones(gate.get());
    const TiposCamiones tipos(gate.get());
    // Each entry pairs a table and the word its actions start with to three steps. A record with
    // id 0 is saved as new and its key returned; the change saves the same values under that key
    // except for the name, plate or description.
    const struct {
        const char* tabla;
        const char* cosa;
        std::function<int()> nuevo;
        std::function<bool(int)> cambio;  // its name (or plate) changed
        std::function<bool(int)> baja;
    } kinds[] = {
        {"clientes", "cliente", [&] { return clientes.salvo(Cliente{0, "Zeta", "Calle 1", 1, "111"}).valor.id; },
         [&](int id) { return clientes.salvo(Cliente{id, "Zeta SA", "Calle 1", 1, "111"}).hecho(); },
         [&](int id) { return clientes.elimino_por_id(id); }},
        {"despachantes", "despachante", [&] { return despachantes.salvo(Despachante{0, "Beto", 2, "D-5", "X1"}).valor.id; },
         [&](int id) { return despachantes.salvo(Despachante{id, "Beto SRL", 2, "D-5", "X1"}).hecho(); },
         [&](int id) { return despachantes.elimino_por_id(id); }},
        {"choferes", "chofer", [&] { return choferes.salvo(Chofer{0, "Luis", "Dir", 1, "H-6", "099"}).valor.id; },
         [&](int id) { return choferes.salvo(Chofer{id, "Luis Perez", "Dir", 1, "H-6", "099"}).hecho(); },
         [&](int id) { return choferes.elimino_por_id(id); }},
        {"transportistas", "transportista", [&] { return transportistas.salvo(Transportista{0, "Sur", "Dir", "2900"}).valor.id; },
         [&](int id) { return transportistas.salvo(Transportista{id, "Sur Cargas", "Dir", "2900"}).hecho(); },
         [&](int id) { return transportistas.elimino_por_id(id); }},
        {"camiones", "camion", [&] { return camiones.salvo(Camion{0, "STP1", 0, 1, "Scania", "R 450", 2019, 3}).valor.id; },
         [&](int id) { return camiones.salvo(Camion{id, "STP2", 0, 1, "Scania", "R 450", 2019, 3}).hecho(); },
         [&](int id) { return camiones.elimino_por_id(id); }},
        {"tiposdecamiones", "tipo de camion", [&] { return tipos.salvo(TipoCamion{0, "Zorra", 2}).valor.id; },
         [&](int id) { return tipos.salvo(TipoCamion{id, "Zorra larga", 2}).hecho(); },
         [&](int id) { return tipos.elimino_por_id(id); }},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.tabla);
        // The three steps share this key, and each reads the record's full trail again, so growth
        // in the list shows what the step added.
        const int id = k.nuevo();
        ASSERT_GT(id, 0);
        const QStringList alta = filasDe(k.tabla, id);
        ASSERT_FALSE(alta.isEmpty());
        // For a client stored with key 5 the first row has to begin: cliente alta
        // {"id":[null,"5"]. Null is the old value, since the record did not exist.
        EXPECT_TRUE(alta.first().startsWith(QString(k.cosa) + " alta {\"id\":[null,\"" + QString::number(id) + "\"]"))
            << qPrintable(alta.join("\n"));
        ASSERT_TRUE(k.cambio(id));
        const QStringList cambio = filasDe(k.tabla, id);
        // Creation may leave more than one row, so the count is taken relative to it: a change
        // adds exactly one, and being the newest it is the last.
        ASSERT_EQ(cambio.size(), alta.size() + 1) << qPrintable(cambio.join("\n"));
        EXPECT_TRUE(cambio.last().startsWith(QString(k.cosa) + " modificado {")) << qPrintable(cambio.last());
        // The column renamed depends on the kind: matricula for trucks, descripcion for truck
        // types, nombre for the others.
        EXPECT_TRUE(cambio.last().contains(QRegularExpression("\"(nombre|matricula|descripcion)\":\\[")))
            << qPrintable(cambio.last());
        ASSERT_TRUE(k.baja(id));
        const QStringList baja = filasDe(k.tabla, id);
        ASSERT_EQ(baja.size(), cambio.size() + 1) << qPrintable(baja.join("\n"));
        // Eliminating a record is an update that turns activo from 1 to 0, so it is logged as a
        // change of that column.
        EXPECT_TRUE(baja.last().contains("\"activo\":[\"1\",\"0\"]")) << qPrintable(baja.last());
    }

    // The configuration: its row, with what changed, and each setting that changed.
    Configuraciones almacen(gate.get());
    // Loading first and altering two fields keeps everything else equal, so only those two should
    // show up as changes.
    Configuracion c = almacen.cargo();
    const QString rutAntes = c.rut;
    c.rut = "219999999999";
    c.ingresos = !c.ingresos;
    ASSERT_TRUE(almacen.salvo(c));
    QStringList configuracion;
    for (const auto& f : leo_auditoria(*gate->odbc(), "tabla in ('configuracion', 'ajustes')"))
        configuracion << f.accion + "|" + f.registro + "|" + f.cambios;
    ASSERT_FALSE(configuracion.isEmpty());
    // The register part is empty for the configuration's row, hence the two bars together. The
    // JSON holds rut alone because unchanged columns are left out.
    EXPECT_EQ(configuracion.first(), "configuracion modificado||{\"rut\":[\"" + rutAntes + "\",\"219999999999\"]}");
    // The expected pair depends on the value loaded: switched on, the setting goes from null to
    // "1", as none was stored before; switched off, it goes from "1" to "0".
    EXPECT_TRUE(configuracion.contains(QString("ajuste modificado|INGRESOS|{\"valor\":[") +
                                       (c.ingresos ? "null,\"1\"" : "\"1\",\"0\"") + "]}"))
        << qPrintable(configuracion.join("\n"));
    // An empty list means the check found no disagreement, over all the records saved above as
    // well as the configuration.
    EXPECT_EQ(verifico_auditoria(*gate->odbc()), QStringList());
}

ZT_DOMAIN_ENGINES(AuditoriaMaestros);

}  // namespace
