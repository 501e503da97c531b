// Schema update 3: an installation whose gate database holds the same document or
// container twice (two workstations downloaded a DUA at the same moment) is merged,
// and unique indexes keep one document per number, year and type and one container
// per document and number from then on.
#include "actualizaciones.h"
#include "data_fixture.h"

namespace {

// What the installation holds before the update, at update number 2.
const char* const kAntes[] = {
    // Documents 1, 2 and 5 are one DUA; 8 and 9 another; 3 (other year) and 4 (other
    // type) are documents of their own; 6 and 7 are bare key reservations.
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo, movimientoDepo_ano) values "
    "(1, '000100', 2024, 19, '', 0, null)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo, movimientoDepo_ano) values "
    "(2, '000100', 2024, 19, 'F-77', 5012, 2024)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo) values (3, '000100', 2025, 19, '', 0)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo) values (4, '000100', 2024, 1, '', 0)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo) values (5, '000100', 2024, 19, null, 0)",
    "insert into documentos (id) values (6)",
    "insert into documentos (id) values (7)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo) values (8, '000200', 2024, 19, 'A-1', 0)",
    "insert into documentos (id, numero, ano, tipo, factura, MovimientoDepo) values (9, '000200', 2024, 19, 'B-2', 0)",
    // Gate movements of every copy.
    "insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (10, 2, 1, 'ING')",
    "insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (11, 5, 2, 'PEN')",
    "insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (12, 3, 1, 'FIN')",
    "insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (13, 9, 1, 'VER')",
    // Planned movements: 21 and 24 copy 20 and 23 once their documents are one; 22
    // is the entry under the same ordinal as the exit 20; 26 copies 25, NULLs included.
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion, matriculaZorra, "
    "matriculaSemi, fecha, hora) values (20, 1, 1, 'S', 'SAL', 'SBA1234', '', 'SBB4321', '20241105', '09:15:00')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion, matriculaZorra, "
    "matriculaSemi, fecha, hora) values (21, 2, 1, 'S', 'SAL', 'SBA1234', '', 'SBB4321', '20241105', '09:15:00')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion, matriculaZorra, "
    "matriculaSemi, fecha, hora) values (22, 2, 1, 'E', 'SAL', 'SBA1234', '', 'SBB4321', '20241105', '09:15:00')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion, matriculaZorra, "
    "matriculaSemi, fecha, hora) values (23, 5, 2, 'S', '', 'SCD5678', 'SCZ0001', '', '20241105', '14:30:00')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion, matriculaZorra, "
    "matriculaSemi, fecha, hora) values (24, 1, 2, 'S', '', 'SCD5678', 'SCZ0001', '', '20241105', '14:30:00')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion) values "
    "(25, 1, 3, 'S', 'PEN', 'SEF9012')",
    "insert into movimientosDua (id, idDocumento, ordinal, tipo, estado, matriculaCamion) values "
    "(26, 2, 3, 'S', 'PEN', 'SEF9012')",
    // Containers: MSCU1 three times in the DUA, the copy of document 2 travelling with
    // movement 10; CSQU3 twice in document 1 itself; Z1 twice, each copy with its own
    // movement; XXXX twice without a document; TYPD1 typed at the gate (document 0).
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (30, 1, 'MSCU1', 0, 'P30')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (31, 2, 'MSCU1', 10, 'P31')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (32, 5, 'MSCU1', 0, 'P32')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (33, 2, 'TGHU2', null, 'P33')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (34, 1, 'CSQU3', 0, 'P34')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (35, 1, 'CSQU3', 0, 'P35')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (36, null, 'XXXX', 0, 'P36')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (37, null, 'XXXX', 0, 'P37')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (38, 0, 'TYPD1', 0, 'P38')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (39, 3, 'MSCU1', 0, 'P39')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (40, 8, 'Z1', 13, 'P40')",
    "insert into contenedores (id, dua, numero, idMovimiento, pre1) values (41, 9, 'Z1', 12, 'P41')",
};

}  // namespace

class UnicidadTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // An installation at update 2: the column of step 2 is there.
        Actualizaciones(gate.get(), depo.get()).set_actualizacion(2);
        exec(gate.get(), {"alter table documentos add movimientoDepo_ano integer"});
    }

    QStringList rows(const QString& sql) {
        QStringList out;
        for (const QStringList& row : table(gate.get(), sql)) out << row.join("|");
        return out;
    }
    int stored() { return scalar(depo.get(), "select ult_act_zarpel from CONFIG01"); }

    // Whether the gate database refuses a statement as a second copy of a row.
    bool refusedAsDuplicate(const QString& sql) {
        try {
            exec(gate.get(), {sql});
        } catch (const zarpel::odbc::OdbcError& e) {
            return e.isDuplicateKey();
        }
        return false;
    }
};

TEST_P(UnicidadTest, AnInstallationHoldingCopiesIsMergedRowByRowAndThenRefusesNewOnes) {
    for (const char* sql : kAntes) exec(gate.get(), {sql});
    Actualizaciones act(gate.get(), depo.get());
    act.actualizar();
    EXPECT_EQ(act.ult_act(), Actualizaciones::kUltimoPaso);
    EXPECT_EQ(stored(), Actualizaciones::kUltimoPaso);

    // The lowest key of each document stays, with the invoice and stock movement a
    // copy recorded; of two different invoices, the one of the lowest key.
    EXPECT_EQ(rows("select id, numero, ano, tipo, factura, cast(MovimientoDepo as integer), movimientoDepo_ano from documentos "
                   "order by id"),
              QStringList({"1|000100|2024|19|F-77|5012|2024", "3|000100|2025|19||0|<null>",
                           "4|000100|2024|1||0|<null>", "6|<null>|<null>|<null>|<null>|<null>|<null>",
                           "7|<null>|<null>|<null>|<null>|<null>|<null>", "8|000200|2024|19|A-1|0|<null>"}));
    // No movement is lost: each one now belongs to the document kept.
    EXPECT_EQ(rows("select id, IdDocumento, ordinalDNA, estado from movimientos order by id"),
              QStringList({"10|1|1|ING", "11|1|2|PEN", "12|3|1|FIN", "13|8|1|VER"}));
    // Exact copies of a planned movement go; the entry under the exit's ordinal stays.
    EXPECT_EQ(rows("select id, idDocumento, ordinal, tipo, estado from movimientosDua order by id"),
              QStringList({"20|1|1|S|SAL", "22|1|1|E|SAL", "23|1|2|S|", "25|1|3|S|PEN"}));
    // Of a container twice in a document, the one travelling with a movement stays,
    // else the lowest key; rows without a document are left alone.
    EXPECT_EQ(rows("select id, dua, numero, idMovimiento, pre1 from contenedores order by id"),
              QStringList({"31|1|MSCU1|10|P31", "33|1|TGHU2|<null>|P33", "34|1|CSQU3|0|P34", "36|<null>|XXXX|0|P36",
                           "37|<null>|XXXX|0|P37", "38|0|TYPD1|0|P38", "39|3|MSCU1|0|P39", "40|8|Z1|13|P40"}));

    // From now on the database refuses a second copy, and still takes rows that lack
    // a document, a number, a year or a type (a bare key reservation above all).
    const struct {
        const char* sql;
        bool refused;
    } cases[] = {
        {"insert into documentos (id, numero, ano, tipo) values (50, '000100', 2024, 19)", true},
        {"insert into documentos (id, numero, ano, tipo) values (51, '000100', 2024, 2)", false},
        {"insert into documentos (id) values (52)", false},
        {"insert into documentos (id, numero, ano) values (53, '000100', 2024)", false},
        {"insert into contenedores (id, dua, numero) values (60, 1, 'MSCU1')", true},
        {"insert into contenedores (id, dua, numero) values (61, 0, 'TYPD1')", true},
        {"insert into contenedores (id, dua, numero) values (62, 3, 'TGHU2')", false},
        {"insert into contenedores (id, dua, numero) values (63, null, 'XXXX')", false},
        {"insert into contenedores (id) values (64)", false},
        {"insert into contenedores (id) values (65)", false},
    };
    for (const auto& c : cases) EXPECT_EQ(refusedAsDuplicate(c.sql), c.refused) << c.sql;
    EXPECT_TRUE(reports.empty());

    // A later start runs no step and changes nothing.
    Actualizaciones again(gate.get(), depo.get());
    again.actualizar();
    EXPECT_EQ(again.ult_act(), Actualizaciones::kUltimoPaso);
    EXPECT_EQ(scalar(gate.get(), "select count(*) from documentos"), 9);
}

TEST_P(UnicidadTest, AStepThatFailsKeepsTheNumberAndRunsAgainAtTheNextStart) {
    for (const char* sql : kAntes) exec(gate.get(), {sql});
    const QString everything = "select id, numero, factura from documentos order by id";
    const QStringList documentsBefore = rows(everything);
    const QStringList movementsBefore = rows("select id, IdDocumento from movimientos order by id");
    // Without the table of planned movements the merge cannot finish.
    exec(gate.get(), {"alter table movimientosDua rename to movimientosDua_aparte"});
    Actualizaciones failing(gate.get(), depo.get());
    failing.actualizar();
    EXPECT_EQ(failing.ult_act(), 2);
    EXPECT_EQ(stored(), 2);
    // The merge is one unit: what its first statements did is undone with the rest.
    EXPECT_EQ(rows(everything), documentsBefore);
    EXPECT_EQ(rows("select id, IdDocumento from movimientos order by id"), movementsBefore);
    EXPECT_FALSE(refusedAsDuplicate("insert into contenedores (id, dua, numero) values (60, 1, 'CSQU3')"));
    exec(gate.get(), {"delete from contenedores where id = 60"});

    exec(gate.get(), {"alter table movimientosDua_aparte rename to movimientosDua"});
    QStringList told;
    Actualizaciones next(gate.get(), depo.get(),
                         [&](int paso, int hecho, int total) { told << texto_avance(paso, hecho, total); });
    next.actualizar();
    EXPECT_EQ(next.ult_act(), Actualizaciones::kUltimoPaso);
    ASSERT_GE(told.size(), 2);
    const QString paso = QString("Actualizando la base zarpel (paso 3 de %1): ").arg(Actualizaciones::kUltimoPaso);
    EXPECT_TRUE(told.first().startsWith(paso + "0 de "));
    const QString total = told.last().section(' ', -1);
    EXPECT_EQ(told.last(), paso + total + " de " + total);
    EXPECT_EQ(rows("select id from documentos order by id"), QStringList({"1", "3", "4", "6", "7", "8"}));
    EXPECT_EQ(rows("select id from contenedores where dua = 1 order by id"), QStringList({"31", "33", "34"}));
    EXPECT_TRUE(refusedAsDuplicate("insert into contenedores (id, dua, numero) values (60, 1, 'CSQU3')"));
}
ZT_BOTH_ENGINES(UnicidadTest);
