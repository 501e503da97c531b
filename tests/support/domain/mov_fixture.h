/*
 * Builds the gate's entities for each test and gives it short ways to insert rows and read the
 * movement list. The base fixture opens the databases first; the entities are then made on the
 * gate connection. The add helpers write straight to the tables with SQL, without going through
 * the entities, and the ids given by the test are what link the rows together. The date helpers at
 * the end convert between calendar values and TDateTime.
 */
#pragma once
// The shared entities a movement and a stock posting reach, on fresh gate and
// deposit databases, and direct ways to put rows in place for them.
#include "lista_movimientos.h"
#include "odbc.h"
#include "domain_fixture.h"
#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_configuracion.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_transportistas.h"

class MovTest : public DomainTest {
protected:
    void SetUp() override {
        DomainTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be checked again
        // here before gate is used.
        if (IsSkipped()) return;
        configuracion = Configuraciones(gate.get()).cargo();
        contenedores = std::make_unique<Contenedores>(gate.get());
        camiones = std::make_unique<Camiones>(gate.get());
        documentos = std::make_unique<Documentos>(gate.get());
        despachantes = std::make_unique<Despachantes>(gate.get());
        docIngreso = std::make_unique<DocIngreso>(gate.get());
        transportistas = std::make_unique<Transportistas>(gate.get());
        choferes = std::make_unique<Choferes>(gate.get());
        movimientos = std::make_unique<Movimientos>(gate.get());
    }

    // Makes an SQL text literal, doubling inner quotes: O'Higgins becomes 'O''Higgins'.
    QString quoted(const QString& s) const { return "'" + QString(s).replace("'", "''") + "'"; }

    // The movement list's rows as the tab shows them: caption, the other columns, the
    // movement id attached.
    zarpel::VectorReportList listo(const PedidoLista& pedido) { return listo(*gate->odbc(), pedido); }
    // Static and given its connection, so a list can also be read over a connection other than the
    // fixture's. The rows come in batches, which the callback appends in the order they arrive.
    static zarpel::VectorReportList listo(zarpel::odbc::Connection& db, const PedidoLista& pedido) {
        zarpel::VectorReportList l;
        ListaMovimientos(db).listo(pedido, [&](std::vector<FilaMovimiento>&& filas, int) {
            for (const FilaMovimiento& f : filas) {
                QStringList columnas;
                for (int c = 1; c < kColumnasMovimiento; ++c) columnas << texto_de_columna(f, c);
                l.addRow(texto_de_columna(f, kColMovimiento), columnas, false, f.id);
            }
            // Returned for every batch, whatever it holds.
            return true;
        });
        return l;
    }

    // The number is stored as text, so 000123 keeps its zeros. The id is what the other tables
    // refer to: dua in contenedores, idDocumento in movimientosDua and IdDocumento in movimientos.
    void addDocument(int id, const QString& numero, int ano, const QString& viaje = "V1", int tipo = 19) {
        exec(QString("insert into documentos (id, numero, tipo, ano, numeroDeViaje) values (%1, %2, %3, %4, %5)")
                 .arg(id).arg(quoted(numero)).arg(tipo).arg(ano).arg(quoted(viaje)));
    }
    void addTruck(int id, const QString& matricula) {
        exec(QString("insert into camiones (id, matricula, activo) values (%1, %2, 1)").arg(id).arg(quoted(matricula)));
    }
    // The size is fixed at 20; a test that needs another inserts its own row.
    void addContainer(int id, int dua, const QString& numero, int idMovimiento) {
        exec(QString("insert into contenedores (id, dua, numero, tamano, idMovimiento) values (%1, %2, %3, 20, %4)")
                 .arg(id).arg(dua).arg(quoted(numero)).arg(idMovimiento));
    }
    void addPlanned(int id, int idDocumento, int ordinal, const QString& tipo) {
        exec(QString("insert into movimientosDua (id, idDocumento, ordinal, tipo) values (%1, %2, %3, %4)")
                 .arg(id).arg(idDocumento).arg(ordinal).arg(quoted(tipo)));
    }
    // A movement row as the workstation stores it; dates as yyyymmdd.
    void addMovement(int id, int idDocumento, int ordinal, const QString& estado, const QString& fechaEntrada,
                     int camion = 0, const QString& fechaFinVerif = "18991230") {
        // matriculaCamion takes the id of a camiones row, such as 9, and not the plate text. The
        // default end of verification, 18991230 at 00:00:00, is the zero of TDateTime and stands
        // for a date not set. In the argument list that date comes before estado, unlike in the
        // parameters.
        exec(QString("insert into movimientos (id, IdDocumento, ordinalDNA, matriculaCamion, fechaentrada, horaentrada, "
                     "fechafinverif, horafinverif, estado) values (%1, %2, %3, %4, %5, '08:00:00', %6, '00:00:00', %7)")
                 .arg(id).arg(idDocumento).arg(ordinal).arg(camion).arg(quoted(fechaEntrada))
                 .arg(quoted(fechaFinVerif)).arg(quoted(estado)));
    }

    Configuracion configuracion;
    // This and the pointers below are null until SetUp has made them, and stay null in a skipped
    // test.
    std::unique_ptr<Contenedores> contenedores;
    std::unique_ptr<Camiones> camiones;
    std::unique_ptr<Documentos> documentos;
    std::unique_ptr<Despachantes> despachantes;
    std::unique_ptr<DocIngreso> docIngreso;
    std::unique_ptr<Transportistas> transportistas;
    std::unique_ptr<Choferes> choferes;
    std::unique_ptr<Movimientos> movimientos;
};

// Without a time it gives midnight, so at(2026, 12, 1) is the very start of that day.
inline TDateTime at(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    return zarpel::to_tdatetime(QDateTime(QDate(y, mo, d), QTime(h, mi, s)));
}
// In the pattern MM is the month and mm the minutes, with hours counted to 23: five past eight in
// the evening reads 20:05:00.
inline QString shown(TDateTime v) { return zarpel::to_qdatetime(v).toString("yyyy-MM-dd HH:mm:ss"); }
