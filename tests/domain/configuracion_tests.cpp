// The configuration: company data shared through the gate database, switches
// and voucher settings kept per workstation.
#include "domain_fixture.h"
#include "pt_configuracion.h"
#include "settings.h"

// Saves and loads Configuracion through Configuraciones and checks where each value ends up. The
// rut and codDepo go to the configuracion table, the four switches to registry integers, and the
// preview and voucher folder to ini entries. useWorkstation moves the settings to another folder
// while the gate database stays, so a load after it shows which values are shared. It must
// therefore be called before the load or save it is meant to affect.
class ConfiguracionTest : public DomainTest {
protected:
    // Each workstation has its own settings folder.
    void useWorkstation(const QString& name) {
        const QString dir = env->path("config-" + name);
        QDir().mkpath(dir);
        // The variable holds for the whole process, so the chosen folder stays in force until the
        // next call.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir));
    }
};

TEST_P(ConfiguracionTest, SharedCompanyDataAndPerWorkstationSettings) {
    useWorkstation("uno");
    Configuraciones almacen(gate.get());
    Configuracion uno = almacen.cargo();
    EXPECT_EQ(uno.rut, "210000000012");
    EXPECT_EQ(uno.codDepo, "1920");
    EXPECT_EQ(uno.tipo, 1);
    // In a new settings folder the four switches read as off.
    EXPECT_FALSE(uno.ingresos || uno.operaciones || uno.movimientos || uno.administracion);

    // The quote would break an SQL text joined without escaping, and the leading zeros of codDepo
    // below would be lost if it were stored as a number.
    uno.rut = "21'0000";
    uno.codDepo = "0042";
    uno.ingresos = true;
    uno.movimientos = true;
    uno.dir_voucher = "/srv/vouchers";
    uno.vista_previa = true;
    ASSERT_TRUE(almacen.salvo(uno));

    // A new Configuraciones does the reading, so the values must come from storage and not from
    // the object that saved them.
    const Configuracion leida = Configuraciones(gate.get()).cargo();
    EXPECT_EQ(leida.rut, "21'0000");
    EXPECT_EQ(leida.codDepo, "0042");
    EXPECT_EQ(leida.tipo, 1);
    EXPECT_TRUE(leida.ingresos);
    EXPECT_FALSE(leida.operaciones);
    EXPECT_TRUE(leida.movimientos);
    EXPECT_FALSE(leida.administracion);
    EXPECT_EQ(leida.dir_voucher, "/srv/vouchers");
    EXPECT_TRUE(leida.vista_previa);
    EXPECT_EQ(leo_registro_entero("INGRESOS"), 1);
    EXPECT_EQ(leo_registro_entero("OPERACIONES"), 0);
    EXPECT_EQ(leo_ini(QString(), "IMPRESION", "VISTA_PREVIA"), "SI");

    useWorkstation("dos");
    // The second workstation sees the company data saved by the first, but none of its switches,
    // voucher folder or preview.
    const Configuracion dos = Configuraciones(gate.get()).cargo();
    EXPECT_EQ(dos.rut, "21'0000");
    EXPECT_EQ(dos.codDepo, "0042");
    EXPECT_FALSE(dos.ingresos || dos.operaciones || dos.movimientos || dos.administracion);
    EXPECT_EQ(dos.dir_voucher, "");
    EXPECT_FALSE(dos.vista_previa);
}

TEST_P(ConfiguracionTest, PreviewOnlyForExactSiAndSwitchesOnlyForOne) {
    Configuraciones almacen(gate.get());
    Configuracion c;
    // The comparison is exact and minds case, so "si" and "S" count as no.
    const std::pair<const char*, bool> previews[] = {{"SI", true}, {"si", false}, {"S", false}, {"", false},
                                                     {"NO", false}};
    for (const auto& [stored, expected] : previews) {
        salvo_ini(QString(), "IMPRESION", "VISTA_PREVIA", stored);
        c = almacen.cargo();
        EXPECT_EQ(c.vista_previa, expected) << stored;
    }
    // On means the value 1, not just any value other than zero: 2 and -1 read as off.
    const std::pair<int, bool> switches[] = {{1, true}, {2, false}, {0, false}, {-1, false}};
    for (const auto& [stored, expected] : switches) {
        salvo_registro_entero("ADMINISTRACION", stored);
        c = almacen.cargo();
        EXPECT_EQ(c.administracion, expected) << stored;
    }
    c.vista_previa = false;
    ASSERT_TRUE(almacen.salvo(c));
    // Turning the preview off writes "NO"; the entry is not removed.
    EXPECT_EQ(leo_ini(QString(), "IMPRESION", "VISTA_PREVIA"), "NO");
}

TEST_P(ConfiguracionTest, EmptyTableKeepsLoadedValuesAndStillStoresSettings) {
    exec("delete from configuracion");
    Configuraciones almacen(gate.get());
    Configuracion c = almacen.cargo();
    EXPECT_EQ(c.rut, "");
    EXPECT_EQ(c.codDepo, "");
    c.rut = "1";
    c.operaciones = true;
    // An update that matches no row still answers true, and no row is inserted for it.
    EXPECT_TRUE(almacen.salvo(c));
    EXPECT_EQ(number("select count(*) from configuracion"), 0);
    // The load starts from the value passed in and, finding no row, leaves its rut as it was.
    c = almacen.cargo(c);
    EXPECT_EQ(c.rut, "1");  // nothing to load over it
    EXPECT_TRUE(c.operaciones);
    EXPECT_EQ(almacen.cargo().rut, "") << "read afresh, there is no company";
}

TEST_P(ConfiguracionTest, FailedUpdateAnswersFalseButSettingsAreWritten) {
    Configuraciones almacen(gate.get());
    // Without the table the update must fail, while the settings have their own storage and can
    // still be written.
    exec("drop table configuracion");
    Configuracion c;
    c.administracion = true;
    c.dir_voucher = "/tmp/v";
    EXPECT_FALSE(almacen.salvo(c));
    EXPECT_EQ(leo_registro_entero("ADMINISTRACION"), 1);
    EXPECT_EQ(leo_ini(QString(), "DIRECTORIO", "VOUCHER"), "/tmp/v");
    // A load lets the database error through, whereas the save above turned it into false.
    EXPECT_THROW((void)almacen.cargo(), std::exception);
}

TEST_P(ConfiguracionTest, InterfacesList) {
    Configuraciones c(gate.get());
    zarpel::VectorPickList combo;
    c.cargo_combo(combo);
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0), "DUA");
    EXPECT_EQ(combo.itemId(0), 1);
}

ZT_DOMAIN_ENGINES(ConfiguracionTest);
