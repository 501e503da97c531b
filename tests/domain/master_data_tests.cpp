// Master data: keys of new records, updates of loaded ones, deactivation, the
// pick lists and the existence tests with their differences.
#include "domain_fixture.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_clientes.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_tipos_camiones.h"
#include "pt_tipos_documentos.h"
#include "pt_transportistas.h"

#include <functional>

using zarpel::VectorPickList;

// Exercises the master-data record classes against a real database, on the engine that GetParam()
// names. Each record object works as a one-record editor: inicializar() starts a new record,
// public fields are filled, and salvo() stores them and gives the object its key; after a load or
// a save, the next salvo() updates that same row. The tests check the outcome through a second
// object, a pick list, or plain SQL on the same data. Deactivation keeps the row, so much of what
// is tested is which calls still see an inactive record.
class MasterDataTest : public DomainTest {
protected:
    // Saves through the caller's object, which then holds the new client, so a later call on `c`
    // acts on the client saved last. The address is derived from the name ("Zeta" gives "Calle
    // Zeta"), so a load can be checked against it. A failed save is reported but does not stop the
    // test.
    int newClient(Clientes& c, const QString& nombre, int tipoDoc, const QString& doc) {
        c.inicializar();
        c.nombre = nombre;
        c.direccion = "Calle " + nombre;
        c.tipoDoc = tipoDoc;
        c.documento = doc;
        EXPECT_TRUE(c.salvo());
        return c.Id();
    }
    // A write the database refuses (a trigger stands for a full disk or a constraint):
    // the update that gives `column` the value "RECHAZAR".
    void refuseValue(const QString& table, const QString& column) {
        // In both branches the trigger fires before an update and not before an insert. A save
        // that first inserts a row with its key and then fills it gets through the first step and
        // fails at the second, which is the situation the callers want.
        if (GetParam() == zt::Engine::SQLite) {
            exec(QString("create trigger rechazo_%1 before update on %1 when new.%2 = 'RECHAZAR' "
                         "begin select raise(abort, 'disco lleno'); end")
                     .arg(table, column));
            return;
        }
        // One function serves every table: the trigger passes the column name as an argument, and
        // the row is turned into JSON so that the column can be looked up by that name. "or
        // replace" is needed because this helper runs once per table within a single test.
        exec("create or replace function rechazo() returns trigger as $$ begin "
             "if to_jsonb(new)->>TG_ARGV[0] = 'RECHAZAR' then raise exception 'disco lleno'; end if; "
             "return new; end $$ language plpgsql");
        // PostgreSQL folds unquoted column names to lower case, and the JSON keys follow. A
        // mixed-case argument would find no key, the comparison would give null and nothing would
        // be refused.
        exec(QString("create trigger rechazo_%1 before update on %1 for each row execute procedure rechazo('%2')")
                 .arg(table, column.toLower()));
    }
};

TEST_P(MasterDataTest, ClientKeysFollowTheHighestEvenDeactivatedAndUpdatesKeepTheKey) {
    Clientes c(gate.get());
    EXPECT_EQ(newClient(c, "Zeta", 1, "111"), 1);
    EXPECT_EQ(newClient(c, "O'Brien", 2, "222"), 2);
    EXPECT_TRUE(c.elimino_por_id(2));
    // Key 2 is inactive but its row remains, so the highest key is still 2 and the next one is 3.
    // Reusing 2 would overwrite or clash with the deactivated client.
    EXPECT_EQ(newClient(c, "Alfa", 1, "333"), 3);

    // A fresh object, so the values compared below can come only from the database and not from
    // what `c` still holds.
    Clientes otro(gate.get());
    ASSERT_TRUE(otro.cargo_por_id(2));  // a deactivated record still loads by key
    EXPECT_EQ(otro.nombre, "O'Brien");
    EXPECT_EQ(otro.direccion, "Calle O'Brien");
    EXPECT_EQ(otro.tipoDoc, 2);
    EXPECT_EQ(otro.documento, "222");

    // Saving a loaded record updates its own row, and reactivates it.
    otro.nombre = "D'Angelo";
    EXPECT_TRUE(otro.salvo());
    EXPECT_EQ(otro.Id(), 2);
    // Still three rows: the save went to row 2 instead of inserting a fourth. The last check, on
    // row 1, shows that the update did not spill over to other clients.
    EXPECT_EQ(number("select count(*) from clientes"), 3);
    EXPECT_EQ(text("select nombre from clientes where id = 2"), "D'Angelo");
    EXPECT_EQ(number("select activo from clientes where id = 2"), 1);
    EXPECT_EQ(text("select nombre from clientes where id = 1"), "Zeta");
}

TEST_P(MasterDataTest, ClientListsAndExistenceSeeOnlyActiveRowsButLoadsSeeAll) {
    Clientes c(gate.get());
    const int zeta = newClient(c, "Zeta", 1, "111");
    const int alfa = newClient(c, "Alfa", 1, "222");
    // Beta has the same document number as Zeta under another type, so the lookups below succeed
    // only if they compare type and number together.
    const int beta = newClient(c, "Beta", 2, "111");
    ASSERT_TRUE(c.elimino_por_id(beta));

    VectorPickList combo;
    // An entry left from before must be gone after the fill: cargo_combo replaces the content of
    // the list and does not append to it.
    combo.addItem("stale", 99);
    c.cargo_combo(combo, 0);
    // Ordered by name and not by key: Alfa was saved second but comes first. The ids must travel
    // with their texts, as the next two lines check.
    EXPECT_EQ(textsOf(combo), (QStringList{"Alfa", "Zeta"}));
    EXPECT_EQ(combo.items[0].id, alfa);
    EXPECT_EQ(combo.items[1].id, zeta);
    // A second argument other than 0 narrows the list to the client with that key. It does not
    // lift the active condition, so asking for the deactivated Beta gives an empty list.
    c.cargo_combo(combo, zeta);
    EXPECT_EQ(textsOf(combo), QStringList{"Zeta"});
    c.cargo_combo(combo, beta);
    EXPECT_TRUE(combo.items.empty());

    EXPECT_TRUE(c.existe_cliente(1, "111"));
    EXPECT_FALSE(c.existe_cliente(2, "111"));  // deactivated
    EXPECT_FALSE(c.existe_cliente(3, "111"));  // other document type

    // `c` still holds Beta from the last newClient call. Clearing it first makes the checks below
    // prove that the load filled the fields.
    c.inicializar();
    ASSERT_TRUE(c.cargo_por_doc(2, "111"));  // the deactivated one loads by document
    EXPECT_EQ(c.Id(), beta);
    EXPECT_EQ(c.nombre, "Beta");

    // A key, document or plate that is not there changes nothing.
    EXPECT_FALSE(c.cargo_por_id(77));
    EXPECT_FALSE(c.cargo_por_doc(1, "999"));
    // A failed lookup answers false and keeps the record loaded before. A caller that ignores the
    // answer would go on working with Beta, and a save would write to Beta's row.
    EXPECT_EQ(c.Id(), beta);
    EXPECT_EQ(c.nombre, "Beta");
}

TEST_P(MasterDataTest, FailedSavesAnswerFalseWithoutRaisingAndLoadsLetErrorsThrough) {
    Clientes c(gate.get());
    // Without the table every statement on it fails, which separates the two ways of reporting:
    // salvo and elimino_por_id turn the error into false, while the loads let it out, so that a
    // broken read is not taken for a record that does not exist.
    exec("drop table clientes");
    c.inicializar();
    c.nombre = "Nadie";
    EXPECT_FALSE(c.salvo());
    EXPECT_EQ(c.Id(), 0);  // no row was reserved, so none may be updated
    EXPECT_FALSE(c.elimino_por_id(1));
    EXPECT_THROW(c.cargo_por_id(1), std::exception);
    VectorPickList combo;
    EXPECT_THROW(c.cargo_combo(combo, 0), std::exception);
}

TEST_P(MasterDataTest, ANewRecordWhoseFillIsRefusedAnswersFalseAndLeavesNoKeyOnlyRow) {
    const QString refused("RECHAZAR");
    Clientes c(gate.get());
    Despachantes d(gate.get());
    Choferes ch(gate.get());
    Transportistas t(gate.get());
    Camiones k(gate.get());
    TiposCamiones tc(gate.get());
    // The function members hide the record's class, so six classes can pass through one loop.
    // Their lambdas capture the objects above by reference; id() and error() therefore see the
    // state that saveNew() left.
    struct Case {
        const char* table;
        const char* column;
        std::function<bool()> saveNew;  // a new record with the value the database refuses in `column`
        std::function<int()> id;
        std::function<QString()> error;
    };
    const Case cases[] = {
        {"clientes", "nombre", [&] { c.inicializar(); c.nombre = refused; return c.salvo(); },
         [&] { return c.Id(); }, [&] { return c.error(); }},
        {"despachantes", "nombre", [&] { d.inicializar(); d.nombre = refused; return d.salvo(); },
         [&] { return d.Id(); }, [&] { return d.error(); }},
        {"choferes", "nombre", [&] { ch.inicializar(); ch.nombre = refused; return ch.salvo(); },
         [&] { return ch.Id(); }, [&] { return ch.error(); }},
        {"transportistas", "nombre", [&] { t.inicializar(); t.nombre = refused; return t.salvo(); },
         [&] { return t.Id(); }, [&] { return t.error(); }},
        {"camiones", "matricula", [&] { k.inicializar(); k.matricula = refused; return k.salvo(); },
         [&] { return k.Id(); }, [&] { return k.error(); }},
        {"tiposDeCamiones", "descripcion", [&] { tc.inicializar(); tc.descripcion = refused; return tc.salvo(); },
         [&] { return tc.Id(); }, [&] { return tc.error(); }},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.table);
        // The trigger has to exist before the save it is meant to refuse.
        refuseValue(x.table, x.column);
        EXPECT_FALSE(x.saveNew());
        // A refused new record goes back to key 0 and its row is gone. If the key stayed set, the
        // next salvo() would try to update a row that does not exist.
        EXPECT_EQ(x.id(), 0);
        EXPECT_EQ(number(QString("select count(*) from ") + x.table), 0) << "a key-only row stayed";
        // The error text must carry both the database's own message and its SQLSTATE code.
        EXPECT_TRUE(x.error().contains("disco lleno")) << qPrintable(x.error());
        EXPECT_TRUE(x.error().contains("[SQLSTATE ")) << qPrintable(x.error());
    }

    // Saved again with a value the database takes, the record is stored once, under the first key.
    c.nombre = "Importadora";
    // `c` still has key 0, so this counts as a new record. It gets key 1 because the refused
    // attempt left no row to count from. The trigger is still in place but lets this name through,
    // and the success clears the earlier error.
    EXPECT_TRUE(c.salvo());
    EXPECT_EQ(c.Id(), 1);
    EXPECT_TRUE(c.error().isEmpty());
    // A stored record whose update is refused keeps its row as it was.
    c.nombre = refused;
    // This time the record has a stored row, so the refusal keeps key 1, unlike the new records
    // above that fell back to 0.
    EXPECT_FALSE(c.salvo());
    EXPECT_EQ(c.Id(), 1);
    EXPECT_EQ(text("select nombre from clientes where id = 1"), "Importadora");
}

// A text longer than its column or holding a control character is refused before
// the database sees it, naming the field; PostgreSQL would refuse it half-way, SQLite
// would keep it whole.
TEST_P(MasterDataTest, ATextTooLongOrWithAControlCharacterIsRefusedNamingItsFieldAndNothingIsWritten) {
    Clientes c(gate.get());
    Despachantes d(gate.get());
    Choferes ch(gate.get());
    Transportistas t(gate.get());
    Camiones k(gate.get());
    TiposCamiones tc(gate.get());
    struct Case {
        const char* table;
        std::function<bool()> saveNew;
        std::function<QString()> error;
        QString message;
    };
    // Chained arg() calls fill the lowest remaining marker, so the name, the limit and the actual
    // length go in that order: "Matricula: admite hasta 20 caracteres y tiene 21; ...".
    const QString largo = "%1: admite hasta %2 caracteres y tiene %3; no se guardo nada";
    // The position counts from 1: in "Rambla\n25" six letters precede the line break, so the
    // message says 7.
    const QString control = "%1: tiene un caracter de control en la posicion %2; no se guardo nada";
    // Most of the long texts exceed their limit by one character, 21 for 20 or 61 for 60, to pin
    // the exact boundary. The plate with \x01 is written as two literals because a hex escape
    // takes in all the hex digits after it and would swallow "1234".
    const Case cases[] = {
        {"camiones", [&] { k.inicializar(); k.matricula = QString(21, 'S'); return k.salvo(); },
         [&] { return k.error(); }, largo.arg("Matricula").arg(20).arg(21)},
        {"camiones", [&] { k.inicializar(); k.matricula = "SBA\x01" "1234"; return k.salvo(); },
         [&] { return k.error(); }, control.arg("Matricula").arg(4)},
        {"camiones", [&] { k.inicializar(); k.matricula = "SBA1234"; k.modelo = QString(61, 'M'); return k.salvo(); },
         [&] { return k.error(); }, largo.arg("Modelo").arg(60).arg(61)},
        {"clientes", [&] { c.inicializar(); c.nombre = "Ana"; c.direccion = "Rambla\n25"; return c.salvo(); },
         [&] { return c.error(); }, control.arg("Direccion").arg(7)},
        {"despachantes", [&] { d.inicializar(); d.nombre = QString(10000, 'D'); return d.salvo(); },
         [&] { return d.error(); }, largo.arg("Nombre").arg(120).arg(10000)},
        {"choferes", [&] { ch.inicializar(); ch.nombre = "Luis"; ch.telefono = QString(41, '9'); return ch.salvo(); },
         [&] { return ch.error(); }, largo.arg("Telefono").arg(40).arg(41)},
        {"transportistas", [&] { t.inicializar(); t.nombre = "Transur\x7f"; return t.salvo(); },
         [&] { return t.error(); }, control.arg("Nombre").arg(8)},
        {"tiposDeCamiones", [&] { tc.inicializar(); tc.descripcion = QString(61, 'T'); return tc.salvo(); },
         [&] { return tc.error(); }, largo.arg("Descripcion").arg(60).arg(61)},
    };
    for (const Case& x : cases) {
        // Traced by message and not by table, since camiones appears in three cases.
        SCOPED_TRACE(qPrintable(x.message));
        EXPECT_FALSE(x.saveNew());
        EXPECT_EQ(x.error(), x.message);
        // Zero rows even where an earlier field was valid, as with the good plate and the long
        // model: one bad field stops the whole record.
        EXPECT_EQ(number(QString("select count(*) from ") + x.table), 0);
    }
    // Twenty characters, accents and all, fit a plate's column.
    k.inicializar();
    // Six characters plus fourteen make exactly 20, although the two accented letters take two
    // bytes each in UTF-8, 22 bytes in all. The limit counts characters, not bytes.
    k.matricula = QString::fromUtf8("ÑANDÚ-") + QString(14, 'X');
    EXPECT_TRUE(k.salvo()) << qPrintable(k.error());
    EXPECT_EQ(text("select matricula from camiones"), k.matricula);
}

TEST_P(MasterDataTest, BrokerSaveLeavesActivoAloneAndExistenceIgnoresIt) {
    Despachantes d(gate.get());
    d.inicializar();
    d.nombre = "Despachante D'Leon";
    d.tipoDoc = 2;
    d.numDoc = "210001";
    d.codDespa = "D-17";
    ASSERT_TRUE(d.salvo());
    const int id = d.Id();
    EXPECT_EQ(id, 1);

    VectorPickList combo;
    d.cargo_combo(combo);  // a new broker is active through the column's default
    EXPECT_EQ(textsOf(combo), QStringList{"Despachante D'Leon"});

    ASSERT_TRUE(d.elimino_por_id(id));
    d.cargo_combo(combo);
    EXPECT_TRUE(combo.items.empty());
    // Unlike the client test, a broker's existence test also counts deactivated ones, so their
    // document number stays taken. The type still has to match.
    EXPECT_TRUE(d.existe_despachante(2, "210001"));
    EXPECT_FALSE(d.existe_despachante(1, "210001"));

    Despachantes otro(gate.get());
    ASSERT_TRUE(otro.cargo_por_doc(2, "210001"));
    EXPECT_EQ(otro.codDespa, "D-17");
    otro.nombre = "Otro nombre";
    ASSERT_TRUE(otro.salvo());
    EXPECT_EQ(otro.Id(), id);
    // Saving a loaded broker changes its data but leaves it inactive, whereas saving a loaded
    // client reactivates it. Code that edits an inactive broker must not expect it back in the
    // pick list.
    EXPECT_EQ(number("select activo from despachantes where id = 1"), 0);
    EXPECT_EQ(text("select nombre from despachantes where id = 1"), "Otro nombre");
}

TEST_P(MasterDataTest, TrucksByPlateCarrierAndClass) {
    TiposCamiones tipos(gate.get());
    // Saves through the one shared `tipos` object; inicializar() is what makes each call a new
    // type instead of a rename of the previous one.
    const auto nuevoTipo = [&](const QString& desc, int clase) {
        tipos.inicializar();
        tipos.descripcion = desc;
        tipos.tipo = clase;
        EXPECT_TRUE(tipos.salvo());
        return tipos.Id();
    };
    const int tractor = nuevoTipo("Tractor", 1);
    const int semi = nuevoTipo("Semirremolque", 2);
    // Same class as the semitrailer but deactivated, so it must be missing both from the full list
    // and from the list of class 2.
    const int viejo = nuevoTipo("Carreta", 2);
    ASSERT_TRUE(tipos.elimino_por_id(viejo));

    VectorPickList combo;
    // Class 0 lists all active types; 1 and 2 narrow it. The order is by description, so key 2
    // comes before key 1.
    tipos.cargo_combo(combo, 0);
    EXPECT_EQ(textsOf(combo), (QStringList{"Semirremolque", "Tractor"}));
    tipos.cargo_combo(combo, 1);
    EXPECT_EQ(textsOf(combo), QStringList{"Tractor"});
    tipos.cargo_combo(combo, 2);
    EXPECT_EQ(textsOf(combo), QStringList{"Semirremolque"});

    Camiones c(gate.get());
    const auto nuevoCamion = [&](const QString& mat, int tipo, int empresa) {
        c.inicializar();
        c.matricula = mat;
        c.tipo = tipo;
        c.empresa = empresa;
        c.chofer = 4;
        c.marca = "Scania";
        c.modelo = "R 450";
        c.ano = 2019;
        EXPECT_TRUE(c.salvo());
        return c.Id();
    };
    const int a = nuevoCamion("STP1001", tractor, 1);
    nuevoCamion("STP1002", tractor, 1);
    nuevoCamion("SRM2001", semi, 1);
    nuevoCamion("STP3001", tractor, 2);
    // This plate would sort first among the carrier's tractors, so a list that forgot the active
    // condition would show it at once.
    const int baja = nuevoCamion("STP1000", tractor, 1);
    ASSERT_TRUE(c.elimino_por_id(baja));

    // The arguments after the list are the carrier, the kind of vehicle and a plate, where an
    // empty plate sets no condition. The three conditions apply together: STP3001 exists but
    // belongs to carrier 2, so asking for it under carrier 1 gives nothing.
    c.cargo_combo_segun_empresa(combo, 1, 1, "");
    EXPECT_EQ(textsOf(combo), (QStringList{"STP1001", "STP1002"}));
    c.cargo_combo_segun_empresa(combo, 1, 2, "");
    EXPECT_EQ(textsOf(combo), QStringList{"SRM2001"});
    c.cargo_combo_segun_empresa(combo, 1, 1, "STP1002");
    EXPECT_EQ(textsOf(combo), QStringList{"STP1002"});
    c.cargo_combo_segun_empresa(combo, 1, 1, "STP3001");  // another carrier's
    EXPECT_TRUE(combo.items.empty());
    c.cargo_combo(combo);
    // All carriers and kinds, ordered by plate and not by the order of saving: SRM2001 was saved
    // third.
    EXPECT_EQ(textsOf(combo), (QStringList{"SRM2001", "STP1001", "STP1002", "STP3001"}));

    EXPECT_TRUE(c.existeMatricula("STP1001"));
    EXPECT_FALSE(c.existeMatricula("STP1000"));  // deactivated
    Camiones otro(gate.get());
    ASSERT_TRUE(otro.cargo_por_matricula("STP1000"));  // loads deactivated trucks too
    EXPECT_EQ(otro.Id(), baja);
    ASSERT_TRUE(otro.cargo_por_matricula("STP1001"));
    EXPECT_EQ(otro.Id(), a);
    EXPECT_EQ(otro.marca, "Scania");
    EXPECT_EQ(otro.modelo, "R 450");
    EXPECT_EQ(otro.ano, 2019);
    EXPECT_EQ(otro.chofer, 4);
    EXPECT_EQ(otro.tipo, tractor);
    EXPECT_EQ(otro.empresa, 1);
    EXPECT_FALSE(otro.cargo_por_matricula("NOPE"));
    // As with clients, a plate that is not found leaves the truck loaded before in the object.
    EXPECT_EQ(otro.Id(), a);
}

TEST_P(MasterDataTest, DriversAndCarriers) {
    Choferes ch(gate.get());
    ch.inicializar();
    ch.nombre = "Juan O'Neill";
    ch.direccion = "Ruta 5";
    ch.tipoDoc = 1;
    ch.documento = "4.123.456-7";
    ch.telefono = "099 123";
    ASSERT_TRUE(ch.salvo());
    Choferes otro(gate.get());
    ASSERT_TRUE(otro.cargo_por_id(ch.Id()));
    EXPECT_EQ(otro.nombre, "Juan O'Neill");
    EXPECT_EQ(otro.direccion, "Ruta 5");
    EXPECT_EQ(otro.documento, "4.123.456-7");
    EXPECT_EQ(otro.telefono, "099 123");
    EXPECT_TRUE(otro.existe_chofer("4.123.456-7"));  // whatever the document type
    ASSERT_TRUE(otro.elimino_por_id(ch.Id()));
    // A deactivated driver no longer exists for this test, so the same document can be entered
    // again; brokers behave the other way.
    EXPECT_FALSE(otro.existe_chofer("4.123.456-7"));
    VectorPickList combo;
    otro.cargo_combo(combo);
    EXPECT_TRUE(combo.items.empty());

    Transportistas t(gate.get());
    for (const char* n : {"Transportes Sur", "Alvarez & Cia"}) {
        // Without this call the second pass would update the first carrier instead of adding
        // another, and the final count would be 1.
        t.inicializar();
        t.nombre = n;
        t.direccion = "Dir " + QString(n);
        t.telefono = "2900";
        ASSERT_TRUE(t.salvo());
    }
    t.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), (QStringList{"Alvarez & Cia", "Transportes Sur"}));
    ASSERT_TRUE(t.cargo_por_id(1));
    EXPECT_EQ(t.direccion, "Dir Transportes Sur");
    t.telefono = "2901";
    // Updates row 1 in place. Together with the deactivation of carrier 2 the table keeps both
    // rows, while the list shows one.
    ASSERT_TRUE(t.salvo());
    ASSERT_TRUE(t.elimino_por_id(2));
    t.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), QStringList{"Transportes Sur"});
    EXPECT_EQ(text("select telefono from transportistas where id = 1"), "2901");
    EXPECT_EQ(number("select count(*) from transportistas"), 2);
}

TEST_P(MasterDataTest, ReadOnlyKindsOfDocument) {
    VectorPickList combo;
    TiposDeDocumentos td(gate.get());
    td.cargo_combo(combo);
    // The test saves nothing first: these kinds are already in the database that the fixture
    // prepares.
    EXPECT_EQ(combo.count(), 4);
    EXPECT_TRUE(textsOf(combo).contains("PASAPORTE"));

    DocIngreso di(gate.get());
    di.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), (QStringList{"DUA", "Numeracion interna"}));  // highest id first
    EXPECT_EQ(combo.items[0].id, 19);
    EXPECT_EQ(di.doy_nombre(19), "DUA");
    // An unknown id gives a fixed text, neither an empty string nor an exception, so callers
    // cannot detect it by testing for empty.
    EXPECT_EQ(di.doy_nombre(7), "No encontrado");
}

// A TEST_P suite runs only when it is instantiated with parameters; the values supplied here are
// what GetParam() returns above.
ZT_DOMAIN_ENGINES(MasterDataTest);
