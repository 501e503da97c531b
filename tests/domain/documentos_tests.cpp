// Customs documents: the row with its planned movements and containers, the
// lookups, the documents awaiting an invoice, and the planned-movement list.
#include "domain_fixture.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"

using zarpel::VectorPickList;
using zarpel::VectorReportList;

namespace {

TDateTime at(int y, int m, int d, int hh = 0, int mm = 0, int ss = 0) {
    return zarpel::to_tdatetime(QDateTime(QDate(y, m, d), QTime(hh, mm, ss)));
}

void addPlanned(Documentos& d, int ordinal, const QString& tipo, const QString& estado, TDateTime cuando,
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

void addContainer(Documentos& d, const QString& numero, const QString& precinto, int tamano, int ordinal) {
    TContenedor& c = d.Contenedores.add();
    c.Numero = numero;
    c.Precinto1 = precinto;
    c.Tamano = tamano;
    c.OrdinalSalida = ordinal;
}

}  // namespace

class DocumentosTest : public DomainTest {
protected:
    void SetUp() override {
        DomainTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        contenedores = std::make_unique<Contenedores>(gate.get());
        configuracion = std::make_unique<Configuracion>(gate.get());
        doc = make();
    }

    std::unique_ptr<Documentos> make() {
        return std::make_unique<Documentos>(gate.get(), depo.get(),
                                            DocumentosEnlaces{contenedores.get(), configuracion.get()});
    }

    // A DUA as the download leaves it before saving.
    void fillDua(Documentos& d, const QString& numero, int ano) {
        d.inicializar();
        d.numero = numero;
        d.ano = ano;
        d.tipo = 19;
        d.viaje = "V-2023/7";
        d.cliente = 3;
        d.despachante = 4;
        d.verificador = "Verif O'Hara";
        d.marcas = "S/M";
        d.descripcion = "Partes de maquinaria";
        d.totBultos = 12.5;
        d.totBruto = 1500.25;
        d.totNeto = 1400;
        d.FechaNumerado = at(2023, 6, 13);
    }

    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Configuracion> configuracion;
    std::unique_ptr<Documentos> doc;
};

TEST_P(DocumentosTest, NewDocumentIsStoredWithItsMovementsAndContainersAndLoadsBack) {
    fillDua(*doc, "000123", 2023);
    addPlanned(*doc, 1, "E", "ING", at(2023, 6, 14, 8, 5, 9));
    addPlanned(*doc, 1, "S", "SAL", at(2023, 6, 14, 14, 30));
    addContainer(*doc, "MSCU1234567", "P1", 40, 1);
    addContainer(*doc, "TGHU7654321", "P2", 20, 1);
    EXPECT_TRUE(doc->salvo());
    ASSERT_EQ(doc->Id(), 1);

    EXPECT_EQ(text("select fechaNum from documentos where id = 1"), "20230613");
    EXPECT_EQ(text("select factura from documentos where id = 1"), "");
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = 1"), 2);
    EXPECT_EQ(text("select fecha || ' ' || hora from movimientosDua where tipo = 'E'"), "20230614 08:05:09");
    EXPECT_EQ(text("select matriculaCamion from movimientosDua where tipo = 'S'"), "TR1");
    EXPECT_EQ(number("select OrdinalSalida from contenedores where numero = 'TGHU7654321' and dua = 1"), 1);

    auto otro = make();
    otro->MovimientosDua.add();
    ASSERT_TRUE(otro->cargo_por_id(1));
    EXPECT_EQ(otro->Id(), 1);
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
    EXPECT_EQ(otro->MovimientosDua.Count(), 1);  // planned movements are not loaded
    ASSERT_EQ(otro->Contenedores.Count(), 2);
    EXPECT_EQ(otro->Contenedores.Get_Item(0).Numero, "MSCU1234567");
    EXPECT_EQ(otro->Contenedores.Get_Item(0).Tamano, 40);
    EXPECT_EQ(otro->Contenedores.Get_Item(1).Precinto1, "P2");
    EXPECT_EQ(otro->Contenedores.Get_Item(1).OrdinalSalida, 1);

    EXPECT_FALSE(otro->cargo_por_id(99));
    EXPECT_EQ(otro->Id(), 1);
    EXPECT_EQ(otro->numero, "000123");
}

TEST_P(DocumentosTest, ASaveUnderAKeyWithoutRowAnswersFalseAndWritesNothing) {
    fillDua(*doc, "000123", 2023);
    addPlanned(*doc, 1, "S", "SAL", at(2023, 6, 13, 9, 0));
    addContainer(*doc, "MSCU1234566", "P1", 40, 1);
    doc->Seteo_Cod(77);  // a key no row has
    EXPECT_FALSE(doc->salvo());
    EXPECT_EQ(number("select count(*) from documentos"), 0);
    EXPECT_EQ(number("select count(*) from movimientosDua"), 0);
    EXPECT_EQ(number("select count(*) from contenedores"), 0);

    doc->Seteo_Cod(0);
    EXPECT_TRUE(doc->salvo());
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = " + QString::number(doc->Id())), 1);
}

TEST_P(DocumentosTest, SavingAgainReplacesPlannedMovementsAndAddsOnlyNewContainers) {
    auto vecino = make();
    fillDua(*vecino, "000900", 2023);
    addPlanned(*vecino, 1, "S", "PEN", at(2023, 1, 1));
    EXPECT_TRUE(vecino->salvo());

    fillDua(*doc, "000123", 2023);
    for (int i = 1; i <= 3; ++i) addPlanned(*doc, i, "S", "PEN", at(2023, 6, 14));
    addContainer(*doc, "MSCU1234567", "P1", 20, 1);
    addContainer(*doc, "TGHU7654321", "P2", 20, 2);
    EXPECT_TRUE(doc->salvo());
    const int id = doc->Id();

    // The next download of the same DUA: fewer movements, one repeated and one new container.
    fillDua(*doc, "000123", 2023);
    doc->Seteo_Cod(id);
    addPlanned(*doc, 5, "S", "SAL", at(2023, 6, 15));
    addPlanned(*doc, 6, "E", "ING", at(2023, 6, 15));
    addContainer(*doc, "MSCU1234567", "CHANGED", 40, 9);
    addContainer(*doc, "NEWU0000001", "P3", 40, 5);
    EXPECT_TRUE(doc->salvo());
    EXPECT_TRUE(doc->salvo());  // saving the same content again changes nothing

    EXPECT_EQ(doc->Id(), id);
    EXPECT_EQ(number("select count(*) from documentos"), 2);
    EXPECT_EQ(text("select min(ordinal) || '-' || max(ordinal) || '/' || count(*) from movimientosDua "
                   "where idDocumento = " + QString::number(id)),
              "5-6/2");
    EXPECT_EQ(number("select count(*) from movimientosDua where idDocumento = " + QString::number(vecino->Id())), 1);
    EXPECT_EQ(number("select count(*) from contenedores where dua = " + QString::number(id)), 3);
    EXPECT_EQ(text("select pre1 || '/' || tamano || '/' || OrdinalSalida from contenedores where numero = 'MSCU1234567'"),
              "P1/20/1");
    EXPECT_EQ(number("select OrdinalSalida from contenedores where numero = 'NEWU0000001'"), 5);
}

TEST_P(DocumentosTest, LookupsByNumberYearTypeAndKey) {
    EXPECT_EQ(doc->doy_ultimo_numero_interno(), 1);
    fillDua(*doc, "000123", 2023);
    EXPECT_TRUE(doc->salvo());
    const int dua = doc->Id();
    fillDua(*doc, "7", 2024);
    doc->tipo = 1;
    doc->viaje = "";
    EXPECT_TRUE(doc->salvo());
    const int interno = doc->Id();

    EXPECT_EQ(doc->existe_el_documento("000123", 2023, 19), dua);
    EXPECT_EQ(doc->existe_el_documento("000123", 2022, 19), 0);
    EXPECT_EQ(doc->existe_el_documento("000123", 2023, 1), 0);
    EXPECT_EQ(doc->existe_el_documento("000124", 2023, 19), 0);
    EXPECT_EQ(doc->doy_ultimo_numero_interno(), interno + 1);
    EXPECT_EQ(doc->doy_viaje_por_id(dua), "V-2023/7");
    EXPECT_EQ(doc->doy_viaje_por_id(interno), "");
    EXPECT_EQ(doc->doy_viaje_por_id(99), "");
}

TEST_P(DocumentosTest, DocumentsAwaitingAnInvoiceAreListedOnce) {
    int ids[4];
    for (int i = 0; i < 4; ++i) {
        fillDua(*doc, QString("00000%1").arg(i + 1), 2023);
        EXPECT_TRUE(doc->salvo());
        ids[i] = doc->Id();
    }
    exec("update documentos set factura = null where id = " + QString::number(ids[1]));
    doc->set_factura("F-77", ids[2]);
    const auto movement = [&](int key, int docId, const char* estado) {
        exec(QString("insert into movimientos (id, IdDocumento, estado) values (%1, %2, '%3')").arg(key).arg(docId).arg(estado));
    };
    movement(1, ids[0], "ADM");
    movement(2, ids[0], "ADM");
    movement(3, ids[0], "SAL");
    movement(4, ids[1], "ADM");
    movement(5, ids[2], "ADM");
    movement(6, ids[3], "SAL");

    VectorPickList combo;
    combo.addItem("stale", 0);
    doc->cargo_combo_no_facturados(combo);
    QStringList listed = textsOf(combo);
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"000001", "000002"}));
    for (const auto& item : combo.items) EXPECT_EQ(item.id, item.text == "000001" ? ids[0] : ids[1]);

    doc->set_factura("F-78", ids[0]);
    doc->cargo_combo_no_facturados(combo);
    EXPECT_EQ(textsOf(combo), QStringList{"000002"});
    EXPECT_EQ(text("select factura from documentos where id = " + QString::number(ids[0])), "F-78");
}

TEST_P(DocumentosTest, SchemaProbeTracePointsAndWhatInicializarKeeps) {
    EXPECT_EQ(text("select count(movimientoDepo_ano) from documentos"), "0");  // the column exists
    EXPECT_NO_THROW(make());                                                   // and a second probe is harmless

    fillDua(*doc, "000123", 2023);
    addPlanned(*doc, 1, "S", "PEN", at(2023, 6, 14, 9, 0));
    addContainer(*doc, "MSCU1234567", "P1", 20, 1);
    EXPECT_TRUE(doc->salvo());
    EXPECT_FALSE(QFile::exists(traceFile("salvoMov.txt")));

    switchTraceOn();
    EXPECT_TRUE(doc->salvo());
    EXPECT_TRUE(readTrace("salvoMov.txt").startsWith("update documentos\r\nset numero = '000123',\r\n"));
    EXPECT_TRUE(readTrace("salvoMov.txt").contains("fechaNum= '20230613',\r\nMovimientoDepo = 0.000000\r\nwhere id = 1\r\n"));
    EXPECT_TRUE(readTrace("salvoMovDua.txt").contains("fecha='20230614',\r\nhora='09:00:00',\r\ntipo='S'\r\n"));
    EXPECT_FALSE(QFile::exists(traceFile("salvoCont.txt")));  // the container was stored already
    addContainer(*doc, "NEWU0000001", "P3", 40, 1);
    EXPECT_TRUE(doc->salvo());
    EXPECT_TRUE(readTrace("salvoCont.txt").contains("numero = 'NEWU0000001'\r\n"));

    doc->inicializar();
    EXPECT_EQ(doc->Id(), 0);
    EXPECT_EQ(doc->numero, "");
    EXPECT_EQ(doc->Contenedores.Count(), 0);
    EXPECT_EQ(doc->MovimientosDua.Count(), 0);
    EXPECT_EQ(doc->verificador, "Verif O'Hara");
    EXPECT_DOUBLE_EQ(doc->totBruto, 1500.25);
}

ZT_DOMAIN_ENGINES(DocumentosTest);

TEST(MovimientosDua, LastExitOfAnOrdinal) {
    TMovimientosDua lista;
    lista.add().ordinal = 1;  // no direction
    TMovimientoDua& entrada = lista.add();
    entrada.ordinal = 2;
    entrada.tipo = "E";
    EXPECT_EQ(lista.Get_Ordinal_salida(2), nullptr);
    TMovimientoDua& primera = lista.add();
    primera.ordinal = 2;
    primera.tipo = "S";
    primera.estado = "PEN";
    TMovimientoDua& segunda = lista.add();
    segunda.ordinal = 2;
    segunda.tipo = "S";
    segunda.estado = "SAL";
    EXPECT_EQ(lista.Get_Ordinal_salida(2), &segunda);
    EXPECT_EQ(lista.Get_Ordinal_salida(1), nullptr);
    EXPECT_EQ(lista.Get_Ordinal_salida(3), nullptr);
    EXPECT_EQ(lista.Get_Item(2).estado, "PEN");
}

TEST(MovimientosDua, ListShowsTrailerOrSemiAndFiltersExits) {
    TMovimientosDua lista;
    TMovimientoDua& a = lista.add();
    a = {0, 4, "TR4", "", "SEMI9", "SAL", "S", at(2023, 6, 14, 14, 30, 5)};
    TMovimientoDua& b = lista.add();
    b = {0, 5, "TR5", "ZORRA1", "SEMI1", "ING", "E", at(2023, 12, 1)};

    VectorReportList rows;
    rows.addRow("stale", {}, false, {});
    lista.listo(rows, false);
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0].caption, "4");
    EXPECT_EQ(rows.rows[0].subItems, (QStringList{"SAL", "TR4", "SEMI9", "14/06/2023 14:30:05"}));
    EXPECT_EQ(rows.rows[1].subItems, (QStringList{"ING", "TR5", "ZORRA1", "01/12/2023 00:00:00"}));

    lista.listo(rows, true);
    ASSERT_EQ(rows.rows.size(), 1u);
    EXPECT_EQ(rows.rows[0].caption, "4");
}
