// A gate movement's row: saving, loading, the state and time setters, whether
// it closes its document, and the movement waiting for administration.
#include "actualizaciones.h"
#include "mov_fixture.h"

// Writes gate movements through the movimientos object and reads them back in two ways: loaded as
// a Movimiento, and as raw column text. The first shows how stored dates and times are converted,
// the second what was really written. Entry data goes in through one save, while state, customs
// number and verification times each have a setter of their own, so a later save cannot undo them.
// The last tests seed rows directly to ask questions about a whole document.
class MovimientosTest : public MovTest {
protected:
    // What the gate entry does for a planned exit.
    int registerEntry(int idDocumento, int ordinal, const QString& observacion, TDateTime cuando) {
        Movimiento m;
        m.matriculaCamion = 7;
        m.matriculaZorra = 8;
        m.entrada = cuando;
        m.IdDocumento = idDocumento;
        m.ordinalDNA = ordinal;
        m.tipoMercaderia = 1;
        m.observaciones = observacion;
        const int id = movimientos->salvo(m);
        // The state needs its own write after the save, because salvo does not carry m.estado into
        // an existing row.
        movimientos->seteo_estado("PEN", id);
        return id;
    }
    Movimiento read(int id) {
        const std::optional<Movimiento> m = movimientos->cargo_id(id);
        // A missing row marks the test as failed but still gives a default Movimiento, so the
        // caller never dereferences an empty optional.
        if (!m) ADD_FAILURE() << "no movement " << id;
        return m.value_or(Movimiento{});
    }
    // Goes past the conversions of cargo_id, so a test can tell a stored NULL, shown as <null>,
    // from the zero date 18991230.
    QString column(int id, const QString& name) {
        return text("select " + name + " from movimientos where id=" + QString::number(id));
    }
};

TEST_P(MovimientosTest, LifeOfAMovementThroughTheSetters) {
    const int id = registerEntry(3, 2, "O'Brien sin novedad", at(2023, 6, 13, 9, 5, 30));
    ASSERT_GT(id, 0);
    // An exit not yet made is stored as day zero of TDateTime, 30 December 1899 at midnight, and
    // so loads below as 0.
    EXPECT_EQ(column(id, "fechasalida"), "18991230");
    EXPECT_EQ(column(id, "horasalida"), "00:00:00");

    Movimiento m = read(id);
    EXPECT_EQ(m.id, id);
    EXPECT_EQ(m.estado, "PEN");
    EXPECT_EQ(shown(m.entrada), "2023-06-13 09:05:30");
    EXPECT_EQ(m.salida, 0);
    EXPECT_EQ(m.InicioVerif, 0);
    EXPECT_EQ(m.FinVerif, 0);
    EXPECT_EQ(m.observaciones, "O'Brien sin novedad");
    EXPECT_EQ(m.matriculaCamion, 7);
    EXPECT_EQ(m.matriculaZorra, 8);
    EXPECT_EQ(m.IdDocumento, 3);
    EXPECT_EQ(m.ordinalDNA, 2);
    EXPECT_EQ(m.tipoMercaderia, 1);

    // Customs accepts the trip.
    movimientos->seteo_estado("ING", id);
    // The customs number goes to ordinalentrada, a different value from the ordinalDNA of 2 given
    // at the entry.
    movimientos->seteo_ordinal_dna(4512, id);
    EXPECT_EQ(column(id, "ordinalentrada"), "4512");

    movimientos->seteo_fecha_ini_verificacion(id, at(2023, 6, 13, 10, 0, 1));
    movimientos->seteo_estado("VER", id);
    movimientos->seteo_fecha_fin_verificacion(id, at(2023, 6, 13, 11, 30, 0));
    movimientos->seteo_estado("SAL", id);
    // Less than a minute past midnight of the next day: the date must move on and the 59 seconds
    // must not be lost.
    movimientos->seteo_fecha_salida(id, at(2023, 6, 14, 0, 0, 59));
    movimientos->seteo_estado("FIN", id);

    m = read(id);
    EXPECT_EQ(m.estado, "FIN");
    EXPECT_EQ(shown(m.InicioVerif), "2023-06-13 10:00:01");
    EXPECT_EQ(shown(m.FinVerif), "2023-06-13 11:30:00");
    EXPECT_EQ(shown(m.salida), "2023-06-14 00:00:59");
    EXPECT_EQ(shown(m.entrada), "2023-06-13 09:05:30");

    // Saving again writes the entry data but neither the state nor the verification
    // times, whatever the value carries in them.
    m.observaciones = "otra";
    m.estado = "PEN";
    m.InicioVerif = 0;
    m.FinVerif = 0;
    // m carries the id it was loaded with, so the save updates that row and returns the same id.
    EXPECT_EQ(movimientos->salvo(m), id);
    m = read(id);
    EXPECT_EQ(m.estado, "FIN");
    EXPECT_EQ(m.observaciones, "otra");
    EXPECT_EQ(shown(m.InicioVerif), "2023-06-13 10:00:01");
    EXPECT_EQ(shown(m.FinVerif), "2023-06-13 11:30:00");
    EXPECT_EQ(column(id, "ordinalentrada"), "4512");
}

TEST_P(MovimientosTest, WhenTheTripWentToCustomsIsStoredToTheSecondAndCleared) {
    Actualizaciones actualizaciones(gate.get(), depo.get());
    actualizaciones.set_actualizacion(3);  // the fixture's documents have step 2's column already
    actualizaciones.actualizar();          // the column comes with update 4
    const int id = registerEntry(3, 2, "", at(2023, 6, 13, 9, 5, 30));
    EXPECT_EQ(read(id).EnvioDna, 0) << "never sent";
    movimientos->seteo_envio_dna(id, at(2026, 12, 15, 10, 32, 7));
    EXPECT_EQ(shown(read(id).EnvioDna), "2026-12-15 10:32:07");
    // Zero clears this column to NULL, unlike the exit date, which is stored as 18991230 when
    // unset; both load as 0.
    movimientos->seteo_envio_dna(id, 0);
    EXPECT_EQ(column(id, "FechaEnvioDna"), "<null>");
    EXPECT_EQ(read(id).EnvioDna, 0);
}

TEST_P(MovimientosTest, ANewMovementForTheSameDocumentAndOrdinalTakesOverItsRow) {
    const int first = registerEntry(3, 2, "primero", at(2023, 6, 13, 9, 0, 0));
    const int other = registerEntry(3, 1, "otro ordinal", at(2023, 6, 13, 9, 0, 0));
    // The value has no id of its own, so document 3 with ordinal 2 is what finds the first row.
    // Three saves therefore leave two rows, and the entry date and remark are those of the last
    // save.
    const int again = registerEntry(3, 2, "segundo", at(2023, 6, 14, 9, 0, 0));
    EXPECT_NE(first, other);
    EXPECT_EQ(again, first);
    EXPECT_EQ(number("select count(*) from movimientos"), 2);
    EXPECT_EQ(column(first, "observacion"), "segundo");
    EXPECT_EQ(column(first, "fechaentrada"), "20230614");
}

TEST_P(MovimientosTest, AKeyWithoutARowAnswersNone) {
    const int id = registerEntry(3, 2, "queda", at(2023, 6, 13, 9, 0, 0));
    // The table holds one row, so id + 100 cannot exist; the answer is an empty optional, not a
    // blank movement.
    EXPECT_FALSE(movimientos->cargo_id(id + 100).has_value());
    EXPECT_EQ(read(id).observaciones, "queda");
}

TEST_P(MovimientosTest, UnreadableDateOrTimeTextsLoadAsNotSet) {
    const int id = registerEntry(3, 2, "", at(2023, 6, 13, 9, 5, 0));
    // Three kinds of damage in one row: a bad date with a good time, a good date with a bad time,
    // and both NULL.
    exec("update movimientos set fechainiverif='ayer', horainiverif='10:00:00', fechafinverif='20230613', "
         "horafinverif='xx', fechasalida=NULL, horasalida=NULL where id=" + QString::number(id));
    const Movimiento m = read(id);
    EXPECT_FALSE(zarpel::fecha_valida(m.InicioVerif)) << "the time alone is not a date";
    // A readable date survives an unreadable time and loads as midnight of that day.
    EXPECT_EQ(shown(m.FinVerif), "2023-06-13 00:00:00");
    EXPECT_EQ(m.salida, 0);
}

// Whether a movement closes its document.
struct EsUltimoCase {
    const char* name;
    QStringList planned;    // direction letter of each planned movement
    QList<bool> verified;   // one gate movement each; whether its verification has ended
    bool expected;
};

TEST_P(MovimientosTest, EsUltimoNeedsEveryPlannedExitEnteredAndEveryMovementVerified) {
    const std::vector<EsUltimoCase> cases = {
        {"one of two exits entered, verified", {"S", "S"}, {true}, false},
        {"both exits entered, one verified", {"S", "S"}, {true, false}, false},
        {"both exits entered and verified", {"S", "S"}, {true, true}, true},
        {"planned entries do not count", {"S", "E", "E"}, {true}, true},
        {"more movements than planned exits", {"S"}, {true, true}, false},
    };
    // Neither counter restarts between cases, so rows left by earlier cases belong to other
    // documents. The first case uses document 1 with planned keys 1 and 2 and movement 3; the
    // second uses document 2 with keys 4 and 5 and movements 6 and 7.
    int doc = 0;
    int key = 0;
    for (const auto& c : cases) {
        ++doc;
        for (int i = 0; i < c.planned.size(); ++i) addPlanned(++key, doc, i + 1, c.planned[i]);
        int last = 0;
        for (int i = 0; i < c.verified.size(); ++i) {
            last = ++key;
            // 18991230 is the stored form of a verification that has not ended.
            addMovement(last, doc, i + 1, "VER", "20230613", 0, c.verified[i] ? "20230613" : "18991230");
        }
        // The counts must match exactly: two verified movements against one planned exit give
        // false, while one against one exit and two entries gives true.
        EXPECT_EQ(movimientos->EsUltimo(read(last)), c.expected) << c.name;
    }
}

TEST_P(MovimientosTest, TheMovementWaitingForAdministration) {
    addMovement(1, 5, 1, "SAL", "20230613");
    // A movement in another state does not count, and zero stands for none, as it does below for
    // document 7, which has no movements.
    EXPECT_EQ(movimientos->doy_Id_Mov_en_Adm(5), 0);
    addMovement(2, 5, 2, "ADM", "20230613");
    addMovement(3, 6, 1, "ADM", "20230613");
    EXPECT_EQ(movimientos->doy_Id_Mov_en_Adm(5), 2);
    EXPECT_EQ(movimientos->doy_Id_Mov_en_Adm(6), 3);
    EXPECT_EQ(movimientos->doy_Id_Mov_en_Adm(7), 0);
}

ZT_DOMAIN_ENGINES(MovimientosTest);
