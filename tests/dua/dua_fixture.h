/*
 * Puts DUA answers in a folder, has them served over HTTP, runs the download and reads the tables
 * back as text that a test can compare. serve() writes the answer, from a DuaXml or from raw text,
 * and has to come before the download() that should find it. download() resets the shared objects,
 * looks up the key and calls actualizar, which goes to the address registered as RELAYHOST.
 * Messages gather in errors and rows in the gate database. One doc, clientes and despachantes
 * serve a whole test, so a test with several downloads copies the keys it needs and clears errors
 * itself.
 */
#pragma once
// A fresh gate database on the engine under test, the sandbox's DUA service on
// loopback answering from a folder of the test's own DUA answers, and the shared
// objects the download works with, prepared the way the gate entry prepares them.
#include "dua_service.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"
#include "sandbox_server.h"
#include "settings.h"
#include "two_database_test.h"
#include "ui_seam.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

// Tests fill this by position, so the order of the fields matters. They are all text, which lets a
// case send something like "40HC" as a size.
struct ContenedorXml {
    QString numero, precinto, tamano, ordinalSalida;
};

// Also filled by position: in {"SBA1234", "", "SBB4321", ...} the empty text is the zorra.
struct MovimientoXml {
    QString tractor, zorra, semi, entradaSalida, estado, ordinal, fecha, hora;
};

// One answer of the DUA service; every text goes into the document as written.
struct DuaXml {
    QString viaje = "MSC2447S";
    // Has to match codDepo in configuracion for the download to be accepted; the refusal tests set
    // 1830 here.
    QString depDest = "1920";
    QString verificador = "Rodriguez, Ana";
    QString codDespachante = "1204", nomDespachante = "Garcia y Asociados", tipoDocDespachante = "2",
            nroDocDespachante = "213344550019";
    QString impTipo = "2", impDocumento = "214455660018", impNombre = "Importadora del Este SA",
            impDireccion = "Rambla 25 de Agosto 312";
    QString totBultos = "1180", totNeto = "38250.5", totBruto = "41020.75";
    QString mercaderia = "Repuestos", marcas = "IDE 1-1180", fechaNumerado = "20241104";
    std::vector<ContenedorXml> contenedores = {{"MSCU1234566", "ML4471220", "40", "1"},
                                               {"TGHU5551235", "ML4471222", "20", "2"}};
    // The two movements differ in form on purpose, one with dashes and no seconds, the other
    // without dashes and with seconds, so an ordinary download covers both.
    std::vector<MovimientoXml> movimientos = {
        {"SBA1234", "", "SBB4321", "S", "SAL", "1", "2024-11-05", "09:15"},
        {"SCD5678", "SCZ0001", "", "S", "SAL", "2", "20241105", "14:30:00"}};
    // Turning one off leaves the whole element out, which is refused. Emptying the vector instead
    // sends an empty element, which is accepted.
    bool conImportador = true, conContenedores = true, conMovimientos = true;

    QString toXml() const {
        // Nothing is escaped, so a value with "&" or "<" in it changes the markup.
        auto e = [](const QString& n, const QString& v) { return "<" + n + ">" + v + "</" + n + ">"; };
        QString x = "<DatosDua>" + e("NroViaje", viaje) + e("DepDest", depDest) + e("Verificador", verificador) +
                    e("CodDespachante", codDespachante) + e("NomDespachante", nomDespachante) +
                    e("TipoDocDespachante", tipoDocDespachante) + e("NroDocDespachante", nroDocDespachante);
        if (conImportador)
            x += e("Importador", e("Tipo_Documento", impTipo) + e("Nro_Documento", impDocumento) +
                                     e("Nombre", impNombre) + e("Direccion", impDireccion));
        x += e("TotBultos", totBultos) + e("TotNeto", totNeto) + e("TotBruto", totBruto) +
             e("Mercaderia", mercaderia) + e("Marcas", marcas) + e("FechaNumerado", fechaNumerado);
        QString cs;
        for (const auto& c : contenedores)
            cs += e("Contenedor", e("Numero", c.numero) + e("Precinto", c.precinto) + e("Tamano", c.tamano) +
                                      e("OrdinalSalida", c.ordinalSalida));
        if (conContenedores) x += e("Contenedores", cs);
        QString ms;
        for (const auto& m : movimientos)
            ms += e("Movimiento", e("MatTractor", m.tractor) + e("MatZorra", m.zorra) + e("MatSemi", m.semi) +
                                      e("Entrada-Salida", m.entradaSalida) + e("Estado", m.estado) +
                                      e("Ordinal", m.ordinal) + e("Fecha", m.fecha) + e("Hora", m.hora));
        if (conMovimientos) x += e("Movimientos", ms);
        return x + "</DatosDua>";
    }
};

class DuaTest : public zt::TwoDatabaseTest {
protected:
    void SetUp() override {
        TwoDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Opening a file for writing does not create its folder, so serve() would fail without
        // this.
        QDir().mkpath(duaDir());
        sandbox::Options o;
        o.duaDir = duaDir();
        // The options are captured by copy because o ends with SetUp while the server goes on.
        server = std::make_unique<SandboxServer>([o](httplib::Server& s) { sandbox::add_dua_service(s, o); });
        salvo_registro("RELAYHOST", server->url());
        // The handler keeps a pointer to this fixture, so TearDown has to take it away before the
        // fixture is destroyed.
        zarpel::set_error_handler([this](const QString& t) { errors << t; });
        contenedores = std::make_unique<Contenedores>(gate.get());
        configuracion = std::make_unique<Configuracion>(gate.get());
        configuracion->cargo();
        clientes = std::make_unique<Clientes>(gate.get());
        despachantes = std::make_unique<Despachantes>(gate.get());
        // Built last: it takes plain pointers to the four objects above and owns none of them.
        doc = std::make_unique<Documentos>(
            gate.get(), depo.get(),
            DocumentosEnlaces{contenedores.get(), configuracion.get(), clientes.get(), despachantes.get()});
    }
    void TearDown() override {
        zarpel::set_error_handler({});
        TwoDatabaseTest::TearDown();
    }

    QString duaDir() const { return env->path("dua"); }
    void serve(const QString& numero, int ano, const QString& answer) {
        // Number 000012 of 2025 becomes 000012-2025.xml. Serving the same number and year again
        // replaces the answer.
        QFile f(duaDir() + "/" + numero + "-" + QString::number(ano) + ".xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(answer.toUtf8());
    }
    void serve(const QString& numero, int ano, const DuaXml& dua) { serve(numero, ano, dua.toXml()); }

    // What the gate entry does on "Buscar".
    void download(const QString& numero, int ano) {
        // The order matters: resetting doc after the key is set would lose it, and it is the key
        // that makes actualizar update a stored DUA and not add a second one.
        doc->inicializar();
        despachantes->inicializar();
        clientes->inicializar();
        doc->Seteo_Cod(doc->existe_el_documento(numero, ano, 19));
        doc->actualizar(numero, ano);
    }

    using TwoDatabaseTest::exec;
    // Runs on the gate connection. Without the using line above, this overload would hide the base
    // class's exec that it calls.
    void exec(const QString& sql) { exec(gate.get(), {sql}); }
    // The rows of a query, each as its columns joined by "|"; NULL reads as "<null>".
    QStringList rows(const QString& sql) {
        QStringList out;
        for (const QStringList& row : table(gate.get(), sql)) out << row.join("|");
        return out;
    }
    QString text(const QString& sql) { return rows(sql).value(0, "<none>"); }
    int number(const QString& sql) { return text(sql).toInt(); }
    // How many rows each table of the download holds.
    QString stored() {
        // The order of the tables gives the text its meaning: "1 1 1 3 1" is one document, broker
        // and importer, three containers and one movement.
        QStringList counts;
        for (const char* t : {"documentos", "despachantes", "clientes", "contenedores", "movimientosDua"})
            counts << QString::number(number(QString("select count(*) from ") + t));
        return counts.join(" ");
    }

    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Configuracion> configuracion;
    std::unique_ptr<Clientes> clientes;
    std::unique_ptr<Despachantes> despachantes;
    // Declared after the objects it points to, so it is destroyed before them.
    std::unique_ptr<Documentos> doc;
    QStringList errors;
};
