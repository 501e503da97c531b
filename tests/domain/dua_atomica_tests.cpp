// A DUA download interrupted at each of its writes (the k-th statement refused, as a
// full disk or a dropped connection would refuse it), then run again: the gate
// database holds the download whole or as it was before, never a document with only
// some of its planned exits or containers, never a row holding only its key.
#include "dua_fixture.h"
#include "odbc.h"

class DuaAtomica : public DuaTest {
protected:
    void TearDown() override {
        zarpel::odbc::fail_statement_for_test(0);
        DuaTest::TearDown();
    }

    // The download's rows as the gate reads them, without their keys.
    QStringList guardado() {
        return rows("select 'doc', numero, ano, numeroDeViaje, verificador from documentos") +
               rows("select 'desp', nombre, numDoc from despachantes") +
               rows("select 'cli', nombre, numDoc from clientes") +
               rows("select 'mov', ordinal, matriculaCamion, estado from movimientosDua order by ordinal") +
               rows("select 'cont', numero, pre1 from contenedores order by numero");
    }
    // Rows an insert left without the update that fills them.
    QStringList soloClave() {
        return rows("select 'doc', id from documentos where numero is null") +
               rows("select 'desp', id from despachantes where nombre is null") +
               rows("select 'cli', id from clientes where nombre is null") +
               rows("select 'mov', id from movimientosDua where idDocumento is null") +
               rows("select 'cont', id from contenedores where numero is null");
    }
    void vacio() {
        for (const char* t : {"documentos", "despachantes", "clientes", "movimientosDua", "contenedores"})
            exec(QString("delete from ") + t);
    }
};

TEST_P(DuaAtomica, ADownloadCutAtAnyStatementLeavesAllOrNothingAndTheNextDownloadStoresIt) {
    DuaXml primera;
    DuaXml segunda;  // the same DUA downloaded again after customs changed its exits
    segunda.viaje = "MSC2451S";
    segunda.contenedores.push_back({"SEGU2155660", "ML4471299", "40", "3"});
    segunda.movimientos = {{"STP2207", "", "STP2291", "S", "PEN", "3", "2024-11-06", "08:00"},
                           {"STP2210", "", "", "S", "PEN", "4", "2024-11-06", "09:00"},
                           {"STP2215", "", "", "S", "PEN", "5", "2024-11-06", "10:00"}};
    const struct {
        const char* nombre;
        const DuaXml* antes;  // what the gate held before the download; none for a first one
        const DuaXml* descarga;
    } casos[] = {{"first download", nullptr, &primera}, {"download again", &primera, &segunda}};

    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        const auto preparo = [&] {
            vacio();
            if (caso.antes) {
                serve("100234", 2024, *caso.antes);
                ASSERT_TRUE(download("100234", 2024).encontrado());
            }
            serve("100234", 2024, *caso.descarga);
        };
        preparo();
        const QStringList antes = guardado();
        ASSERT_TRUE(download("100234", 2024).encontrado()) << qPrintable(errors.join('\n'));
        const QStringList todo = guardado();
        ASSERT_NE(todo, antes);

        int cortes = 0;
        for (quint64 k = 1;; ++k) {
            SCOPED_TRACE("statement " + std::to_string(k));
            preparo();
            zarpel::odbc::fail_statement_for_test(k);
            bool encontrado = false;
            try {
                encontrado = download("100234", 2024).encontrado();
            } catch (const std::exception&) {
            }
            const bool cortado = zarpel::odbc::statement_failed_for_test();
            zarpel::odbc::fail_statement_for_test(0);
            if (!cortado) break;  // the download ran past its last statement
            ++cortes;
            const QStringList tras = guardado();
            if (encontrado) EXPECT_EQ(tras, todo) << "said found, not stored whole";
            else EXPECT_EQ(tras, antes) << qPrintable(tras.join('\n'));
            EXPECT_EQ(soloClave(), QStringList());
            // Run again: stored whole, once.
            ASSERT_TRUE(download("100234", 2024).encontrado()) << qPrintable(errors.join('\n'));
            EXPECT_EQ(guardado(), todo);
        }
        EXPECT_GE(cortes, 8) << "the broker, the importer, the document and each exit and container had their turn";
    }
}

ZT_BOTH_ENGINES(DuaAtomica);
