#pragma once
// A voucher folder beside the fresh gate database, and one movement with every
// piece of data a voucher shows.
#include "mov_fixture.h"
#include "voucher_movimiento.h"

#include <QTemporaryDir>

class VoucherMovimientoTest : public MovTest {
protected:
    void SetUp() override {
        MovTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(folder.isValid());
    }

    void writeTemplate(const QByteArray& bytes) {
        QFile f(folder.filePath("voucherzarpel.rtf"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QByteArray read(const QString& path) {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
    }
    // The voucher of the movement for a template; its file's bytes. The template's
    // warning, when it has one, goes to `avisos`.
    QByteArray voucher(int idMov, const QByteArray& plantilla) {
        writeTemplate(plantilla);
        const VoucherGenerado generado = imprimo_voucher(*gate, folder.path(), idMov);
        EXPECT_EQ(generado.archivo, folder.filePath("voucher" + QString::number(idMov) + ".rtf"));
        EXPECT_EQ(generado.plantilla, folder.filePath("voucherzarpel.rtf"));
        if (!generado.aviso.isEmpty()) avisos << generado.aviso;
        return read(generado.archivo);
    }
    QStringList avisos;
    QString failure(int idMov) {
        try {
            (void)imprimo_voucher(*gate, folder.path(), idMov);
        } catch (const std::runtime_error& e) {
            return QString::fromUtf8(e.what());
        }
        return "<no error>";
    }

    // Movement 45 of DUA 000123/2026: truck SBA 1234 of "Transportes del Sur" driven
    // by Juan Gómez, two containers on the movement and a third one of the document.
    void addFullMovement() {
        exec("insert into despachantes (id, nombre, codDespa, activo) values (7, 'Despachos Ñandú', 'D-77', 1)");
        exec("insert into documentos (id, numero, tipo, ano, numeroDeViaje, codDespa, verificador) "
             "values (312, '000123', 19, 2026, 'V1', 7, 'Pérez')");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes {del} Sur', 1)");
        exec("insert into choferes (id, nombre, activo) values (4, 'Juan Gómez', 1)");
        exec("insert into camiones (id, matricula, chofer, empresa, activo) values (9, 'SBA 1234', 4, 3, 1)");
        exec("insert into contenedores (id, dua, numero, pre1, tamano, idMovimiento) values "
             "(1, 312, 'MSCU1234567', 'PR-1', 40, 45)");
        exec("insert into contenedores (id, dua, numero, pre1, tamano, idMovimiento) values "
             "(2, 312, 'TGHU7654321', 'PR-2', 20, 45)");
        exec("insert into contenedores (id, dua, numero, pre1, tamano, idMovimiento) values "
             "(3, 312, 'OTRO0000001', 'PR-3', 20, 46)");
        addMovement(45, 312, 1, "ING", "20261213", 9);
    }

    QTemporaryDir folder;
};
