// The registration of a truck under database faults: the truck, the movement and its
// container links are stored whole before the trip goes out, or not at all and
// nothing goes out. Run in the test process, where the statement seam reaches.
#include "busqueda_dua.h"
#include "gate_test.h"
#include "listas.h"
#include "odbc.h"
#include "puesto.h"
#include "registro_ingreso.h"
#include "pt_contenedores.h"
#include "pt_documentos.h"

#include <functional>

// Failures show texts as texts.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

namespace {

class RegistroAtomico : public GateTest {
protected:
    void SetUp() override {
        GateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        DuaXml dua;
        dua.contenedores.push_back({"CSQU3054383", "ML1", "20", "2"});
        serveDua("000123", 2026, dua);
        startSandbox();
        AperturaPuesto apertura = Puesto::abro(AliasBases{env->dsn("zarpel"), env->dsn("ze1920"), "WS"});
        ASSERT_TRUE(apertura.puesto) << qPrintable(apertura.fallo);
        puesto = std::move(apertura.puesto);
        const ResultadoDua encontrado = busco_dua(*puesto, "123", 2026);
        ASSERT_TRUE(encontrado.encontrado());
        documento = encontrado.documento;
        zarpel::VectorReportList lista;
        puesto->contenedores->cargo_lista_de_ordinal_de_salida(documento.id, 1, lista);
        for (const auto& fila : lista.rows) datos.contenedores << fila.caption;
        ASSERT_FALSE(datos.contenedores.isEmpty());
        datos.ordinal = 1;
        datos.matricula = "SNV9876";  // a plate the gate has not seen: the truck is new
    }
    void TearDown() override {
        zarpel::odbc::fail_statement_for_test(0);
        puesto.reset();
        GateTest::TearDown();
    }

    // What the gate holds of the registration: movements, the truck, linked containers.
    QStringList guardado() {
        return rows("select 'mov', id, estado, coalesce(matriculaCamion, -1) from movimientos") +
               rows("select 'camion', id, coalesce(matricula, '') from camiones where id not in (10)") +
               rows("select 'cont', numero, idMovimiento from contenedores where idMovimiento <> 0 order by numero");
    }

    std::unique_ptr<Puesto> puesto;
    DocumentoDua documento;  // the DUA the search found
    DatosIngreso datos;
};

TEST_P(RegistroAtomico, AFaultInTheDatabasePartStoresNothingAndSendsNothingThenTheRetryIsAcceptedOnce) {
    ASSERT_EQ(guardado(), QStringList());
    int fallosAntesDelEnvio = 0;
    for (quint64 k = 1;; ++k) {
        SCOPED_TRACE("statement " + std::to_string(k));
        zarpel::odbc::fail_statement_for_test(k);
        ResultadoIngreso r;
        QString error;
        try {
            r = registro_ingreso(*puesto, documento, datos);
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        }
        const bool rechazada = zarpel::odbc::statement_failed_for_test();
        zarpel::odbc::fail_statement_for_test(0);
        ASSERT_TRUE(rechazada) << "the registration ran to its end before the database part was left";
        const QStringList tras = guardado();
        if (!tras.isEmpty()) {
            // Past the commit: the registration is there whole and its trip went out once;
            // a refused write of the answer left it kept (and applied) or "PEN".
            EXPECT_EQ(tras.size(), 2 + datos.contenedores.size()) << qPrintable(tras.join('\n'));
            EXPECT_TRUE(tras.value(0).startsWith("mov|")) << qPrintable(tras.join('\n'));
            EXPECT_TRUE(tras.value(0).contains("|PEN|") || tras.value(0).contains("|ING|")) << qPrintable(tras.join('\n'));
            EXPECT_EQ(receivedTrips().size(), 1);
            break;
        }
        ++fallosAntesDelEnvio;
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.idMovimiento, 0);
        EXPECT_FALSE(r.mensaje.isEmpty() && error.isEmpty()) << "a fault must be said";
        EXPECT_EQ(receivedTrips().size(), 0);
    }
    EXPECT_GE(fallosAntesDelEnvio, 4);  // the truck, the movement and the links each had their turn

    // As before the registration, and once more without a fault: one accepted trip.
    exec("delete from movimientos");
    exec("delete from envios_dna");
    exec("delete from camiones where id <> 10");
    exec("update contenedores set idMovimiento = 0 where 1=1");
    const int antes = receivedTrips().size();
    const ResultadoIngreso r = registro_ingreso(*puesto, documento, datos);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(r.estado, kIngresado);
    EXPECT_EQ(receivedTrips().size(), antes + 1);
    // The relay numbers each trip it accepts: this one comes after the one of the loop.
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos"), QStringList{"ING|4502"});
    EXPECT_EQ(rows("select count(*) from contenedores where idMovimiento = " + QString::number(r.idMovimiento)),
              QStringList{QString::number(datos.contenedores.size())});
}

// A container link the database refuses stops the registration with the database's
// reason, before anything is stored or sent.
TEST_P(RegistroAtomico, AContainerLinkTheDatabaseRefusesIsSaidAndNothingStaysOrGoesOut) {
    if (GetParam() == zt::Engine::PostgreSQL) {
        exec("create function sin_enlace() returns trigger as $$ begin if new.idMovimiento <> 0 then "
             "raise exception 'disco lleno'; end if; return new; end $$ language plpgsql");
        exec("create trigger sin_enlace before update on contenedores for each row execute procedure sin_enlace()");
    } else {
        exec("create trigger sin_enlace before update on contenedores for each row "
             "when (new.idMovimiento <> 0) begin select raise(abort, 'disco lleno'); end");
    }
    const ResultadoIngreso r = registro_ingreso(*puesto, documento, datos);
    EXPECT_TRUE(r.mensaje.startsWith("No se pudo asociar el contenedor " + datos.contenedores.value(0) + ": "))
        << qPrintable(r.mensaje);
    EXPECT_TRUE(r.mensaje.contains("disco lleno")) << qPrintable(r.mensaje);
    EXPECT_FALSE(r.enviado);
    EXPECT_EQ(guardado(), QStringList());
    EXPECT_EQ(receivedTrips().size(), 0);
}

// What the operator typed is checked first: a plate too long for its column (which
// PostgreSQL would refuse after the truck's key went in), a control character (which
// the signature would refuse after the rows were stored) or remarks of 10,000
// characters (which SQLite would keep and send) stop the registration naming the
// field, with nothing stored and nothing sent.
TEST_P(RegistroAtomico, ATypedTextThatCannotBeStoredIsRefusedNamingItsFieldBeforeAnythingIsStoredOrSent) {
    const struct {
        const char* nombre;
        std::function<void(DatosIngreso&)> cambio;
        QString mensaje;
    } casos[] = {
        {"plate of 21", [](DatosIngreso& d) { d.matricula = "SNV98765432109876543X"; },
         "Matricula: admite hasta 20 caracteres y tiene 21; no se guardo nada"},
        {"control character in the plate", [](DatosIngreso& d) { d.matricula = "SNV\x1b" "9876"; },
         "Matricula: tiene un caracter de control en la posicion 4; no se guardo nada"},
        {"remarks of 10000", [](DatosIngreso& d) { d.observaciones = QString(10000, 'o'); },
         "Observaciones: admite hasta 255 caracteres y tiene 10000; no se guardo nada"},
        {"container number with a line break", [](DatosIngreso& d) { d.contenedores << "CSQU\n3054383"; },
         "Contenedor: tiene un caracter de control en la posicion 5; no se guardo nada"},
        // A plate of blanks is no plate; the code page of the trip has no emoji nor "AB=CD".
        {"plate of blanks", [](DatosIngreso& d) { d.matricula = "   "; },
         "Matricula: falta la matricula del camion; no se guardo nada"},
        {"emoji in the remarks", [](DatosIngreso& d) { d.observaciones = "Carga fr" + QString::fromUtf8("\xF0\x9F\x98\x80") + "gil"; },
         "Observaciones: el caracter " + QString::fromUtf8("\xF0\x9F\x98\x80") +
             " de la posicion 9 no existe en el juego de caracteres del puesto (windows-1252); no se guardo nada"},
        {"a character of no code page in the plate", [](DatosIngreso& d) { d.matricula = "SNV" + QString(QChar(0x2260)) + "1"; },
         "Matricula: el caracter " + QString(QChar(0x2260)) +
             " de la posicion 4 no existe en el juego de caracteres del puesto (windows-1252); no se guardo nada"},
    };
    const QStringList camiones = rows("select id, matricula from camiones");
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nombre);
        DatosIngreso d = datos;
        caso.cambio(d);
        const ResultadoIngreso r = registro_ingreso(*puesto, documento, d);
        EXPECT_EQ(r.mensaje, caso.mensaje);
        EXPECT_FALSE(r.enviado);
        EXPECT_EQ(r.idMovimiento, 0);
        EXPECT_EQ(guardado(), QStringList());
        EXPECT_EQ(rows("select id, matricula from camiones"), camiones);
        EXPECT_EQ(receivedTrips().size(), 0);
    }
    // A plate of exactly 20 goes through.
    datos.matricula = "SNV98765432109876543";
    const ResultadoIngreso r = registro_ingreso(*puesto, documento, datos);
    EXPECT_EQ(r.mensaje, "");
    EXPECT_EQ(r.estado, kIngresado);
    EXPECT_EQ(receivedTrips().size(), 1);
}

ZT_BOTH_ENGINES(RegistroAtomico);

}  // namespace
