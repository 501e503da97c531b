// Containers: the dialog's save, the walks by movement and by planned exit,
// detaching from a movement and the size lists.
#include "domain_fixture.h"
#include "pt_contenedores.h"

using zarpel::VectorPickList;
using zarpel::VectorReportList;

// Exercises Contenedores against the gate database: saving and loading one container, walking and
// detaching those of a movement, listing a planned exit, and the fixed size lists. SetUp builds
// the object once the base fixture is ready. The store helper puts rows in place through salvo,
// and the tests then check the answers of the lookups or read the table directly. Several output
// lists are filled with a stale entry first, to prove that a call empties them.
class ContenedoresTest : public DomainTest {
protected:
    void SetUp() override {
        DomainTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        c = std::make_unique<Contenedores>(gate.get());
    }

    // Saves a container of size 40 through salvo and answers its new key. The exit ordinal is then
    // set by a direct update, so the list tests do not depend on salvo writing it.
    int store(const QString& numero, int dua, int idMov, int ordinal, const QString& precinto) {
        Contenedor nuevo;
        nuevo.numero = numero;
        nuevo.idDua = dua;
        nuevo.idMovimiento = idMov;
        nuevo.pre1 = precinto;
        nuevo.tamano = 40;
        const auto guardado = c->salvo(nuevo);
        EXPECT_TRUE(guardado.hecho()) << qPrintable(guardado.mensaje);
        exec(QString("update contenedores set OrdinalSalida = %1 where id = %2").arg(ordinal).arg(guardado.valor.id));
        return guardado.valor.id;
    }

    std::unique_ptr<Contenedores> c;
};

TEST_P(ContenedoresTest, DialogContainerIsStoredAsTypedAndLoadedContainerUpdatesItsRow) {
    Contenedor tecleado;
    tecleado.numero = "ABCD-123456-7";
    tecleado.pre1 = "P'01";
    tecleado.tamano = 20;
    // A container with id 0 is new. The save picks the key, 1 in an empty table, and hands it back
    // in guardado.valor without touching tecleado.
    const auto guardado = c->salvo(tecleado);
    ASSERT_TRUE(guardado.hecho()) << qPrintable(guardado.mensaje);
    EXPECT_EQ(guardado.valor.id, 1);
    EXPECT_EQ(tecleado.id, 0) << "the value given stays as it was";
    EXPECT_EQ(text("select numero from contenedores where id = 1"), "ABCD-123456-7");
    EXPECT_EQ(text("select pre1 from contenedores where id = 1"), "P'01");
    // Joined, the three seals that were not typed must give an empty text.
    EXPECT_EQ(text("select pre2 || pre3 || pre4 from contenedores where id = 1"), "");
    EXPECT_EQ(number("select tamano from contenedores where id = 1"), 20);
    EXPECT_EQ(number("select dua from contenedores where id = 1"), 0);
    EXPECT_EQ(number("select idMovimiento from contenedores where id = 1"), 0);

    // The gate entry: load by key, attach to a movement, save.
    exec("update contenedores set idMovimiento = 55 where id = 1");
    // The row was just set to movement 55, so a load that read the column would show 55 and not
    // the 0 expected below.
    std::optional<Contenedor> leido = c->cargo_por_id(1);
    ASSERT_TRUE(leido.has_value());
    EXPECT_EQ(leido->numero, "ABCD-123456-7");
    EXPECT_EQ(leido->pre1, "P'01");
    EXPECT_EQ(leido->tamano, 20);
    EXPECT_EQ(leido->idMovimiento, 0) << "not loaded: the caller sets it after the load";
    leido->idMovimiento = 9;
    // The save does write idMovimiento, so 55 becomes 9. The caller has to set the field between
    // load and save.
    ASSERT_TRUE(c->salvo(*leido).hecho());
    // A container that already has its key updates its row instead of adding one.
    EXPECT_EQ(number("select count(*) from contenedores"), 1);
    EXPECT_EQ(number("select idMovimiento from contenedores where id = 1"), 9);

    EXPECT_FALSE(c->cargo_por_id(42).has_value());
}

TEST_P(ContenedoresTest, WalkByMovementAndDetachOneMovement) {
    store("AAAA-000001-1", 5, 7, 1, "s1");
    // The one container of movement 8 is there to show that neither the walk nor the detaching of
    // movement 7 reaches it.
    store("BBBB-000002-2", 5, 8, 1, "s2");
    store("CCCC-000003-3", 5, 7, 2, "s3");

    // Movement 99 has no containers, and the old entry must go even when nothing replaces it.
    QStringList numeros{"stale"};
    c->cargo_por_id_movimiento(99, numeros);
    EXPECT_TRUE(numeros.isEmpty());

    c->cargo_por_id_movimiento(7, numeros);
    ASSERT_EQ(numeros.size(), 2);
    // Sorted here, so the check does not rest on the order in which the rows come back.
    numeros.sort();
    EXPECT_EQ(numeros, (QStringList{"AAAA-000001-1", "CCCC-000003-3"}));

    c->seteo_contenedores_del_movimiento(7);
    EXPECT_EQ(number("select count(*) from contenedores where idMovimiento = 7"), 0);
    EXPECT_EQ(number("select count(*) from contenedores where idMovimiento = 8"), 1);
}

TEST_P(ContenedoresTest, PlannedExitListAndLookups) {
    // Only the second and third rows belong to DUA 5 with ordinal 2. The first differs in its
    // ordinal and the fourth in its DUA.
    store("AAAA-000001-1", 5, 0, 1, "s1");
    const int b = store("BBBB-000002-2", 5, 0, 2, "s2");
    store("CCCC-000003-3", 5, 3, 2, "s3");
    store("DDDD-000004-4", 6, 0, 2, "s4");

    VectorReportList lista;
    lista.addRow("stale", {}, false, {});
    // CCCC is listed although it is already attached to movement 3: the planned exit goes by DUA
    // and ordinal alone.
    c->cargo_lista_de_ordinal_de_salida(5, 2, lista);
    ASSERT_EQ(lista.rows.size(), 2u);
    QStringList captions;
    for (const auto& row : lista.rows) {
        EXPECT_TRUE(row.checked);
        captions << row.caption + "/" + row.subItems.value(0);
    }
    captions.sort();
    EXPECT_EQ(captions, (QStringList{"BBBB-000002-2/s2", "CCCC-000003-3/s3"}));
    // The query above ran with the trace off, so it must have left no file.
    EXPECT_FALSE(QFile::exists(traceFile("selectContenedores.txt")));

    switchTraceOn();
    c->cargo_lista_de_ordinal_de_salida(5, 1, lista);
    EXPECT_EQ(lista.rows.size(), 1u);
    // The trace is compared to the byte, line ends included.
    EXPECT_EQ(readTrace("selectContenedores.txt"),
              "select * from contenedores\r\nwhere dua = 5 and ordinalsalida=1\r\n");

    // The number counts only together with its DUA; the same number under DUA 6 answers 0.
    EXPECT_EQ(c->doy_id_por_Documento_y_numero(5, "BBBB-000002-2"), b);
    EXPECT_EQ(c->doy_id_por_Documento_y_numero(6, "BBBB-000002-2"), 0);
    EXPECT_TRUE(c->existe_contenedor("DDDD-000004-4", 6));
    EXPECT_FALSE(c->existe_contenedor("DDDD-000004-4", 5));

    VectorPickList combo;
    c->cargo_combo_sin_afectar(combo, 5);
    // CCCC is missing because it has movement 3. The pick list offers only containers of the DUA
    // whose movement is 0.
    EXPECT_EQ(textsOf(combo), (QStringList{"AAAA-000001-1", "BBBB-000002-2"}));
    EXPECT_EQ(combo.items[1].id, b);
}

TEST_P(ContenedoresTest, SizeListsAgreeOnIdsAndLookupsAnswerNeutralValues) {
    VectorPickList descripciones, codigos;
    c->cargo_combo_tamanos_descripcion(descripciones);
    c->cargo_combo_tamanos_codigos(codigos);
    ASSERT_EQ(descripciones.count(), 2);
    ASSERT_EQ(codigos.count(), 2);
    for (int i = 0; i < descripciones.count(); ++i) {
        descripciones.setCurrentIndex(i);
        // Carries the id chosen in one list over to the other. If the ids agree, the code "20"
        // lands beside "20 pies".
        selecciono_por_id(doy_id_combo(descripciones), codigos);
        EXPECT_EQ(codigos.itemText(codigos.currentIndex()) + " pies", descripciones.itemText(i));
    }
    EXPECT_EQ(c->doy_id_por_codigo_de_tamano("40"), 40);
    // A size outside the two lists gives 0 as an id and an empty text as a description, not an
    // error.
    EXPECT_EQ(c->doy_id_por_codigo_de_tamano("45"), 0);
    EXPECT_EQ(c->doy_descripcion_de_tamano_por_id(20), "20 pies");
    EXPECT_EQ(c->doy_descripcion_de_tamano_por_id(45), "");
}

ZT_DOMAIN_ENGINES(ContenedoresTest);
