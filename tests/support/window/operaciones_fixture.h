#pragma once
// The real window with a DUA and its gate movements already in the gate database,
// and the ways an operator reaches the tabs after the entry.
#include "window_fixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

// Failures name the texts rather than their bytes.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class OperacionesTest : public WindowTest {
protected:
    // The window as the operator has it: shown and active, so that the cursor goes
    // where the tabs put it.
    void openActive() {
        openWindow();
        ASSERT_NE(window->puesto(), nullptr) << qPrintable(window->fallo_arranque());
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }

    static QString today(int days = 0) { return QDate::currentDate().addDays(days).toString("yyyyMMdd"); }

    // DUA 000777/2026 (document 312) of broker "Despachos Sur" with verifier "Pérez",
    // `salidas` planned exits and one planned entry, and the tractor 9 "SBA 1234".
    void addDua(int salidas) {
        exec("insert into despachantes (id, nombre, codDespa, activo) values (7, 'Despachos Sur', 'D-7', 1)");
        exec("insert into clientes (id, nombre, activo) values (5, 'Importadora del Este SA', 1)");
        exec("insert into documentos (id, numero, tipo, ano, numeroDeViaje, codDespa, codCliente, verificador, "
             "fechaNum, totBultos, totBruto, marcas, descripcion) values "
             "(312, '000777', 19, 2026, 'MSC2447S', 7, 5, 'Pérez', '20261201', 10, 2500, 'S/M', 'REPUESTOS')");
        for (int i = 1; i <= salidas + 1; ++i)
            exec(QString("insert into movimientosDua (id, idDocumento, ordinal, tipo) values (%1, 312, %1, '%2')")
                     .arg(i).arg(i <= salidas ? "S" : "E"));
        exec("insert into camiones (id, matricula, activo) values (9, 'SBA 1234', 1)");
    }
    // A gate movement of DUA 312 with tractor 9, entered on `entrada` (yyyymmdd) at midnight,
    // so that a step proposed at any time of that day comes after it.
    void addMovement(int id, int ordinal, const QString& estado, const QString& entrada = today(),
                     const QString& inicio = "", const QString& fin = "") {
        exec(QString("insert into movimientos (id, IdDocumento, ordinalDNA, matriculaCamion, fechaentrada, horaentrada, "
                     "fechainiverif, fechafinverif, estado) values (%1, 312, %2, 9, '%3', '00:00:00', %4, %5, '%6')")
                 .arg(id).arg(ordinal).arg(entrada, inicio.isEmpty() ? "NULL" : "'" + inicio + "'",
                                            fin.isEmpty() ? "NULL" : "'" + fin + "'", estado));
    }
    void addContainer(int id, const QString& numero, int idMovimiento) {
        exec(QString("insert into contenedores (id, dua, numero, tamano, idMovimiento) values (%1, 312, '%2', 40, %3)")
                 .arg(id).arg(numero).arg(idMovimiento));
    }
    QString estadoDe(int id) { return text(QString("select estado from movimientos where id=%1").arg(id)); }
    int depoCount(const QString& tabla) { return table(depo.get(), "select count(*) from " + tabla).value(0).value(0).toInt(); }

    void goTo(const QString& tab) {
        auto* paginas = control<QTabWidget>("paginas");
        paginas->setCurrentWidget(control<QWidget>(tab));
    }
    QString label(const QString& name) { return control<QLabel>(name)->text(); }

    // The number typed (or scanned) into the operations tab, then Enter.
    void enter(const QString& numero) {
        auto* campo = control<QLineEdit>("txtCodVerificacion");
        campo->selectAll();
        QTest::keyClicks(campo, numero);
        QTest::keyClick(campo, Qt::Key_Return);
    }
    // Enter on the number shown, as the operator records the operation due: the number
    // stays selected after the show, so nothing needs typing again.
    void confirm() { QTest::keyClick(control<QLineEdit>("txtCodVerificacion"), Qt::Key_Return); }
    void setField(const QString& name, const QString& value) {
        auto* campo = control<QLineEdit>(name);
        campo->setFocus();
        campo->selectAll();
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClick(campo, Qt::Key_Home);
        QTest::keyClicks(campo, value);
    }
};
