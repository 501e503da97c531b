// The CSV text of the movement list's export.
#include "csv.h"

#include <gtest/gtest.h>

TEST(Csv, FieldsAreQuotedOnlyWhereASpreadsheetWouldSplitThem) {
    const QByteArray t = zarpel::texto_csv({{"Movimiento", "Año"}, {"000045", "a;b"}, {"Q\"1", "dos\nlineas"}, {"", "x,y"}});
    EXPECT_EQ(t, QByteArray("\xEF\xBB\xBF") + QString("Movimiento;Año\r\n000045;\"a;b\"\r\n\"Q\"\"1\";\"dos\nlineas\"\r\n;x,y\r\n").toUtf8());
}
