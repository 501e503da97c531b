#pragma once
// A fresh gate database on the engine under test, the sandbox's DUA service on
// loopback answering from a folder of the test's own DUA answers, and the shared
// objects the download works with, prepared the way the gate entry prepares them.
#include "dua_service.h"
#include "dua_xml.h"
#include "pt_clientes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "descarga_dua.h"
#include "pt_documentos.h"
#include "sandbox_server.h"
#include "settings.h"
#include "two_database_test.h"
#include "message_seam.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

class DuaTest : public zt::TwoDatabaseTest {
protected:
    void SetUp() override {
        TwoDatabaseTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        QDir().mkpath(duaDir());
        sandbox::Options o;
        o.duaDir = duaDir();
        server = std::make_unique<SandboxServer>([o](httplib::Server& s) { sandbox::add_dua_service(s, o); });
        salvo_registro("RELAYHOST", server->url());
        zarpel::set_error_handler([this](const QString& t) { errors << t; });
        contenedores = std::make_unique<Contenedores>(gate.get());
        configuracion = Configuraciones(gate.get()).cargo();
        clientes = std::make_unique<Clientes>(gate.get());
        despachantes = std::make_unique<Despachantes>(gate.get());
        documentos = std::make_unique<Documentos>(gate.get());
        makeDownload();
    }
    // The download for the deposit of the configuration read.
    void makeDownload() {
        descarga = std::make_unique<DescargaDua>(*documentos, configuracion.codDepo, *despachantes, *clientes);
    }
    void TearDown() override {
        zarpel::set_error_handler({});
        TwoDatabaseTest::TearDown();
    }

    QString duaDir() const { return env->path("dua"); }
    void serve(const QString& numero, int ano, const QString& answer) {
        QFile f(duaDir() + "/" + numero + "-" + QString::number(ano) + ".xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(answer.toUtf8());
    }
    void serve(const QString& numero, int ano, const DuaXml& dua) { serve(numero, ano, dua.toXml()); }

    // What the gate entry does on "Buscar"; what the operator is shown goes to `errors`.
    // The document found is in `doc` (key 0 when none).
    ResultadoDua download(const QString& numero, int ano) {
        const ResultadoDua r = descarga->actualizar(numero, ano, documentos->existe_el_documento(numero, ano, 19));
        documento = r.documento;
        if (!r.encontrado() && !r.en_silencio()) errors << r.mensaje;
        return r;
    }

    using TwoDatabaseTest::exec;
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
        QStringList counts;
        for (const char* t : {"documentos", "despachantes", "clientes", "contenedores", "movimientosDua"})
            counts << QString::number(number(QString("select count(*) from ") + t));
        return counts.join(" ");
    }

    std::unique_ptr<SandboxServer> server;
    std::unique_ptr<Contenedores> contenedores;
    Configuracion configuracion;
    std::unique_ptr<Clientes> clientes;
    std::unique_ptr<Despachantes> despachantes;
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<DescargaDua> descarga;
    DocumentoDua documento;
    DocumentoDua* const doc = &documento;
    QStringList errors;
};
