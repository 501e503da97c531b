// Master data: keys of new records, updates of loaded ones, deactivation, the
// pick lists and the existence tests with their differences, the check of the
// typed texts and the lookups that answer a record or nothing.
#include "domain_fixture.h"
#include "odbc.h"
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
using zarpel::odbc::OdbcError;

// Runs the master data classes against a real database and checks what they store, list and
// answer. Each test builds its objects over the fixture's gate, saves records with key 0 to get a
// new key, and passes that key on to later loads, updates and deactivations. Results are read back
// both through the classes and through plain SQL, so a mistake shared by a save and its load still
// shows. The records live in the database and not in the objects, so a second object over the same
// gate must see them. Many expected keys are literals counted from 1, so the tests rely on
// starting without stored master records.
class MasterDataTest : public DomainTest {
protected:
    // A stored record's key; the test stops short when the save was refused.
    template <class Valor>
    int saved(const zarpel::maestro::Almacen<Valor>& almacen, const Valor& v) {
        // A refused text comes back as a message in the answer, with hecho() false; a database
        // error leaves salvo as an OdbcError instead and passes through here uncaught.
        const auto g = almacen.salvo(v);
        EXPECT_TRUE(g.hecho()) << qPrintable(g.mensaje);
        return g.valor.id;
    }
    // The address is built from the name, so a name with an apostrophe, such as O'Brien, puts one
    // in the address column too and tests the quoting of both. Key 0 asks salvo for a new record.
    int newClient(const Clientes& c, const QString& nombre, int tipoDoc, const QString& doc) {
        return saved(c, Cliente{0, nombre, "Calle " + nombre, tipoDoc, doc});
    }
    // A write the database refuses (a trigger stands for a full disk or a constraint):
    // the update that gives `column` the value "RECHAZAR".
    void refuseValue(const QString& table, const QString& column) {
        // The trigger fires on updates only. A new record is first inserted with little more than
        // its key and then filled by an update, so the insert passes and the fill is what fails.
        // SQLite takes the condition in the trigger itself, with the column name written into the
        // SQL.
        if (GetParam() == zt::Engine::SQLite) {
            exec(QString("create trigger rechazo_%1 before update on %1 when new.%2 = 'RECHAZAR' "
                         "begin select raise(abort, 'disco lleno'); end")
                     .arg(table, column));
            return;
        }
        // One function serves whichever table needs it: the trigger passes the column's name as
        // its argument, and turning the row into JSON lets the function look the value up by that
        // name. It is created with "or replace" because a test may call this helper once per
        // table.
        exec("create or replace function rechazo() returns trigger as $$ begin "
             "if to_jsonb(new)->>TG_ARGV[0] = 'RECHAZAR' then raise exception 'disco lleno'; end if; "
             "return new; end $$ language plpgsql");
        // PostgreSQL folds unquoted identifiers to lower case, so the JSON keys of the row are
        // lower case. A mixed-case name passed as it stands would find no key, compare as null and
        // refuse nothing.
        exec(QString("create trigger rechazo_%1 before update on %1 for each row execute procedure rechazo('%2')")
                 .arg(table, column.toLower()));
    }
};

// A new key is one above the highest stored, with deactivated rows counted. After 1 and 2 are
// saved and 2 is deactivated, the next client gets 3; counting active rows alone would give 2
// again and collide with the row that is still there.
TEST_P(MasterDataTest, ClientKeysFollowTheHighestEvenDeactivatedAndUpdatesKeepTheKey) {
    const Clientes c(gate.get());
    EXPECT_EQ(newClient(c, "Zeta", 1, "111"), 1);
    EXPECT_EQ(newClient(c, "O'Brien", 2, "222"), 2);
    EXPECT_TRUE(c.elimino_por_id(2));
    EXPECT_EQ(newClient(c, "Alfa", 1, "333"), 3);

    // A fresh object does the load, so the fields compared below can only come from the database.
    std::optional<Cliente> otro = Clientes(gate.get()).cargo_por_id(2);  // a deactivated record still loads by key
    ASSERT_TRUE(otro.has_value());
    EXPECT_EQ(otro->id, 2);
    EXPECT_EQ(otro->nombre, "O'Brien");
    EXPECT_EQ(otro->direccion, "Calle O'Brien");
    EXPECT_EQ(otro->tipoDoc, 2);
    EXPECT_EQ(otro->documento, "222");

    // Saving a loaded record updates its own row, and reactivates it.
    otro->nombre = "D'Angelo";
    EXPECT_EQ(saved(c, *otro), 2);
    // Three rows, as before the save: the loaded record carried key 2, so salvo updated that row
    // and inserted nothing.
    EXPECT_EQ(number("select count(*) from clientes"), 3);
    EXPECT_EQ(text("select nombre from clientes where id = 2"), "D'Angelo");
    EXPECT_EQ(number("select activo from clientes where id = 2"), 1);
    // The neighbouring row keeps its name, which shows that the update is limited to the record's
    // key.
    EXPECT_EQ(text("select nombre from clientes where id = 1"), "Zeta");
}

// Three clients cover the differences: zeta and beta share the number 111 under different document
// types, and beta is deactivated. Lists and existe_cliente must leave beta out, while
// cargo_por_doc must still find it.
TEST_P(MasterDataTest, ClientListsAndExistenceSeeOnlyActiveRowsButLoadsSeeAll) {
    const Clientes c(gate.get());
    const int zeta = newClient(c, "Zeta", 1, "111");
    const int alfa = newClient(c, "Alfa", 1, "222");
    const int beta = newClient(c, "Beta", 2, "111");
    ASSERT_TRUE(c.elimino_por_id(beta));

    VectorPickList combo;
    // An entry put in beforehand shows that cargo_combo empties the list before filling it.
    // Without that, repeated calls on one list would pile up entries.
    combo.addItem("stale", 99);
    // The second argument is a client key, with 0 for no restriction. Zeta was saved first yet
    // comes second, so the order is by name and not by key.
    c.cargo_combo(combo, 0);
    EXPECT_EQ(textsOf(combo), (QStringList{"Alfa", "Zeta"}));
    EXPECT_EQ(combo.items[0].id, alfa);
    EXPECT_EQ(combo.items[1].id, zeta);
    c.cargo_combo(combo, zeta);
    EXPECT_EQ(textsOf(combo), QStringList{"Zeta"});
    // Asking for one key does not lift the active condition: a deactivated client gives an empty
    // list.
    c.cargo_combo(combo, beta);
    EXPECT_TRUE(combo.items.empty());

    EXPECT_TRUE(c.existe_cliente(1, "111"));
    EXPECT_FALSE(c.existe_cliente(2, "111"));  // deactivated
    EXPECT_FALSE(c.existe_cliente(3, "111"));  // other document type

    const auto porDoc = c.cargo_por_doc(2, "111");  // the deactivated one loads by document
    ASSERT_TRUE(porDoc.has_value());
    EXPECT_EQ(porDoc->id, beta);
    EXPECT_EQ(porDoc->nombre, "Beta");
    EXPECT_FALSE(c.cargo_por_doc(1, "999").has_value());
}

// Every kind answers a lookup with the record as stored or with nothing: never with
// what an earlier lookup found.
TEST_P(MasterDataTest, EveryLookupAnswersTheRecordOrNothing) {
    // The rows are written with plain SQL so that the lookups are tested apart from salvo. Keys 4
    // to 9 differ from table to table, so a lookup that read the wrong table would find nothing.
    // The client and the carrier are inactive on purpose, since a load by key must answer them as
    // well.
    exec("insert into clientes (id, nombre, tipoDoc, numDoc, activo) values (4, 'Ana', 1, 'C-4', 0)");
    exec("insert into despachantes (id, nombre, tipoDoc, numDoc, codDespa, activo) values (5, 'Beto', 2, 'D-5', 'X', 1)");
    exec("insert into choferes (id, nombre, documento, telefono, activo) values (6, 'Caro', 'H-6', '099', 1)");
    exec("insert into transportistas (id, nombre, telefono, activo) values (7, 'Dino', '2900', 0)");
    exec("insert into camiones (id, matricula, chofer, tipo, ano, empresa, activo) values (8, 'STP0008', 6, 1, 2020, 7, 1)");
    exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (9, 'Zorra', 2, 1)");
    struct Case {
        const char* kind;
        std::function<QString(int)> lookup;  // what names the record found; "-" for nothing
        int id;
        QString found;
    };
    // Works for any optional record that has nombre and id, which covers four of the six kinds.
    // Trucks and truck types have no nombre, so their cases build the text themselves.
    const auto name = [](const auto& v) { return v ? v->nombre + "#" + QString::number(v->id) : QString("-"); };
    const Clientes clientes(gate.get());
    const Despachantes despachantes(gate.get());
    const Choferes choferes(gate.get());
    const Transportistas transportistas(gate.get());
    const Camiones camiones(gate.get());
    const TiposCamiones tipos(gate.get());
    // The lambdas hold references to the objects declared above, which therefore have to stay
    // alive until the loop below has run.
    const Case cases[] = {
        {"clientes", [&](int id) { return name(clientes.cargo_por_id(id)); }, 4, "Ana#4"},
        {"despachantes", [&](int id) { return name(despachantes.cargo_por_id(id)); }, 5, "Beto#5"},
        {"choferes", [&](int id) { return name(choferes.cargo_por_id(id)); }, 6, "Caro#6"},
        {"transportistas", [&](int id) { return name(transportistas.cargo_por_id(id)); }, 7, "Dino#7"},
        {"camiones",
         [&](int id) {
             const auto v = camiones.cargo_por_id(id);
             return v ? v->matricula + "#" + QString::number(v->chofer) + "/" + QString::number(v->empresa) : "-";
         },
         8, "STP0008#6/7"},
        {"tiposDeCamiones",
         [&](int id) {
             const auto v = tipos.cargo_por_id(id);
             return v ? v->descripcion + "#" + QString::number(v->tipo) : "-";
         },
         9, "Zorra#2"},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.kind);
        EXPECT_EQ(x.lookup(x.id), x.found);
        EXPECT_EQ(x.lookup(77), "-");   // right after a lookup that found one
        EXPECT_EQ(x.lookup(0), "-");
        // The repeated hit shows that the two misses before it left nothing behind that spoils a
        // later lookup.
        EXPECT_EQ(x.lookup(x.id), x.found);
    }
    EXPECT_EQ(name(despachantes.cargo_por_doc(2, "D-5")), "Beto#5");
    // Document type and number must both match: D-5 is stored under type 2, so type 1 finds
    // nothing.
    EXPECT_EQ(name(despachantes.cargo_por_doc(1, "D-5")), "-");
    EXPECT_FALSE(camiones.cargo_por_matricula("NOPE").has_value());
}

// Dropping the table is a failure both engines report for any statement on it. The five calls
// cover both branches of salvo (key 0 for a new record, key 3 for an update), the deactivation,
// the load and the pick list. None may turn the error into an ordinary "not found" answer.
TEST_P(MasterDataTest, DatabaseErrorsRaiseWithTheirSqlstate) {
    const Clientes c(gate.get());
    exec("drop table clientes");
    const auto raises = [](const std::function<void()>& f) -> QString {
        try {
            f();
        } catch (const OdbcError& e) {
            return e.sqlState();
        }
        // A text that differs from an empty state, so the checks below can tell a call that did
        // not throw from an error that arrived without its SQLSTATE.
        return "no error";
    };
    for (const QString& state : {raises([&] { (void)c.salvo(Cliente{0, "Nadie", {}, 1, "1"}); }),
                                 raises([&] { (void)c.salvo(Cliente{3, "Alguien", {}, 1, "1"}); }),
                                 raises([&] { (void)c.elimino_por_id(1); }),
                                 raises([&] { (void)c.cargo_por_id(1); }),
                                 raises([&] { VectorPickList combo; c.cargo_combo(combo, 0); })}) {
        // Only the presence of a state is required, not its value, so the same check holds for
        // both drivers.
        EXPECT_NE(state, "no error");
        EXPECT_FALSE(state.isEmpty());
    }
}

TEST_P(MasterDataTest, ANewRecordWhoseFillIsRefusedRaisesAndLeavesNoKeyOnlyRow) {
    const QString refused("RECHAZAR");
    struct Case {
        const char* table;
        const char* column;
        std::function<void()> saveNew;  // a new record with the value the database refuses in `column`
    };
    // Each case puts the refused text in the first text field of its kind and leaves the rest
    // empty or zero, so the trigger on that column is the one thing that can stop the save.
    const Case cases[] = {
        {"clientes", "nombre", [&] { (void)Clientes(gate.get()).salvo(Cliente{0, refused, {}, 0, {}}); }},
        {"despachantes", "nombre", [&] { (void)Despachantes(gate.get()).salvo(Despachante{0, refused, 0, {}, {}}); }},
        {"choferes", "nombre", [&] { (void)Choferes(gate.get()).salvo(Chofer{0, refused, {}, 0, {}, {}}); }},
        {"transportistas", "nombre", [&] { (void)Transportistas(gate.get()).salvo(Transportista{0, refused, {}, {}}); }},
        {"camiones", "matricula", [&] { (void)Camiones(gate.get()).salvo(Camion{0, refused, 0, 0, {}, {}, 0, 0}); }},
        {"tiposDeCamiones", "descripcion", [&] { (void)TiposCamiones(gate.get()).salvo(TipoCamion{0, refused, 1}); }},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(x.table);
        // The trigger has to be in place before the save and is set on the table under test alone.
        refuseValue(x.table, x.column);
        try {
            x.saveNew();
            ADD_FAILURE() << "the refused save did not raise";
        } catch (const OdbcError& e) {
            EXPECT_TRUE(e.text().contains("disco lleno")) << qPrintable(e.text());
            EXPECT_FALSE(e.sqlState().isEmpty());
        }
        // The refused update must take the earlier insert of the key with it. If the two steps
        // were not undone together, a row holding a key and no data would remain and the count
        // would be 1.
        EXPECT_EQ(number(QString("select count(*) from ") + x.table), 0) << "a key-only row stayed";
    }

    // Saved again with a value the database takes, the record is stored once, under the first key.
    const Clientes c(gate.get());
    // The trigger on clientes is still there, but it lets any other name through. Key 1 shows that
    // the refused attempt used up no key.
    Cliente importadora{0, "Importadora", {}, 0, {}};
    importadora.id = saved(c, importadora);
    EXPECT_EQ(importadora.id, 1);
    // A stored record whose update is refused keeps its row as it was.
    importadora.nombre = refused;
    EXPECT_THROW((void)c.salvo(importadora), OdbcError);
    EXPECT_EQ(text("select nombre from clientes where id = 1"), "Importadora");
    // A record whose row is gone is not stored elsewhere: "no data".
    try {
        (void)c.salvo(Cliente{42, "Fantasma", {}, 0, {}});
        ADD_FAILURE() << "a save of a missing row did not raise";
    } catch (const OdbcError& e) {
        // A nonzero key means update, even when no row has it. The update of key 42 touches no
        // row, and salvo raises SQLSTATE 02000 instead of inserting. elimino_por_id differs here:
        // for a missing key it returns false.
        EXPECT_EQ(e.sqlState(), "02000");
    }
    EXPECT_EQ(number("select count(*) from clientes"), 1);
}

// A text longer than its column or holding a control character is refused before
// the database sees it, naming the field; PostgreSQL would refuse it half-way, SQLite
// would keep it whole. Every text column of every kind is checked.
TEST_P(MasterDataTest, ATextTooLongOrWithAControlCharacterIsRefusedNamingItsFieldAndNothingIsWritten) {
    const Clientes c(gate.get());
    const Despachantes d(gate.get());
    const Choferes ch(gate.get());
    const Transportistas t(gate.get());
    const Camiones k(gate.get());
    const TiposCamiones tc(gate.get());
    struct Case {
        const char* table;
        std::function<zarpel::maestro::Guardado<int>()> saveNew;  // the answer's message and key
        QString message;
    };
    // Each kind's salvo answers with its own record type. Keeping just the key and the message
    // gives all six kinds one type, so a single table of cases can hold them.
    const auto answer = [](const auto& g) { return zarpel::maestro::Guardado<int>{g.valor.id, g.mensaje}; };
    // Each arg() call fills the lowest-numbered place marker left, so the order is field, limit,
    // length. For a plate of 21 characters: "Matricula", then 20, then 21.
    const QString largo = "%1: admite hasta %2 caracteres y tiene %3; no se guardo nada";
    const QString control = "%1: tiene un caracter de control en la posicion %2; no se guardo nada";
    // Lengths sit one above the limit, save one far beyond it. Control characters are counted from
    // position 1: in "Rambla\n25" six letters precede the line feed, so it is at 7. DEL and U+0085
    // count as control characters too, the latter as one character although it takes two bytes in
    // UTF-8. The plate literal is split after \x01 because a hex escape would otherwise swallow
    // the digits that follow.
    const Case cases[] = {
        {"camiones", [&] { return answer(k.salvo(Camion{0, QString(21, 'S'), 0, 0, {}, {}, 0, 0})); },
         largo.arg("Matricula").arg(20).arg(21)},
        {"camiones", [&] { return answer(k.salvo(Camion{0, "SBA\x01" "1234", 0, 0, {}, {}, 0, 0})); },
         control.arg("Matricula").arg(4)},
        {"camiones", [&] { return answer(k.salvo(Camion{0, "SBA1234", 0, 0, QString(61, 'M'), {}, 0, 0})); },
         largo.arg("Marca").arg(60).arg(61)},
        {"camiones", [&] { return answer(k.salvo(Camion{0, "SBA1234", 0, 0, {}, QString(61, 'M'), 0, 0})); },
         largo.arg("Modelo").arg(60).arg(61)},
        {"clientes", [&] { return answer(c.salvo(Cliente{0, QString(121, 'A'), {}, 0, {}})); },
         largo.arg("Nombre").arg(120).arg(121)},
        {"clientes", [&] { return answer(c.salvo(Cliente{0, "Ana", "Rambla\n25", 0, {}})); },
         control.arg("Direccion").arg(7)},
        {"clientes", [&] { return answer(c.salvo(Cliente{0, "Ana", {}, 0, QString(31, '1')})); },
         largo.arg("Documento").arg(30).arg(31)},
        {"despachantes", [&] { return answer(d.salvo(Despachante{0, QString(10000, 'D'), 0, {}, {}})); },
         largo.arg("Nombre").arg(120).arg(10000)},
        {"despachantes", [&] { return answer(d.salvo(Despachante{0, "Beto", 0, "2\t1", {}})); },
         control.arg("Documento").arg(2)},
        {"despachantes", [&] { return answer(d.salvo(Despachante{0, "Beto", 0, {}, QString(21, 'C')})); },
         largo.arg("Codigo de despachante").arg(20).arg(21)},
        {"choferes", [&] { return answer(ch.salvo(Chofer{0, "Luis", QString(161, 'R'), 0, {}, {}})); },
         largo.arg("Direccion").arg(160).arg(161)},
        {"choferes", [&] { return answer(ch.salvo(Chofer{0, "Luis", {}, 0, "4\r", {}})); },
         control.arg("Documento").arg(2)},
        {"choferes", [&] { return answer(ch.salvo(Chofer{0, "Luis", {}, 0, {}, QString(41, '9')})); },
         largo.arg("Telefono").arg(40).arg(41)},
        {"transportistas", [&] { return answer(t.salvo(Transportista{0, "Transur\x7f", {}, {}})); },
         control.arg("Nombre").arg(8)},
        {"transportistas", [&] { return answer(t.salvo(Transportista{0, "Sur", QString(161, 'R'), {}})); },
         largo.arg("Direccion").arg(160).arg(161)},
        {"transportistas", [&] { return answer(t.salvo(Transportista{0, "Sur", {}, QString::fromUtf8("29\xc2\x85")})); },
         control.arg("Telefono").arg(3)},
        {"tiposDeCamiones", [&] { return answer(tc.salvo(TipoCamion{0, QString(61, 'T'), 1})); },
         largo.arg("Descripcion").arg(60).arg(61)},
    };
    for (const Case& x : cases) {
        SCOPED_TRACE(qPrintable(x.message));
        const auto g = x.saveNew();
        EXPECT_FALSE(g.hecho());
        EXPECT_EQ(g.mensaje, x.message);
        // The answer carries no new key, and the count below confirms that not even a key-only row
        // was written.
        EXPECT_EQ(g.valor, 0);
        EXPECT_EQ(number(QString("select count(*) from ") + x.table), 0);
    }
    // Twenty characters, accents and all, fit a plate's column.
    const Camion nandu{0, QString::fromUtf8("ÑANDÚ-") + QString(14, 'X'), 0, 0, {}, {}, 0, 0};
    // The prefix has 6 characters and the filler 14, which makes exactly 20. In UTF-8 the text
    // takes 22 bytes, since Ñ and Ú need two each, so a limit counted in bytes would refuse it.
    EXPECT_TRUE(k.texto_rehusado(nandu).isEmpty());
    EXPECT_GT(saved(k, nandu), 0);
    EXPECT_EQ(text("select matricula from camiones"), nandu.matricula);
}

// A vehicle's plate goes through the gate's one rule whoever saves it (a dialog,
// zarpelctl, a registration): stored and answered as the rule leaves it, a blank one
// refused with the truck dialog's words and nothing written.
TEST_P(MasterDataTest, AVehiclesPlateIsStoredOneWayAndABlankOneIsRefused) {
    const Camiones k(gate.get());
    // Together the pairs show the rule: blanks, tabs and line ends at the edges go, a run of
    // blanks inside becomes one, and letters become capitals. Cleaning comes before the text
    // check; otherwise the tab in the third plate would be refused as a control character and the
    // 22 characters of the fourth as too long.
    const struct {
        QString typed;
        QString stored;
    } kept[] = {
        {" scd5678 ", "SCD5678"},
        {"sba  1234", "SBA 1234"},
        {"\tstp1001\r\n", "STP1001"},
        {" " + QString(20, 'x') + " ", QString(20, 'X')},  // the blanks round it do not count against the column
    };
    for (const auto& c : kept) {
        SCOPED_TRACE(qPrintable(c.typed));
        const auto g = k.salvo(Camion{0, c.typed, 0, 0, {}, {}, 0, 0});
        ASSERT_TRUE(g.hecho()) << qPrintable(g.mensaje);
        // The answer holds the plate as stored, so a caller can show it without loading the record
        // again.
        EXPECT_EQ(g.valor.matricula, c.stored);
        EXPECT_EQ(text("select matricula from camiones where id = " + QString::number(g.valor.id)), c.stored);
        // Saved again under its key, as typed once more: the same row, the same plate.
        const auto otra = k.salvo(Camion{g.valor.id, c.typed.toLower(), 0, 0, {}, {}, 0, 0});
        ASSERT_TRUE(otra.hecho()) << qPrintable(otra.mensaje);
        EXPECT_EQ(otra.valor.id, g.valor.id);
        EXPECT_EQ(text("select matricula from camiones where id = " + QString::number(g.valor.id)), c.stored);
    }
    const int antes = number("select count(*) from camiones");
    // The dereference without a check relies on the loop above having stored this plate from "sba
    // 1234".
    const int sba = k.cargo_por_matricula("SBA 1234")->id;
    for (const QString& blanca : {QString(), QString("   "), QString("\t\r\n")}) {
        // Key 0 takes the path of a new record and sba that of an update. A blank plate must be
        // refused on both, and the checks after the loop show that the existing truck kept its
        // plate.
        for (const int id : {0, sba}) {
            const auto g = k.salvo(Camion{id, blanca, 0, 0, {}, {}, 0, 0});
            EXPECT_FALSE(g.hecho());
            EXPECT_EQ(g.mensaje, "Falta ingresar el numero de matricula");
        }
    }
    EXPECT_EQ(number("select count(*) from camiones"), antes);
    EXPECT_EQ(text("select matricula from camiones where id = " + QString::number(sba)), "SBA 1234");
}

// The statements each kind's save and deactivation run, line by line.
TEST_P(MasterDataTest, TheUpdateOfEveryKindWritesItsColumnsInOrder) {
    // The key in the where clause comes from the second argument; the record's own id, 0 here,
    // plays no part. The apostrophe in the name is doubled, as SQL requires inside a quoted text.
    EXPECT_EQ(Clientes(gate.get()).lineas_update(Cliente{0, "O'Brien", "Ruta 5", 2, "21"}, 3),
              QStringList({"update clientes", "set nombre = 'O''Brien',", "direccion = 'Ruta 5',", "tipoDoc = 2,",
                           "numDoc = '21',", "activo = 1", "where id = 3"}));
    // The broker's update has no activo line, unlike the other kinds. That is why saving a
    // deactivated broker does not bring it back.
    EXPECT_EQ(Despachantes(gate.get()).lineas_update(Despachante{0, "Beto", 2, "D-5", "X1"}, 4),
              QStringList({"update despachantes", "set nombre = 'Beto',", "tipoDoc = 2,", "numDoc = 'D-5',",
                           "codDespa = 'X1'", "where id = 4"}));
    EXPECT_EQ(Choferes(gate.get()).lineas_update(Chofer{0, "Luis", "Dir", 1, "H-6", "099"}, 5),
              QStringList({"update choferes", "set nombre = 'Luis',", "direccion = 'Dir',", "tipoDoc = 1,",
                           "documento = 'H-6',", "telefono = '099',", "activo = 1", "where id = 5"}));
    // The space after "activo = 1 " belongs to the expected line, here and for the truck types,
    // because the comparison is exact.
    EXPECT_EQ(Transportistas(gate.get()).lineas_update(Transportista{0, "Sur", "Dir", "2900"}, 6),
              QStringList({"update transportistas", "set nombre = 'Sur',", "direccion = 'Dir',", "telefono = '2900',",
                           "activo = 1 ", "where id = 6"}));
    // Numbers go in bare and texts in quotes.
    EXPECT_EQ(Camiones(gate.get()).lineas_update(Camion{0, "STP1", 4, 1, "Scania", "R 450", 2019, 3}, 7),
              QStringList({"update camiones", "set matricula = 'STP1',", "chofer = 4,", "tipo = 1,",
                           "marca = 'Scania',", "modelo = 'R 450',", "ano = 2019,", "empresa = 3,", "activo = 1",
                           "where id = 7"}));
    EXPECT_EQ(TiposCamiones(gate.get()).lineas_update(TipoCamion{0, "Zorra", 2}, 8),
              QStringList({"update tiposDeCamiones", "set descripcion = 'Zorra',", "tipo = 2,", "activo = 1 ",
                           "where id = 8"}));
    // Deactivating a key that is not stored changes nothing and says so.
    EXPECT_FALSE(Transportistas(gate.get()).elimino_por_id(99));
}

// Brokers differ from clients in two ways: a save keeps the active flag as it was, and
// existe_despachante also finds deactivated brokers. Treating the two kinds alike would change
// what is asserted here.
TEST_P(MasterDataTest, BrokerSaveLeavesActivoAloneAndExistenceIgnoresIt) {
    const Despachantes d(gate.get());
    const int id = saved(d, Despachante{0, "Despachante D'Leon", 2, "210001", "D-17"});
    EXPECT_EQ(id, 1);

    VectorPickList combo;
    d.cargo_combo(combo);  // a new broker is active through the column's default
    EXPECT_EQ(textsOf(combo), QStringList{"Despachante D'Leon"});

    ASSERT_TRUE(d.elimino_por_id(id));
    d.cargo_combo(combo);
    EXPECT_TRUE(combo.items.empty());
    // The list above no longer shows the broker, yet its document still counts as taken; the type
    // must match as well.
    EXPECT_TRUE(d.existe_despachante(2, "210001"));
    EXPECT_FALSE(d.existe_despachante(1, "210001"));

    std::optional<Despachante> otro = Despachantes(gate.get()).cargo_por_doc(2, "210001");
    ASSERT_TRUE(otro.has_value());
    EXPECT_EQ(otro->codDespa, "D-17");
    otro->nombre = "Otro nombre";
    EXPECT_EQ(saved(d, *otro), id);
    // The save changed the name and left the 0 set by the deactivation. The same steps on a client
    // give 1.
    EXPECT_EQ(number("select activo from despachantes where id = 1"), 0);
    EXPECT_EQ(text("select nombre from despachantes where id = 1"), "Otro nombre");
}

// Truck types carry a class in tipo, 1 or 2 here, which filters their pick list, with 0 for no
// filter. Carreta shares class 2 with Semirremolque but is deactivated, so it must appear in
// neither list.
TEST_P(MasterDataTest, TrucksByPlateCarrierAndClass) {
    const TiposCamiones tipos(gate.get());
    const int tractor = saved(tipos, TipoCamion{0, "Tractor", 1});
    const int semi = saved(tipos, TipoCamion{0, "Semirremolque", 2});
    const int viejo = saved(tipos, TipoCamion{0, "Carreta", 2});
    ASSERT_TRUE(tipos.elimino_por_id(viejo));

    VectorPickList combo;
    tipos.cargo_combo(combo, 0);
    EXPECT_EQ(textsOf(combo), (QStringList{"Semirremolque", "Tractor"}));
    tipos.cargo_combo(combo, 1);
    EXPECT_EQ(textsOf(combo), QStringList{"Tractor"});
    tipos.cargo_combo(combo, 2);
    EXPECT_EQ(textsOf(combo), QStringList{"Semirremolque"});

    const Camiones c(gate.get());
    // No driver 4 or carrier 1 is stored in this test: salvo keeps these keys as given, and the
    // load at the end must return them unchanged.
    const auto nuevoCamion = [&](const QString& mat, int tipo, int empresa) {
        return saved(c, Camion{0, mat, 4, tipo, "Scania", "R 450", 2019, empresa});
    };
    const int a = nuevoCamion("STP1001", tractor, 1);
    nuevoCamion("STP1002", tractor, 1);
    nuevoCamion("SRM2001", semi, 1);
    nuevoCamion("STP3001", tractor, 2);
    // STP1000 would sort ahead of the other STP plates, so a list that failed to leave out
    // deactivated trucks would show it at once.
    const int baja = nuevoCamion("STP1000", tractor, 1);
    ASSERT_TRUE(c.elimino_por_id(baja));

    // The arguments after the list are the carrier, then 1 for tractors or 2 for semi-trailers,
    // then a plate, where an empty text means any plate. The conditions add up: STP3001 exists and
    // is active, but it belongs to carrier 2, so asking for it under carrier 1 gives nothing.
    c.cargo_combo_segun_empresa(combo, 1, 1, "");
    EXPECT_EQ(textsOf(combo), (QStringList{"STP1001", "STP1002"}));
    c.cargo_combo_segun_empresa(combo, 1, 2, "");
    EXPECT_EQ(textsOf(combo), QStringList{"SRM2001"});
    c.cargo_combo_segun_empresa(combo, 1, 1, "STP1002");
    EXPECT_EQ(textsOf(combo), QStringList{"STP1002"});
    c.cargo_combo_segun_empresa(combo, 1, 1, "STP3001");  // another carrier's
    EXPECT_TRUE(combo.items.empty());
    // Without a carrier the list takes in every active truck, ordered by plate: SRM2001 comes
    // first although it was stored third.
    c.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), (QStringList{"SRM2001", "STP1001", "STP1002", "STP3001"}));

    EXPECT_TRUE(c.existeMatricula("STP1001"));
    EXPECT_FALSE(c.existeMatricula("STP1000"));  // deactivated
    const Camiones otro(gate.get());
    // The lookup by plate ignores the active flag while existeMatricula respects it, so a plate
    // reported as free may still load a record.
    const auto dadoDeBaja = otro.cargo_por_matricula("STP1000");  // loads deactivated trucks too
    ASSERT_TRUE(dadoDeBaja.has_value());
    EXPECT_EQ(dadoDeBaja->id, baja);
    const auto activo = otro.cargo_por_matricula("STP1001");
    ASSERT_TRUE(activo.has_value());
    EXPECT_EQ(activo->id, a);
    EXPECT_EQ(activo->marca, "Scania");
    EXPECT_EQ(activo->modelo, "R 450");
    EXPECT_EQ(activo->ano, 2019);
    EXPECT_EQ(activo->chofer, 4);
    EXPECT_EQ(activo->tipo, tractor);
    EXPECT_EQ(activo->empresa, 1);
    EXPECT_FALSE(otro.cargo_por_matricula("NOPE").has_value());
}

TEST_P(MasterDataTest, DriversAndCarriers) {
    const Choferes ch(gate.get());
    const int juan = saved(ch, Chofer{0, "Juan O'Neill", "Ruta 5", 1, "4.123.456-7", "099 123"});
    const Choferes otro(gate.get());
    const auto leido = otro.cargo_por_id(juan);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->nombre, "Juan O'Neill");
    EXPECT_EQ(leido->direccion, "Ruta 5");
    EXPECT_EQ(leido->documento, "4.123.456-7");
    EXPECT_EQ(leido->telefono, "099 123");
    EXPECT_TRUE(otro.existe_chofer("4.123.456-7"));  // whatever the document type
    ASSERT_TRUE(otro.elimino_por_id(juan));
    // A deactivated driver no longer counts as existing, as with clients and unlike brokers.
    EXPECT_FALSE(otro.existe_chofer("4.123.456-7"));
    VectorPickList combo;
    otro.cargo_combo(combo);
    EXPECT_TRUE(combo.items.empty());

    const Transportistas t(gate.get());
    // The order of the names matters: Transportes Sur gets key 1 and Alvarez & Cia key 2, and the
    // lines below use those literals. The list shows them the other way round because it is sorted
    // by name.
    for (const char* n : {"Transportes Sur", "Alvarez & Cia"}) saved(t, Transportista{0, n, "Dir " + QString(n), "2900"});
    t.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), (QStringList{"Alvarez & Cia", "Transportes Sur"}));
    std::optional<Transportista> sur = t.cargo_por_id(1);
    ASSERT_TRUE(sur.has_value());
    EXPECT_EQ(sur->direccion, "Dir Transportes Sur");
    // Only the telephone changes; the other fields go back as loaded, because the update rewrites
    // the whole row and not just what changed.
    sur->telefono = "2901";
    EXPECT_EQ(saved(t, *sur), 1);
    ASSERT_TRUE(t.elimino_por_id(2));
    t.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), QStringList{"Transportes Sur"});
    EXPECT_EQ(text("select telefono from transportistas where id = 1"), "2901");
    // Deactivating a carrier hides it from the list but leaves its row in the table.
    EXPECT_EQ(number("select count(*) from transportistas"), 2);
}

// This test saves nothing: the rows it expects are already in the fixture's database, so changing
// that data means changing these counts, names and key 19.
TEST_P(MasterDataTest, ReadOnlyKindsOfDocument) {
    VectorPickList combo;
    TiposDeDocumentos td(gate.get());
    td.cargo_combo(combo);
    EXPECT_EQ(combo.count(), 4);
    EXPECT_TRUE(textsOf(combo).contains("PASAPORTE"));

    DocIngreso di(gate.get());
    di.cargo_combo(combo);
    EXPECT_EQ(textsOf(combo), (QStringList{"DUA", "Numeracion interna"}));  // highest id first
    EXPECT_EQ(combo.items[0].id, 19);
    EXPECT_EQ(di.doy_nombre(19), "DUA");
    // An unknown key answers with a fixed text and not an empty one, so a caller cannot detect a
    // missing kind by testing for emptiness.
    EXPECT_EQ(di.doy_nombre(7), "No encontrado");
}

// A TEST_P body runs only for the parameters its suite is instantiated with; refuseValue reads
// that parameter to choose its SQL.
ZT_DOMAIN_ENGINES(MasterDataTest);
