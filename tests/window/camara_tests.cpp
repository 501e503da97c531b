// The entry tab's gate camera on the real window: a camera that drops its stills into a
// folder, "Leer camara" (and F5) proposing the plate and ticking the exit's containers,
// the operator confirming with "Ingresar"; and a workstation without a camera.
#include "window_fixture.h"
#include "vista_lista.h"

#include "closed_port.h"
#include "escena_sintetica.h"
#include "foto_movimiento.h"
#include "settings.h"
#include "tab_movimientos.h"

#include <QAction>
#include <QCryptographicHash>
#include <QTabWidget>
#include <QToolButton>
#include <sys/stat.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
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
    // The DUA's exit with that ordinal picked, as the operator clicks it.
    void pickRow(const QString& ordinal) {
        auto* lista = control<QTreeView>("lista");
        const int fila = zt::fila_de(lista, ordinal);
        ASSERT_GE(fila, 0);
        zt::clic(lista, fila);
    }
    // The ordinals of the planned exits selected.
    QStringList salidasElegidas() {
        auto* lista = control<QTreeView>("lista");
        QStringList ordinales;
        for (const QModelIndex& i : lista->selectionModel()->selectedRows()) ordinales << zt::texto(lista, i.row());
        return ordinales;
    }
    void search(const QString& numero) {
        auto* txtNumero = control<QLineEdit>("txtNumero");
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
    }
    // The warnings that do not hold the work (a still that could not be kept) are recorded too.
    void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido) override {
        if (clase == zarpel::modal::Clase::Aviso) avisos << texto;
        WindowTest::asked(clase, texto, respondido);
    }
    QStringList avisos;
    QString camiones() { return rows("select id, matricula, chofer, tipo, empresa, activo from camiones order by id").join(";"); }
    static int anio() { return QDate::currentDate().year(); }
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
                                           "Contenedor MSCU1234566 esperado, leido y marcado",
                                           "TGHU5551235 no esta en la salida 1 del DUA",
                                           "La salida 1 planea SBA1234; la camara lee SBC4321"}));
    EXPECT_TRUE(control<QLabel>("lblLecturaCamara")->isVisible());
    // The window's focus, which it has again once active: after a slow reading the wait's
    // dialog was the active window, and the offscreen platform does not hand activation back.
    EXPECT_EQ(window->focusWidget(), control<QPushButton>("OKBtn"));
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

    // Another truck than the planned one goes in only once the operator says so; a new
    // plate goes with the carrier shown, as any plate registered at the gate.
    zarpel::modal::proxima_respuesta(true);
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{"La salida 1 planea SBA1234; la camara lee SBC4321. ¿Ingresar el camion SBC4321?"});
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

// The same camera left to the end of its wait: the operator is told it did not answer
// and for how long it was waited for, with no HTTP status, as none came.
TEST_P(Camara, ASilentCameraIsSaidWithTheSecondsWaited) {
    const zt::SilentListener silenciosa;
    const QString direccion = silenciosa.url("/snapshot.jpg");
    salvo_registro("CAMARA", direccion);
    pickExit();
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1) << qPrintable(errors.join("\n"));
    EXPECT_EQ(errors.first(), "La camara " + direccion +
                                  " no respondio en 10 s: revise la direccion y que la camara este encendida");
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
    EXPECT_TRUE(control<QPushButton>("btnLeerCamara")->isEnabled());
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

// DUA 000123's exit 1 plans SAR9034 of Logistica Oriental; the camera reads SCD5678, a
// truck of Transportes del Sur. The reading says both plates, the operator is asked
// before that truck goes in, and the truck stays Transportes del Sur's.
TEST_P(Camara, APlateTheExitDoesNotPlanIsSaidAskedAboutAndNeverMovesTheTruck) {
    salvo_registro("CAMARA", carpeta());
    fotoEnCarpeta("camion.png", {"SCD 5678"}, 5);
    addTransport();
    exec("insert into transportistas (id, nombre, activo) values (4, 'Logistica Oriental', 1)");
    exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (11, 'SAR9034', 0, 1, 4, 1)");
    exec("insert into camiones (id, matricula, chofer, tipo, empresa, activo) values (12, 'SCD5678', 0, 1, 3, 1)");
    DuaXml dua;
    dua.movimientos = {{"SAR9034", "", "", "S", "SAL", "1", "2024-11-05", "09:15"},
                       {"SCD5678", "SCZ0001", "", "S", "SAL", "2", "20241105", "14:30:00"}};
    serveDua("000123", anio(), dua);
    openWindow();
    search("123");
    pickRow("1");
    ASSERT_EQ(control<QComboBox>("cboEmpresas")->currentText(), "Logistica Oriental");
    ASSERT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SAR9034");
    const QString antes = camiones();

    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SCD5678");
    EXPECT_EQ(lineasLeidas(),
              QStringList({"Matricula SCD5678, no registrada para la empresa (es un camion de Transportes del Sur, y lo "
                           "sigue siendo): revise y confirme con Ingresar",
                           "La salida 1 planea SAR9034; la camara lee SCD5678"}));

    // "No", the default: nothing is registered, the truck's choice is the operator's to mend.
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_EQ(questions, QStringList{"La salida 1 planea SAR9034; la camara lee SCD5678. ¿Ingresar el camion SCD5678?"});
    EXPECT_EQ(text("select count(*) from movimientos"), "0");
    EXPECT_EQ(camiones(), antes);

    zarpel::modal::proxima_respuesta(true);
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado, matriculaCamion from movimientos"), QStringList{"ING|12"});
    EXPECT_EQ(camiones(), antes);

    // The still went with the movement: its file, owner-only, and its hash in the row.
    const QString archivo = carpeta_fotos() + "/000001.jpg";
    QFile foto(archivo);
    ASSERT_TRUE(foto.open(QIODevice::ReadOnly)) << qPrintable(archivo);
    const QByteArray bytes = foto.readAll();
    foto.close();
    EXPECT_FALSE(QImage::fromData(bytes).isNull());
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(archivo).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(text("select FotoSha256 from movimientos where id = 1"),
              QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    EXPECT_TRUE(avisos.isEmpty()) << qPrintable(avisos.join("\n"));

    // "Movimientos" shows it from the row's menu, and says so when the file is not the one kept.
    control<QTabWidget>("paginas")->setCurrentWidget(control<QWidget>("TabMovimientos"));
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    auto* lista = control<QTreeView>("listaMovimientos");
    const int fila = zt::fila_de(lista, "000001");
    ASSERT_GE(fila, 0);
    zt::selecciono(lista, fila);
    bool mostrada = false;
    zarpel::modal::proximo_dialogo([&](QDialog& d) {
        auto* img = d.findChild<QLabel*>("imgFoto");
        mostrada = d.objectName() == "DlgFotoMovimiento" && img && !img->pixmap().isNull();
    });
    control<QAction>("VerFoto1")->trigger();
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    // Its history tells the still as a still kept, and shows it from there.
    const QString hash = text("select FotoSha256 from movimientos where id = 1");
    QString lineas;
    mostrada = false;
    zarpel::modal::proximo_dialogo([&](QDialog& d) {
        if (auto* texto = d.findChild<QPlainTextEdit*>("txtHistorial")) lineas = texto->toPlainText();
        if (auto* verFoto = d.findChild<QPushButton*>("btnVerFoto")) verFoto->click();
    });
    zarpel::modal::proximo_dialogo([&](QDialog& d) {
        auto* img = d.findChild<QLabel*>("imgFoto");
        mostrada = d.objectName() == "DlgFotoMovimiento" && img && !img->pixmap().isNull();
    });
    control<QAction>("Historial1")->trigger();
    EXPECT_TRUE(lineas.contains("foto de la camara: guardada (sha256 " + hash.left(12) + "...)")) << qPrintable(lineas);
    EXPECT_FALSE(lineas.contains(hash)) << qPrintable(lineas);
    EXPECT_TRUE(mostrada);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    ASSERT_TRUE(foto.open(QIODevice::WriteOnly | QIODevice::Truncate));
    foto.write(bytes.left(bytes.size() / 2));
    foto.close();
    control<QAction>("VerFoto1")->trigger();
    EXPECT_EQ(errors, QStringList{"La foto " + archivo +
                                  " no es la que se guardo con el movimiento 000001: fue cambiada o reemplazada"});
}

// A number the reading could not make whole (its check digit painted over) is matched
// against the exit's plan from what was read of it: the exit's one container it can be is
// ticked and said to be read in part; nothing else of the plan is taken for it.
TEST_P(Camara, ANumberReadInPartIsTheExitsWhenNoOtherPlannedValueComesNear) {
    salvo_registro("CAMARA", carpeta());
    fotoEnCarpeta("puerta.png", {"MSCU 123456"}, 5);
    pickExit();
    const int mscu = contenedor("MSCU1234566");
    ASSERT_GE(mscu, 0);
    desmarco(mscu);
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(marca(mscu), Qt::Checked);
    EXPECT_EQ(lineasLeidas(), QStringList{"Contenedor MSCU1234566 esperado, leido en parte y marcado: revise el "
                                          "numero en la puerta"});
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA1234");
    EXPECT_EQ(text("select count(*) from movimientos"), "0");
}

// A still that cannot be kept is said; the movement is registered all the same.
TEST_P(Camara, AStillThatCannotBeKeptIsSaidAndTheEntryStands) {
    salvo_registro("CAMARA", carpeta());
    fotoEnCarpeta("camion.png", {"SBA 1234"}, 5);
    // Where the stills go stands a file, not a folder.
    const QString ocupada = env->path("no_es_carpeta");
    QFile tapon(ocupada);
    ASSERT_TRUE(tapon.open(QIODevice::WriteOnly));
    tapon.close();
    ASSERT_TRUE(salvo_ini(QString(), "DIRECTORIO", "FOTOS", ocupada));
    pickExit();
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_EQ(lineasLeidas().value(0), "Camion SBA1234 esperado: revise y confirme con Ingresar");
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(questions.isEmpty()) << qPrintable(questions.join("\n"));
    EXPECT_EQ(rows("select m.estado, c.matricula, coalesce(m.FotoSha256, 'ninguna') from movimientos m join camiones c on c.id = m.matriculaCamion"),
              QStringList{"ING|SBA1234|ninguna"});
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos.first().startsWith("No se pudo guardar la foto del movimiento 000001")) << qPrintable(avisos.first());
}

// With no exit picked, the exit of today's DUAs the reading fits is picked; a plate two
// of them plan picks none and names both.
TEST_P(Camara, WithNoExitPickedTheExitTheReadingFitsIsPicked) {
    salvo_registro("CAMARA", carpeta() + "/");
    addTransport();
    DuaXml otro;
    otro.contenedores = {{"CSQU3054383", "ML1", "40", "1"}};
    otro.movimientos = {{"SCD5678", "", "", "S", "SAL", "1", "2024-11-05", "09:15"}};
    serveDua("000124", anio(), otro);
    serveDua("000123", anio(), DuaXml{});
    openWindow();
    control<QCheckBox>("chkSalidos")->setChecked(false);
    search("124");
    search("123");
    const QString dua123 = QString("000123/%1").arg(anio());
    const QString dua124 = QString("000124/%1").arg(anio());

    fotoEnCarpeta("camion.png", {"SCD 5678"}, 20);
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(lineasLeidas(), QStringList{"Camion SCD5678 puede ser de la salida 1 del DUA " + dua124 +
                                          " o de la salida 2 del DUA " + dua123 + ": elija la salida"});
    EXPECT_EQ(salidasElegidas(), QStringList{});

    // The container of the DUA not shown: that DUA is searched again and its exit picked.
    fotoEnCarpeta("puerta.png", {"CSQU 305438 3"}, 10);
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(control<QLineEdit>("txtNumero")->text(), "000124");
    EXPECT_EQ(lineasLeidas(), QStringList({"Contenedor CSQU3054383: salida 1 del DUA " + dua124,
                                           "Contenedor CSQU3054383 esperado, leido y marcado"}));
    EXPECT_EQ(salidasElegidas(), QStringList{"1"});
    EXPECT_FALSE(control<QLabel>("imgCamara")->pixmap().isNull());

    // A truck already registered at its exit is no longer waited for.
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    search("123");
    fotoEnCarpeta("otra.png", {"SCD 5678"}, 0);
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_EQ(lineasLeidas(), QStringList({"Camion SCD5678: salida 2 del DUA " + dua123,
                                           "Camion SCD5678 esperado: revise y confirme con Ingresar"}));
    EXPECT_EQ(salidasElegidas(), QStringList{"2"});
}

// The gate keeps the plate of truck 9 with its blank ("SBA 1234"), as the DUA plans it:
// the camera's reading of it is that truck, proposed as the gate keeps plates, and the
// entry is that truck's, with no second record made of the reading.
TEST_P(Camara, ThePlannedPlateReadIsProposedAsTheGateKeepsItAndRegistersThatTruck) {
    salvo_registro("CAMARA", carpeta());
    fotoEnCarpeta("camion.png", {"SBA 1234"}, 5);
    addTransport();
    exec("update camiones set matricula = 'SBA 1234' where id = 9");
    DuaXml dua;
    dua.movimientos[0].tractor = "sba 1234";
    serveDua("000123", anio(), dua);
    openWindow();
    search("123");
    pickRow("1");
    ASSERT_EQ(control<QComboBox>("cboCamiones")->currentText(), "SBA 1234");
    QTest::mouseClick(control<QPushButton>("btnLeerCamara"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(lineasLeidas().value(0), "Camion SBA 1234 esperado: revise y confirme con Ingresar");
    EXPECT_EQ(control<QComboBox>("cboCamiones")->currentData().toInt(), 9);
    answerPrint();
    QTest::mouseClick(control<QPushButton>("OKBtn"), Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(rows("select estado, matriculaCamion from movimientos"), QStringList{"ING|9"});
    EXPECT_EQ(text("select count(*) from camiones"), "2");
}

ZT_BOTH_ENGINES(Camara);

}  // namespace
