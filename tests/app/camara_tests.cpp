// The entry tab's gate camera on the real window: a camera that drops its stills into a
// folder, "Leer camara" (and F5) proposing the plate and ticking the exit's containers,
// the operator confirming with "Ingresar"; and a workstation without a camera.
#include "window_fixture.h"
#include "vista_lista.h"

#include "closed_port.h"
#include "escena_sintetica.h"
#include "settings.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace {

// A still as the gate camera takes it: the painted lines, dark on a light wall; a line of
// a plate's form gets a plate's frame round it (the reader takes plates from plates only).
QImage foto(const QStringList& lineas) {
    zt::Escena e;
    e.fondo = zt::Fondo::Liso;
    e.lineas = lineas;
    e.color = QColor(215, 215, 210);
    e.tinta = QColor(20, 30, 90);
    e.tamano = QSize(1280, 720);
    zt::Pintada pintada = zt::pinto(e);
    QPainter marco(&pintada.imagen);
    marco.setPen(QPen(QColor(30, 30, 30), 14));
    for (size_t i = 0; i < pintada.lineas.size() && int(i) < lineas.size(); ++i)
        if (QRegularExpression("^[A-Z]{3}[ -]?[0-9][0-9A-Z][0-9]{2}$").match(lineas[int(i)]).hasMatch())
            marco.drawRect(pintada.lineas[i].adjusted(-30, -28, 30, 28));
    marco.end();
    return pintada.imagen;
}

QWidget* dialogo() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == "DialogoProgreso" && w->isVisible()) return w;
    return nullptr;
}

class Camara : public WindowTest {
protected:
    QString carpeta() const { return env->path("camara"); }
    // The camera drops a still into its folder; the newest is the one read.
    void fotoEnCarpeta(const QString& nombre, const QStringList& lineas, int segundosAtras) {
        QDir().mkpath(carpeta());
        const QString ruta = carpeta() + "/" + nombre;
        ASSERT_TRUE(foto(lineas).save(ruta));
        QFile archivo(ruta);
        ASSERT_TRUE(archivo.open(QIODevice::ReadWrite));
        ASSERT_TRUE(archivo.setFileTime(QDateTime::currentDateTime().addSecs(-segundosAtras),
                                        QFileDevice::FileModificationTime));
    }
    void addTransport() {
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (1, 'Camion', 1, 1)");
        exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (2, 'Semirremolque', 2, 1)");
        exec("insert into transportistas (id, nombre, activo) values (3, 'Transportes del Sur', 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (9, 'SBA1234', 0, 1, 3, 1)");
        exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (10, 'SBB4321', 0, 2, 3, 1)");
    }
    // DUA 000123 found and its planned exit 1 (SBA1234, container MSCU1234566) picked.
    void pickExit() {
        addTransport();
        serveDua("000123", QDate::currentDate().year(), DuaXml{});
        openWindow();
        auto* txtNumero = control<QLineEdit>("txtNumero");
        QTest::keyClicks(txtNumero, "123");
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
        control<QCheckBox>("chkSalidos")->setChecked(false);
        control<QCheckBox>("chkSalidos")->clicked();
        auto* lista = control<QTreeView>("lista");
        const int fila = zt::fila_de(lista, "1");
        ASSERT_GE(fila, 0);
        zt::clic(lista, fila);
    }
    // The tick of a container's row (-1 when no row has that number).
    int contenedor(const QString& numero) { return zt::fila_de(control<QTreeView>("listaCont"), numero); }
    Qt::CheckState marca(int fila) { return zt::marca(control<QTreeView>("listaCont"), fila); }
    void desmarco(int fila) { zt::marco(control<QTreeView>("listaCont"), fila, Qt::Unchecked); }
    QStringList lineasLeidas() { return control<QLabel>("lblLecturaCamara")->text().split('\n', Qt::SkipEmptyParts); }
};

TEST_P(Camara, TheReadingProposesAndOnlyIngresarStoresWhatTheOperatorConfirmed) {
    salvo_registro("CAMARA", env->path("camara"));
    fotoEnCarpeta("anterior.png", {"TGHU 555123 5"}, 120);
    fotoEnCarpeta("ultima.png", {"MSCU 123456 6", "TGHU 555123 5", "", "SBC 4321"}, 5);
    pickExit();
    ASSERT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
    // The operator had unticked the exit's container; the camera saw it on the truck.
    const int mscu = contenedor("MSCU1234566");
    ASSERT_GE(mscu, 0);
    desmarco(mscu);

    window->activateWindow();
    QTest::keyClick(control<QTreeView>("listaCont"), Qt::Key_F5);

    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(marca(mscu), Qt::Checked);
    // The plate the carrier's list does not hold is offered bare, as the exit's unknown plates are.
    auto* camiones = control<QComboBox>("cboCamiones");
    EXPECT_EQ(camiones->currentText(), "SBC4321");
    EXPECT_EQ(camiones->currentData().toInt(), 0);
    EXPECT_EQ(lineasLeidas(), QStringList({"Matricula SBC4321, no registrada para la empresa: revise y confirme con Ingresar",
                                           "Contenedor MSCU1234566 leido y marcado",
                                           "TGHU5551235 no esta en la salida 1 del DUA"}));
    EXPECT_TRUE(control<QLabel>("lblLecturaCamara")->isVisible());
    EXPECT_TRUE(control<QPushButton>("OKBtn")->hasFocus());
    EXPECT_FALSE(control<QLabel>("imgCamara")->pixmap().isNull());
    EXPECT_EQ(control<QLabel>("imgCamara")->toolTip(), carpeta() + "/ultima.png");
    // Nothing is stored until the operator confirms.
    EXPECT_EQ(text("select count(*) from movimientos"), "0");
    EXPECT_EQ(text("select count(*) from camiones where matricula = 'SBC4321'"), "0");
    // The picture of docs/vision.md, at the window's designed size: ZARPEL_CAPTURA=docs/ventana_camara.png
    if (qEnvironmentVariableIsSet("ZARPEL_CAPTURA")) {
        window->resize(1082, 580);
        window->grab().save(qEnvironmentVariable("ZARPEL_CAPTURA"));
    }

    // The new truck goes with the carrier shown, as any plate registered at the gate.
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select m.estado, c.matricula, c.empresa from movimientos m join camiones c on c.id = m.matriculaCamion"),
              QStringList{"ING|SBC4321|3"});
    EXPECT_EQ(rows("select numero from contenedores where idMovimiento = 1"), QStringList{"MSCU1234566"});

    // The next exit picked is another truck: what the camera said of this one goes.
    auto* lista = control<QTreeView>("lista");
    const int fila = zt::fila_de(lista, "2");
    ASSERT_GE(fila, 0);
    zt::clic(lista, fila);
    EXPECT_FALSE(control<QLabel>("lblLecturaCamara")->isVisible());
    EXPECT_TRUE(control<QLabel>("imgCamara")->pixmap().isNull());
}

TEST_P(Camara, APictureThatCannotBeTakenIsSaidAndChangesNothing) {
    salvo_registro("CAMARA", env->path("camara") + "/");
    QDir().mkpath(carpeta());
    pickExit();
    const int mscu = contenedor("MSCU1234566");
    ASSERT_GE(mscu, 0);
    desmarco(mscu);
    auto* boton = control<QPushButton>("btnLeerCamara");
    QTest::mouseClick(boton, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().contains(carpeta())) << qPrintable(errors.first());
    EXPECT_EQ(marca(mscu), Qt::Unchecked);
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
    EXPECT_TRUE(control<QLabel>("imgCamara")->pixmap().isNull());
    EXPECT_TRUE(boton->isEnabled());
}

// An IP camera that takes the connection and never sends the still: the operator sees
// the wait, gives it up, and the tab is as it was.
TEST_P(Camara, ASilentCameraIsGivenUpByTheOperatorAndChangesNothing) {
    const zt::SilentListener silenciosa;
    const QString direccion = silenciosa.url("/snapshot.jpg");
    salvo_registro("CAMARA", direccion);
    pickExit();
    QString paso;
    QTimer::singleShot(1200, [&] {
        QWidget* d = dialogo();
        auto* l = d ? d->findChild<QLabel*>("lblPaso") : nullptr;
        paso = l ? l->text() : QString();
        auto* cancelar = d ? d->findChild<QPushButton*>("btnCancelar") : nullptr;
        ASSERT_NE(cancelar, nullptr);
        QTest::mouseClick(cancelar, Qt::LeftButton);
    });
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(paso.startsWith("Pidiendo la imagen a la camara")) << qPrintable(paso);
    EXPECT_EQ(errors, QStringList{"Se dejo de esperar la imagen de la camara " + direccion});
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
    EXPECT_TRUE(control<QLabel>("imgCamara")->pixmap().isNull());
    EXPECT_TRUE(control<QPushButton>("btnLeerCamara")->isEnabled());
    EXPECT_EQ(dialogo(), nullptr);
}

TEST_P(Camara, AWorkstationWithoutACameraShowsNothingOfIt) {
    pickExit();
    EXPECT_EQ(window->findChild<QPushButton*>("btnLeerCamara"), nullptr);
    EXPECT_EQ(window->findChild<QLabel*>("imgCamara"), nullptr);
    window->activateWindow();
    QTest::keyClick(control<QTreeView>("listaCont"), Qt::Key_F5);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
}

ZT_BOTH_ENGINES(Camara);

}  // namespace
