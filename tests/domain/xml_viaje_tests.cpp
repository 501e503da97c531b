// The movement's part of the trip message.
#include "mov_fixture.h"
#include "viaje_movimiento.h"

#include <QDomDocument>

// Runs armo_xml_viaje on movement 55 and checks the lines it appends to a list the caller owns.
// The fixture stores one document, two trucks and that movement; each test then adds containers or
// alters the row before the call, because the lines are built from what the database holds at that
// moment. The enclosing Movimientos element belongs to the caller, so a test that parses the
// result has to supply it.
class XmlViajeTest : public MovTest {
protected:
    void SetUp() override {
        MovTest::SetUp();
        // A skip in the base SetUp only returns from that function, so without this check the
        // inserts below would still run.
        if (IsSkipped()) return;
        // The trip number carries markup characters, so Viaje shows whether it is escaped: VJ<7>&8
        // must come out as VJ&lt;7&gt;&amp;8.
        addDocument(10, "000123", 2023, "VJ<7>&8");
        addTruck(1, "SAB 1234");
        addTruck(2, "OTRA");
        addMovement(55, 10, 3, "PEN", "20230613", 1);
        // The stored time has seconds and the message does not: 09:05:30 is expected as 09:05.
        exec("update movimientos set horaentrada='09:05:30' where id=55");
    }
    void observe(const QString& text) { exec("update movimientos set observacion=" + quoted(text) + " where id=55"); }
};

TEST_P(XmlViajeTest, TwoContainersWithAnObservationThatNeedsEscaping) {
    addContainer(1, 10, "ABCD-123456-7", 55);
    addContainer(2, 10, "EFGH-765432-1", 55);
    // Same document but movement 56, so choosing containers by document alone would wrongly list a
    // third one.
    addContainer(3, 10, "ELSEWHERE", 56);
    const QString observacion = "SIN <NOVEDAD> & \"nada\"";
    observe(observacion);

    QStringList l{"<Movimientos>"};
    armo_xml_viaje(*gate, 55, configuracion.codDepo, l);
    const QStringList expected = {
        "<Movimientos>",
        "<Movimiento>",
        "<Viaje>VJ&lt;7&gt;&amp;8</Viaje>",
        "<Ordinal>3</Ordinal>",
        "<Recinto>1920</Recinto>",
        "<EntradaSalida>E</EntradaSalida>",
        "<Matricula>SAB 1234</Matricula>",
        "<Fecha>20230613</Fecha>",
        "<Hora>09:05</Hora>",
        "<Operacion>02</Operacion>",
        "<Ultimo>N</Ultimo>",
        "<BalanzaPesoVacio>0000</BalanzaPesoVacio>",
        "<BalanzaPesoLleno>0000</BalanzaPesoLleno>",
        "<DistanciaBalanza>          0.000</DistanciaBalanza>",
        "<EnviaContingencia>N</EnviaContingencia>",
        "<Contenedores>",
        "<Contenedor>",
        "<ContenedorCodigo>ABCD-123456-7</ContenedorCodigo>",
        "<ContenedorObservacion>SIN &lt;NOVEDAD&gt; &amp; &quot;nada&quot;</ContenedorObservacion>",
        "</Contenedor>",
        "<Contenedor>",
        "<ContenedorCodigo>EFGH-765432-1</ContenedorCodigo>",
        "<ContenedorObservacion>SIN &lt;NOVEDAD&gt; &amp; &quot;nada&quot;</ContenedorObservacion>",
        "</Contenedor>",
        "</Contenedores>",
        "<Precintos>",
        "</Precintos>",
        "<Actas>",
        "</Actas>",
        "</Movimiento>",
    };
    // Comparing whole lists also fixes the order of the elements and keeps the caller's first line
    // in place.
    EXPECT_EQ(l, expected);

    // Without the closing tag the text is not well-formed and setContent would fail.
    l << "</Movimientos>";
    QDomDocument xml;
    QString error;
    ASSERT_TRUE(xml.setContent(l.join("\r\n"), &error)) << qPrintable(error);
    const QDomElement mov = xml.documentElement().firstChildElement("Movimiento");
    EXPECT_EQ(mov.firstChildElement("Viaje").text(), "VJ<7>&8");
    const QDomNodeList observaciones = xml.elementsByTagName("ContenedorObservacion");
    ASSERT_EQ(observaciones.size(), 2);
    EXPECT_EQ(observaciones.at(0).toElement().text(), observacion);
    EXPECT_EQ(observaciones.at(1).toElement().text(), observacion);

}

TEST_P(XmlViajeTest, NoObservationLineWithoutAnObservationAndNoContainerWithoutContainers) {
    QStringList l;
    armo_xml_viaje(*gate, 55, configuracion.codDepo, l);
    const int open = l.indexOf("<Contenedores>");
    // indexOf gives -1 for a missing line, and open + 1 would then point at the first line.
    ASSERT_GE(open, 0);
    EXPECT_EQ(l.at(open + 1), "</Contenedores>");

    addContainer(1, 10, "ABCD-123456-7", 55);
    // The lines are appended, so without clearing, indexOf would find the empty block of the first
    // call.
    l.clear();
    armo_xml_viaje(*gate, 55, configuracion.codDepo, l);
    // Five lines from the opening tag reach exactly the closing one; an empty observation element
    // would push it out.
    EXPECT_EQ(l.mid(l.indexOf("<Contenedores>"), 5),
              QStringList({"<Contenedores>", "<Contenedor>", "<ContenedorCodigo>ABCD-123456-7</ContenedorCodigo>",
                           "</Contenedor>", "</Contenedores>"}));
}

TEST_P(XmlViajeTest, AnUnknownTruckOrDocumentLeavesTheirValuesEmpty) {
    // Loads truck 2 into the shared object first, so a plate left over from it would appear as
    // OTRA.
    ASSERT_TRUE(camiones->cargo_por_id(2).has_value());
    exec("update movimientos set matriculaCamion=99, IdDocumento=98 where id=55");
    QStringList l;
    armo_xml_viaje(*gate, 55, configuracion.codDepo, l);
    EXPECT_TRUE(l.contains("<Matricula></Matricula>")) << "not the plate the shared trucks held before";
    EXPECT_TRUE(l.contains("<Viaje></Viaje>"));
}

TEST_P(XmlViajeTest, AnIdWithoutARowAppendsNothing) {
    QStringList l{"<Movimientos>"};
    armo_xml_viaje(*gate, 56, configuracion.codDepo, l);
    EXPECT_EQ(l, QStringList{"<Movimientos>"});
}

ZT_DOMAIN_ENGINES(XmlViajeTest);
