// The movement list's turnaround columns: from the entry to the end of the
// verification and to the exit, read with the list's own statement.
#include "mov_fixture.h"

namespace {

class ListaTiemposTest : public MovTest {};

TEST_P(ListaTiemposTest, HoursAndMinutesFromTheEntryBlankWhileNotReached) {
    addDocument(10, "000123", 2024);
    struct Case { int id; const char* finVerif; const char* salida; const char* hastaFin; const char* hastaSalida; };
    const Case cases[] = {
        {1, "", "", "", ""},                                            // neither reached
        {2, "20241210 10:35:00", "", "2:35", ""},                       // verified, still inside
        {3, "20241210 10:35:00", "20241211 10:05:00", "2:35", "26:05"},  // past a day
        {4, "20241210 08:00:00", "20241210 08:00:59", "0:00", "0:01"},  // rounded to the minute
        {5, "20241209 07:00:00", "", "", ""},                           // before its entry: not believable
    };
    for (const Case& c : cases) {
        addMovement(c.id, 10, c.id, "ING", "20241210");  // entered at 08:00:00
        const QStringList fin = QString(c.finVerif).split(' '), salida = QString(c.salida).split(' ');
        if (fin.size() == 2)
            exec(QString("update movimientos set fechafinverif='%1', horafinverif='%2' where id=%3").arg(fin[0], fin[1]).arg(c.id));
        if (salida.size() == 2)
            exec(QString("update movimientos set fechasalida='%1', horasalida='%2' where id=%3").arg(salida[0], salida[1]).arg(c.id));
    }
    const zarpel::VectorReportList l = listo({FiltroEstado::Todos});
    ASSERT_EQ(l.rows.size(), std::size(cases));
    for (const auto& row : l.rows) {
        const Case& c = cases[row.attached.toInt() - 1];
        EXPECT_EQ(row.subItems.mid(8, 2), QStringList({c.hastaFin, c.hastaSalida})) << c.id;
    }
}

ZT_BOTH_ENGINES(ListaTiemposTest);

}  // namespace
