// Customs documents: the row with its planned movements and containers, the
// lookups, the documents awaiting an invoice, and the planned-movement list.
#include "domain_fixture.h"
#include "pt_documentos.h"

using zarpel::VectorPickList;
using zarpel::VectorReportList;

namespace {

// Leaving out the time gives midnight, so at(2023, 6, 13) is the bare date that a loaded
// FechaNumerado is compared with.
TDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return zarpel::to_tdatetime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

// Fills the list's own element through the reference that add() returns. The truck plate is
// derived from the ordinal, so an entry and an exit that share ordinal 1 both carry "TR1", and a
// query can tell them apart only by tipo.
void addPlanned(DocumentoDua& d, int ordinal, const QString& tipo, const QString& estado, TDateTime cuando,
                const QString& zorra = "ZZ100", const QString& semi = "") {
    TMovimientoDua& m = d.MovimientosDua.add();
    m.ordinal = ordinal;
    m.tipo = tipo;
    m.estado = estado;
    m.matriculaCamion = "TR" + QString::number(ordinal);
    m.matriculaZorra = zorra;
    m.matriculaSemi = semi;
    m.fechahora = cuando;
}

// The ordinal is taken as given, with no check that the document has a planned movement under it.
// One test relies on this when it saves a container with ordinal 9.
void addContainer(DocumentoDua& d, const QString& numero, const QString& precinto, int tamano, int ordinal) {
    TContenedor& c = d.Contenedores.add();
    c.Numero = numero;
    c.Precinto1 = precinto;
    c.Tamano = tamano;
    c.OrdinalSalida = ordinal;
}

}  // namespace

class DocumentosTest : public DomainTest {
protected:
    // A skip or fatal failure in the base SetUp returns only from that function, so this one has
    // to look at the outcome itself. Going on regardless could hand Documentos a gate that was
    // never opened.
    void SetUp() override {
        DomainTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        documentos = std::make_unique<Documentos>(gate.get());
        doc = make();
    }

    static std::unique_ptr<DocumentoDua> make() { return std::make_unique<DocumentoDua>(); }

    // A DUA as the download leaves it before saving.
    void fillDua(DocumentoDua& d, const QString& numero, int ano) {
        // Assigning a fresh document also clears the key and both lists. The next save is
        // therefore an insert, unless the test puts the old id back after this call.
        d = DocumentoDua{};
        d.numero = numero;
        d.ano = ano;
        d.tipo = 19;
        d.viaje = "V-2023/7";
        d.cliente = 3;
        d.despachante = 4;
        // The apostrophe is deliberate: it would end an SQL string literal early if the save did
        // not escape it.
        d.verificador = "Verif O'Hara";
        d.marcas = "S/M";
        d.descripcion = "Partes de maquinaria";
        d.totBultos = 12.5;
        d.totBruto = 1500.25;
        d.totNeto = 1400;
        d.FechaNumerado = at(2023, 6, 13);
    }

    // Holds a plain pointer to the base class's gate connection. Members of a derived class are
    // destroyed before those of its base, so this object goes first and the connection outlives
    // it.
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<DocumentoDua> doc;
};

// Saving with id 0 inserts the row and writes the new key back into the entity. The rows are then
// checked in SQL before loading, so that a mistake made alike in saving and loading cannot cancel
// out.
TEST_P(DocumentosTest, NewDocumentIsStoredWithItsMovementsAndContainersAndLoadsBack) {
    fillDua(*doc, "000123", 2023);
    // Both movements use ordinal 1 and must remain two rows, one per direction. The single-digit
    // hour, minute and second check the zero padding: 8:05:09 is stored as "08:05:09".
    addPlanned(*doc, 1, "E", "ING", at(2023, 6, 14, 8, 5, 9));
    addPlanned(*doc, 1, "S", "SAL", at(2023, 6, 14, 14, 30));
    addContainer(*doc, "MSCU1234567", "P1", 40, 1);
    addContainer(*doc, "TGHU7654321", "P2", 20, 1);
    EXPECT_TRUE(documentos->salvo(*doc));
    // Fatal on failure, because the queries below have key 1 written into them.
    ASSERT_EQ(doc->id, 1);

    EXPECT_EQ(text("select fechaNum from documentos where id = 1"), "20230613");
    // An empty string and not NULL: text() would answer "<null>" for a NULL column.
    EXPECT_EQ(text("select factura from documentos where id = 1"), "");
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = 1"), 2);
    EXPECT_EQ(text("select fecha || ' ' || hora from movimientosDua where tipo = 'E'"), "20230614 08:05:09");
    EXPECT_EQ(text("select matriculaCamion from movimientosDua where tipo = 'S'"), "TR1");
    EXPECT_EQ(number("select OrdinalSalida from contenedores where numero = 'TGHU7654321' and dua = 1"), 1);

    const std::optional<DocumentoDua> otro = documentos->cargo_por_id(1);
    ASSERT_TRUE(otro);
    EXPECT_EQ(otro->id, 1);
    EXPECT_EQ(otro->numero, "000123");
    EXPECT_EQ(otro->tipo, 19);
    EXPECT_EQ(otro->ano, 2023);
    EXPECT_EQ(otro->viaje, "V-2023/7");
    EXPECT_EQ(otro->cliente, 3);
    EXPECT_EQ(otro->despachante, 4);
    EXPECT_EQ(otro->verificador, "Verif O'Hara");
    EXPECT_EQ(otro->marcas, "S/M");
    EXPECT_EQ(otro->descripcion, "Partes de maquinaria");
    EXPECT_DOUBLE_EQ(otro->totBultos, 12.5);
    EXPECT_DOUBLE_EQ(otro->totBruto, 1500.25);
    EXPECT_DOUBLE_EQ(otro->totNeto, 1400);
    EXPECT_DOUBLE_EQ(otro->MovimientoDepo, 0);
    EXPECT_DOUBLE_EQ(otro->FechaNumerado, at(2023, 6, 13));
    EXPECT_EQ(otro->MovimientosDua.Count(), 0);  // planned movements are not loaded
    // Fatal on failure, because the lines below index into the list.
    ASSERT_EQ(otro->Contenedores.Count(), 2);
    EXPECT_EQ(otro->Contenedores.Get_Item(0).Numero, "MSCU1234567");
    EXPECT_EQ(otro->Contenedores.Get_Item(0).Tamano, 40);
    EXPECT_EQ(otro->Contenedores.Get_Item(1).Precinto1, "P2");
    EXPECT_EQ(otro->Contenedores.Get_Item(1).OrdinalSalida, 1);

    // An unknown key gives an empty optional, not a blank document.
    EXPECT_FALSE(documentos->cargo_por_id(99));
}

// A non-zero id selects an update. When that update matches no row, the save must stop before it
// writes movements or containers, which would otherwise belong to no document.
TEST_P(DocumentosTest, ASaveUnderAKeyWithoutRowAnswersFalseAndWritesNothing) {
    fillDua(*doc, "000123", 2023);
    addPlanned(*doc, 1, "S", "SAL", at(2023, 6, 13, 9, 0));
    addContainer(*doc, "MSCU1234566", "P1", 40, 1);
    doc->id = 77;  // a key no row has
    EXPECT_FALSE(documentos->salvo(*doc));
    EXPECT_EQ(number("select count(*) from documentos"), 0);
    EXPECT_EQ(number("select count(*) from movimientosDua"), 0);
    EXPECT_EQ(number("select count(*) from contenedores"), 0);

    // With id 0 the same entity is inserted. Its movement reaches the table, so the refused save
    // had left the list intact.
    doc->id = 0;
    EXPECT_TRUE(documentos->salvo(*doc));
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = " + QString::number(doc->id)), 1);
}

TEST_P(DocumentosTest, SavingAgainReplacesPlannedMovementsAndAddsOnlyNewContainers) {
    // A neighbouring document with a movement of its own, to show that replacing the movements of
    // one document leaves those of another in place.
    auto vecino = make();
    fillDua(*vecino, "000900", 2023);
    addPlanned(*vecino, 1, "S", "PEN", at(2023, 1, 1));
    EXPECT_TRUE(documentos->salvo(*vecino));

    fillDua(*doc, "000123", 2023);
    for (int i = 1; i <= 3; ++i) addPlanned(*doc, i, "S", "PEN", at(2023, 6, 14));
    addContainer(*doc, "MSCU1234567", "P1", 20, 1);
    addContainer(*doc, "TGHU7654321", "P2", 20, 2);
    EXPECT_TRUE(documentos->salvo(*doc));
    const int id = doc->id;

    // The next download of the same DUA: fewer movements, one repeated and one new container.
    fillDua(*doc, "000123", 2023);
    // fillDua has just reset the id. Without this line the save would insert a third document and
    // the count of 2 below would fail.
    doc->id = id;
    addPlanned(*doc, 5, "S", "SAL", at(2023, 6, 15));
    addPlanned(*doc, 6, "E", "ING", at(2023, 6, 15));
    // Same number as a stored container but with another seal, size and ordinal. The stored row
    // wins and stays "P1/20/1".
    addContainer(*doc, "MSCU1234567", "CHANGED", 40, 9);
    addContainer(*doc, "NEWU0000001", "P3", 40, 5);
    EXPECT_TRUE(documentos->salvo(*doc));
    EXPECT_TRUE(documentos->salvo(*doc));  // saving the same content again changes nothing

    EXPECT_EQ(doc->id, id);
    EXPECT_EQ(number("select count(*) from documentos"), 2);
    // Lowest and highest ordinal, then the row count. "5-6/2" shows that ordinals 1 to 3 are gone
    // and that the repeated save did not double the new ones.
    EXPECT_EQ(text("select min(ordinal) || '-' || max(ordinal) || '/' || count(*) from movimientosDua "
                   "where idDocumento = " + QString::number(id)),
              "5-6/2");
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = " + QString::number(vecino->id)), 1);
    // Containers are never removed by a save: MSCU1234567 and TGHU7654321 stay, although the
    // second is absent from the later download, and NEWU0000001 is added.
    EXPECT_EQ(number("select count(*) from contenedores where dua = " + QString::number(id)), 3);
    EXPECT_EQ(text("select pre1 || '/' || tamano || '/' || OrdinalSalida from contenedores where numero = 'MSCU1234567'"),
              "P1/20/1");
    EXPECT_EQ(number("select OrdinalSalida from contenedores where numero = 'NEWU0000001'"), 5);
}

TEST_P(DocumentosTest, LookupsByNumberYearTypeAndKey) {
    // With no documents stored the answer is already 1, so the method gives the next number to use
    // and not the last one used.
    EXPECT_EQ(documentos->doy_ultimo_numero_interno(), 1);
    fillDua(*doc, "000123", 2023);
    EXPECT_TRUE(documentos->salvo(*doc));
    const int dua = doc->id;
    fillDua(*doc, "7", 2024);
    doc->tipo = 1;
    doc->viaje = "";
    EXPECT_TRUE(documentos->salvo(*doc));
    const int interno = doc->id;

    EXPECT_EQ(documentos->existe_el_documento("000123", 2023, 19), dua);
    // Each of these three lookups changes one part of the key, the year, the type or the number,
    // and 0 stands for no match.
    EXPECT_EQ(documentos->existe_el_documento("000123", 2022, 19), 0);
    EXPECT_EQ(documentos->existe_el_documento("000123", 2023, 1), 0);
    EXPECT_EQ(documentos->existe_el_documento("000124", 2023, 19), 0);
    // The answer follows the row key and not the document number: the last document is numbered
    // "7", yet one past its key is expected.
    EXPECT_EQ(documentos->doy_ultimo_numero_interno(), interno + 1);
    EXPECT_EQ(documentos->doy_viaje_por_id(dua), "V-2023/7");
    // A document without a voyage and a key without a document both give an empty string, so a
    // caller cannot tell them apart by this method.
    EXPECT_EQ(documentos->doy_viaje_por_id(interno), "");
    EXPECT_EQ(documentos->doy_viaje_por_id(99), "");
}

// The four documents cover the cases: empty invoice with repeated movements, NULL invoice, invoice
// set, and no movement in state ADM. Only the first two belong in the list.
TEST_P(DocumentosTest, DocumentsAwaitingAnInvoiceAreListedOnce) {
    int ids[4];
    for (int i = 0; i < 4; ++i) {
        fillDua(*doc, QString("00000%1").arg(i + 1), 2023);
        EXPECT_TRUE(documentos->salvo(*doc));
        ids[i] = doc->id;
    }
    // A NULL invoice must count as not invoiced, just like the empty string a save leaves.
    exec("update documentos set factura = null where id = " + QString::number(ids[1]));
    documentos->set_factura("F-77", ids[2]);
    const auto movement = [&](int key, int docId, const char* estado) {
        exec(QString("insert into movimientos (id, IdDocumento, estado) values (%1, %2, '%3')").arg(key).arg(docId).arg(estado));
    };
    // Two ADM rows for one document: a plain join would list it twice.
    movement(1, ids[0], "ADM");
    movement(2, ids[0], "ADM");
    movement(3, ids[0], "SAL");
    movement(4, ids[1], "ADM");
    movement(5, ids[2], "ADM");
    movement(6, ids[3], "SAL");

    VectorPickList combo;
    // Filling the combo must drop what it held before, or "stale" would show up among the texts.
    combo.addItem("stale", 0);
    documentos->cargo_combo_no_facturados(combo);
    QStringList listed = textsOf(combo);
    // Sorted first, so the test does not depend on the order in which the rows come back.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"000001", "000002"}));
    // Each item carries the document's key, which is what a selection is resolved with, and not
    // its position.
    for (const auto& item : combo.items) EXPECT_EQ(item.id, item.text == "000001" ? ids[0] : ids[1]);

    documentos->set_factura("F-78", ids[0]);
    documentos->cargo_combo_no_facturados(combo);
    EXPECT_EQ(textsOf(combo), QStringList{"000002"});
    EXPECT_EQ(text("select factura from documentos where id = " + QString::number(ids[0])), "F-78");
}

// The first save runs with the switch off and must leave no trace file. The later ones check which
// statements are traced once it is on.
TEST_P(DocumentosTest, TracePoints) {

    fillDua(*doc, "000123", 2023);
    addPlanned(*doc, 1, "S", "PEN", at(2023, 6, 14, 9, 0));
    addContainer(*doc, "MSCU1234567", "P1", 20, 1);
    EXPECT_TRUE(documentos->salvo(*doc));
    EXPECT_FALSE(QFile::exists(traceFile("salvoMov.txt")));

    switchTraceOn();
    // The planned exit changed, so that the save writes the planned movements again.
    doc->MovimientosDua.Get_Item(0).estado = "SAL";
    EXPECT_TRUE(documentos->salvo(*doc));
    EXPECT_TRUE(readTrace("salvoMov.txt").startsWith("update documentos\r\nset numero = '000123',\r\n"));
    EXPECT_TRUE(readTrace("salvoMov.txt").contains("fechaNum= '20230613',\r\nMovimientoDepo = 0.000000\r\nwhere id = 1\r\n"));
    EXPECT_TRUE(readTrace("salvoMovDua.txt").contains("fecha='20230614',\r\nhora='09:00:00',\r\ntipo='S'\r\n"));
    EXPECT_FALSE(QFile::exists(traceFile("salvoCont.txt")));  // the container was stored already
    addContainer(*doc, "NEWU0000001", "P3", 40, 1);
    // Only now is a container inserted, so only now does its trace file appear.
    EXPECT_TRUE(documentos->salvo(*doc));
    EXPECT_TRUE(readTrace("salvoCont.txt").contains("numero = 'NEWU0000001'\r\n"));
}

// Value-parameterized tests run only once they are instantiated. This line runs each of them on
// both engines, with the engine's name in the test name.
ZT_DOMAIN_ENGINES(DocumentosTest);

TEST(MovimientosDua, LastExitOfAnOrdinal) {
    TMovimientosDua lista;
    lista.add().ordinal = 1;  // no direction
    TMovimientoDua& entrada = lista.add();
    entrada.ordinal = 2;
    entrada.tipo = "E";
    // An entry with the right ordinal is not enough; the lookup also requires direction "S".
    EXPECT_EQ(lista.Get_Ordinal_salida(2), nullptr);
    TMovimientoDua& primera = lista.add();
    primera.ordinal = 2;
    primera.tipo = "S";
    primera.estado = "PEN";
    TMovimientoDua& segunda = lista.add();
    segunda.ordinal = 2;
    segunda.tipo = "S";
    segunda.estado = "SAL";
    // Of the two exits with ordinal 2 the later one wins. Comparing addresses shows that the
    // result points into the list and is not a copy.
    EXPECT_EQ(lista.Get_Ordinal_salida(2), &segunda);
    EXPECT_EQ(lista.Get_Ordinal_salida(1), nullptr);
    EXPECT_EQ(lista.Get_Ordinal_salida(3), nullptr);
    EXPECT_EQ(lista.Get_Item(2).estado, "PEN");
}

TEST(MovimientosDua, ListShowsTrailerOrSemiAndFiltersExits) {
    TMovimientosDua lista;
    TMovimientoDua& a = lista.add();
    // The values are given in member order: the ordinal 4 is second, and the empty string is the
    // trailer plate, which leaves only the semi-trailer to show.
    a = {0, 4, "TR4", "", "SEMI9", "SAL", "S", at(2023, 6, 14, 14, 30, 5)};
    TMovimientoDua& b = lista.add();
    b = {0, 5, "TR5", "ZORRA1", "SEMI1", "ING", "E", at(2023, 12, 1)};

    VectorReportList rows;
    rows.addRow("stale", {}, false, {});
    // With false both directions are listed, in list order, and the row added beforehand is
    // cleared.
    lista.listo(rows, false);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].caption, "4");
    // The third column falls back to the semi-trailer when there is no trailer: "SEMI9" here,
    // while the next row has both plates and shows "ZORRA1".
    EXPECT_EQ(rows.rows[0].subItems, (QStringList{"SAL", "TR4", "SEMI9", "14/06/2023 14:30:05"}));
    EXPECT_EQ(rows.rows[1].subItems, (QStringList{"ING", "TR5", "ZORRA1", "01/12/2023 00:00:00"}));

    // With true only the exit remains. A size of 1 also shows that the two rows of the previous
    // call were cleared.
    lista.listo(rows, true);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].caption, "4");
}
