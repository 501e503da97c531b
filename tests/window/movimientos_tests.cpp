// The tab "Movimientos" on the real window: the search with its state filter and
// date bounds, and the popup's voucher print and stock command.
#include "operaciones_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QFile>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QToolButton>

#include "aviso_lista.h"
#include "lista_movimientos.h"
#include "tab_movimientos.h"
#include "vista_lista.h"
#include "pt_configuracion.h"

namespace {

class ListaMovimientos : public OperacionesTest {
protected:
    void open() {
        openActive();
        goTo("TabMovimientos");
    }
    void search(int estado = 0) {
        auto* estados = control<QComboBox>("estados");
        estados->setCurrentIndex(estado);
        QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    }
    QTreeView* lista() { return control<QTreeView>("listaMovimientos"); }
    QStringList listed() { return zt::captions(lista()); }
    void select(const QString& caption) {
        const int fila = zt::fila_de(lista(), caption);
        ASSERT_GE(fila, 0) << qPrintable(caption);
        zt::selecciono(lista(), fila);
    }
    QString cell(const QString& caption, int columna) { return zt::texto(lista(), zt::fila_de(lista(), caption), columna); }
    void popup(const QString& action) {
        auto* a = control<QAction>(action);
        ASSERT_TRUE(a && a->isEnabled());
        a->trigger();
    }
    QStringList voucherFiles() { return QDir(voucherDir()).entryList({"voucher[0-9]*.rtf"}); }

    // One movement in each state, entered today, and ones entered outside the bounds.
    void addMovements() {
        addDua(9);
        const char* estados[] = {"PEN", "ING", "VER", "ADM", "SAL", "FIN"};
        for (int i = 0; i < 6; ++i) addMovement(41 + i, i + 1, estados[i]);
        addMovement(47, 7, "ING", today(-6));  // before "Desde"
        addMovement(48, 8, "ING", today(1));   // after "Hasta"
        addMovement(49, 9, "ING", today(-5));  // on "Desde"
        // Customs accepted the trips of all but the pending one.
        exec("update movimientos set ordinalentrada = 4500 + id where estado <> 'PEN'");
    }
};

TEST_P(ListaMovimientos, TheStateFilterAndTheDatesAsTheyOpenListTodaysMovements) {
    addMovements();
    addContainer(1, "MSCU1234567", 42);
    addContainer(2, "TGHU7654321", 42);
    open();
    EXPECT_EQ(control<QComboBox>("estados")->currentText(), "-- Todos los estados --");
    EXPECT_EQ(control<QLineEdit>("txtDesde")->text(), QDate::currentDate().addDays(-5).toString("dd/MM/yyyy"));
    EXPECT_EQ(control<QLineEdit>("txtHasta")->text(), QDate::currentDate().toString("dd/MM/yyyy"));
    struct Case { int estado; QStringList movimientos; };
    const Case cases[] = {{0, {"000041", "000042", "000043", "000044", "000045", "000046", "000049"}},
                          {1, {"000042", "000049"}}, {2, {"000043"}}, {3, {"000044"}}, {4, {"000045"}}, {5, {"000046"}},
                          {6, {"000041"}}};  // "Pendientes de transmitir"
    for (const Case& c : cases) {
        search(c.estado);
        QStringList got = listed();
        got.sort();
        EXPECT_EQ(got, c.movimientos) << "filter " << c.estado;
        // What the search found is the window's last outcome.
        const QString linea = c.movimientos.size() == 1 ? QString("1 movimiento listado")
                                                         : QString("%1 movimientos listados").arg(c.movimientos.size());
        EXPECT_EQ(control<QLabel>("lblEstado")->text(), linea);
    }
    search(1);
    const int fila = zt::fila_de(lista(), "000042");
    ASSERT_GE(fila, 0);
    EXPECT_EQ(zt::textos(lista(), fila, 1), QStringList({"DUA", "000777", "2026", "312", "2", "ING", "SBA 1234", "MSCU1234567,TGHU7654321", "", "", ""}));
    EXPECT_FALSE(control<QProgressBar>("barra")->isVisible());
    setField("txtDesde", QDate::currentDate().addDays(2).toString("dd/MM/yyyy"));
    setField("txtHasta", QDate::currentDate().addDays(3).toString("dd/MM/yyyy"));
    search();
    EXPECT_EQ(control<QLabel>("lblEstado")->text(), "Ningun movimiento listado");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(ListaMovimientos, AStatePickedWithTheKeyboardIsListedAtOnce) {
    addMovements();
    open();
    auto* estados = control<QComboBox>("estados");
    estados->setFocus();
    QTest::keyClick(estados, Qt::Key_Down);  // "Ingresados"
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    QStringList got = listed();
    got.sort();
    EXPECT_EQ(got, QStringList({"000042", "000049"}));
    QTest::keyClick(estados, Qt::Key_Down);  // "Verificando"
    ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
    EXPECT_EQ(listed(), QStringList{"000043"});
}

// Enter searches again from each of the filter's fields, the state list included: a
// movement stored since the last search is listed.
TEST_P(ListaMovimientos, EnterInAnyFilterFieldSearchesAgain) {
    addMovements();
    open();
    search();
    int ordinal = 10;
    for (const char* campo : {"estados", "txtDesde", "txtHasta"}) {
        addMovement(50 + ordinal, ordinal, "ING");
        auto* w = control<QWidget>(campo);
        w->setFocus();
        QTest::keyClick(w, Qt::Key_Return);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !window->findChild<TabMovimientos*>()->buscando(); }));
        EXPECT_TRUE(listed().contains(QString("0000%1").arg(50 + ordinal))) << campo;
        ++ordinal;
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// The rows are read on a connection of the list's own: a statement the database
// refuses there is said as any handler's failure, and the next search reads again.
TEST_P(ListaMovimientos, ASearchTheDatabaseRefusesIsReportedAndTheNextOneReadsAgain) {
    addMovements();
    open();
    search();
    ASSERT_EQ(listed().size(), 7u);  // "-- Todos los estados --", the finished one too
    exec("alter table documentosIngreso rename to tipos_apartados");
    search();
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_TRUE(reports.front().contains("|Busqueda de movimientos|")) << qPrintable(reports.front());
    EXPECT_TRUE(listed().isEmpty());
    EXPECT_FALSE(control<QProgressBar>("barra")->isVisible());
    exec("alter table tipos_apartados rename to documentosIngreso");
    search();
    EXPECT_EQ(listed().size(), 7u);
    EXPECT_EQ(reports.size(), 1u);
}

// A search pressed while the rows of the one before still come replaces it: none of
// the earlier rows reach the list, however late they come.
TEST_P(ListaMovimientos, ASecondSearchReplacesOneStillUnderWay) {
    addMovements();
    open();
    auto* estados = control<QComboBox>("estados");
    estados->setCurrentIndex(0);
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    estados->setCurrentIndex(2);
    search(2);
    QTest::qWait(50);  // anything of the first search still on its way arrives
    EXPECT_EQ(listed(), QStringList{"000043"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(ListaMovimientos, ADateThatCannotBeReadLeavesTheListAsItWas) {
    addMovements();
    open();
    search();
    const QStringList before = listed();
    struct Case { const char* field; const char* mensaje; };
    for (const Case& c : {Case{"txtDesde", "Fecha desde incorrecta"}, Case{"txtHasta", "Fecha hasta incorrecta"}}) {
        errors.clear();
        auto* campo = control<QLineEdit>(c.field);
        const QString kept = campo->text();
        campo->clear();  // only the mask's separators
        search();
        EXPECT_EQ(errors, QStringList{c.mensaje});
        EXPECT_EQ(listed(), before);
        EXPECT_TRUE(campo->hasFocus());
        campo->setText(kept);
    }
}

TEST_P(ListaMovimientos, PrintsTheVoucherByPreviewOrPrintDialogAndRemovesTheFile) {
    addMovements();
    open();
    search();
    select("000042");
    // `answered`: the operator confirms the print dialog, or the preview paints its pages.
    struct Case { bool preview; bool answered; int previews; int dialogs; bool printed; };
    const Case cases[] = {{false, false, 0, 1, false}, {false, true, 0, 2, true}, {true, true, 1, 2, true},
                          {true, false, 2, 2, false}};
    for (const Case& c : cases) {
        QFile::remove(printedPdf);
        Configuracion configuracion = window->puesto()->configuracion();
        configuracion.vista_previa = c.preview;
        window->puesto()->uso_configuracion(configuracion);
        if (c.answered) c.preview ? answerPreview() : answerPrint();
        popup("ImprimirVoucher1");
        EXPECT_EQ(previews, c.previews);
        EXPECT_EQ(printDialogs, c.dialogs);
        EXPECT_EQ(QFile::exists(printedPdf), c.printed);
        EXPECT_EQ(voucherFiles(), QStringList()) << "the generated voucher is removed";
    }
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

// The row's menu shows what the audit trail kept of the movement; a reprint is in it.
TEST_P(ListaMovimientos, TheHistoryShowsWhatTheTrailKeptReprintsIncluded) {
    addMovements();
    open();
    search();
    select("000042");
    popup("Historial1");  // the fixture's rows were written around the program
    ASSERT_FALSE(informations.isEmpty());
    EXPECT_EQ(informations.last(), "El movimiento 000042 no tiene historial en la auditoria");
    answerPrint();
    popup("ImprimirVoucher1");
    QString titulo, lineas;
    bool ofreceFoto = true;
    zarpel::modal::proximo_dialogo([&](QDialog& d) {
        titulo = d.windowTitle();
        if (auto* texto = d.findChild<QPlainTextEdit*>("txtHistorial")) lineas = texto->toPlainText();
        ofreceFoto = d.findChild<QPushButton*>("btnVerFoto") != nullptr;
    });
    popup("Historial1");
    EXPECT_EQ(titulo, "Historial del movimiento 000042");
    EXPECT_TRUE(lineas.contains("  reimpresion  movimientos 42: ")) << qPrintable(lineas);
    EXPECT_FALSE(ofreceFoto) << "the movement has no camera still";
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(ListaMovimientos, TheStockCommandAsksFirstAndNamesTheStockMovementTheDocumentHas) {
    addMovements();
    open();
    search();
    select("000045");
    popup("GenerarMovimientodeStock1");  // answered "No"
    // None of the document's nine trucks has an end of verification in this fixture.
    const QString enVerificacion = "9 camiones del documento 000777/2026 no terminaron la verificacion.\n";
    EXPECT_EQ(questions, QStringList{enVerificacion + "¿Generar el movimiento de stock del documento 000777/2026?"});
    EXPECT_EQ(depoCount("carga001"), 0);

    zarpel::modal::proxima_respuesta(true);
    popup("GenerarMovimientodeStock1");
    ASSERT_EQ(depoCount("carga001"), 1);
    const QString numero = table(depo.get(), "select Movimiento from carga001").value(0).value(0);
    const QString shown = QString::number(numero.toDouble(), 'f', 0);
    EXPECT_EQ(informations, QStringList{"Se genero el movimiento de stock " + shown + " del documento 000777/2026"});
    EXPECT_EQ(text("select MovimientoDepo from documentos where id=312").toDouble(), numero.toDouble());
    EXPECT_EQ(text("select count(*) from movimientosDua where idDocumento=312"), "10");

    questions.clear();
    popup("GenerarMovimientodeStock1");  // "No" again: nothing posts
    EXPECT_EQ(questions, QStringList{enVerificacion + "El documento 000777/2026 ya tiene el movimiento de stock " +
                                     shown + ".\n¿Generar otro movimiento de stock?"});
    EXPECT_EQ(depoCount("carga001"), 1);
    EXPECT_TRUE(reports.empty());
}

TEST_P(ListaMovimientos, ARefusedTripIsSentAgainAndOnAcceptanceEntersWithItsVoucher) {
    addMovements();  // 000041 in "PEN": its trip was not accepted
    addContainer(1, "MSCU1234567", 41);
    open();
    search();
    select("000042");
    EXPECT_FALSE(control<QAction>("RetransmitirDNA1")->isEnabled());
    select("000041");
    answerPrint();
    popup("RetransmitirDNA1");
    // The sandbox notes the trip once its answer is on the way.
    EXPECT_TRUE(QTest::qWaitFor([&] { return receivedTrips().size() == 1; }));
    EXPECT_EQ(estadoDe(41), "ING");
    EXPECT_NE(text("select coalesce(ordinalentrada, 0) from movimientos where id=41"), "0");
    EXPECT_EQ(printDialogs, 1);  // one voucher, as after an entry
    EXPECT_TRUE(QFile::exists(printedPdf));
    EXPECT_EQ(voucherFiles(), QStringList());
    auto* dialogo = control<QDialog>("DlgRespuestasDna");
    ASSERT_NE(dialogo, nullptr);
    EXPECT_TRUE(dialogo->isVisible());
    auto* respuestas = dialogo->findChild<QTreeView*>("respuestas");
    ASSERT_GE(zt::filas(respuestas), 1);
    EXPECT_FALSE(zt::celda(respuestas, 0).data(Qt::DecorationRole).value<QIcon>().isNull());
    EXPECT_EQ(cell("000041", 6), "ING");
    EXPECT_FALSE(control<QAction>("RetransmitirDNA1")->isEnabled());
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(reports.empty());
}

// A trip that went out and got no answer may be registered at customs already: it goes
// again only when the operator says so, and once.
// The resend of a trip that left without answer asks first; the question also offers
// to record the customs number read on the authority's site, which settles it without
// a second upload. The row's menu offers the same.
TEST_P(ListaMovimientos, AResendOfATripThatWentOutWithoutAnswerAsksFirst) {
    addMovements();
    open();  // the start-up adds the column of when a trip went out
    exec("update movimientos set FechaEnvioDna = '" + QDate::currentDate().toString("yyyy-MM-dd") +
         " 10:15:00' where id = 41");
    search();
    select("000041");
    QStringList preguntas;
    // The question's dialog: what it says, then the operator's button.
    const auto respondo = [&](const char* boton) {
        zarpel::modal::proximo_dialogo([&preguntas, boton](QDialog& d) {
            preguntas << d.findChild<QLabel*>("lblPregunta")->text();
            d.findChild<QPushButton*>(boton)->click();
        });
    };
    respondo("btnCancelar");
    popup("RetransmitirDNA1");
    ASSERT_EQ(preguntas.size(), 1);
    EXPECT_EQ(preguntas.first(), "El viaje ya se envio a DNA el " + QDate::currentDate().toString("dd/MM/yyyy") +
                                     " a las 10:15 sin respuesta: puede quedar registrado dos veces. Si DNA ya lo "
                                     "tiene, registre su numero (Registrar numero DNA...). ¿Reenviar?");
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(estadoDe(41), "PEN");

    respondo("btnReenviar");
    answerPrint();
    popup("RetransmitirDNA1");
    EXPECT_EQ(preguntas.size(), 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return receivedTrips().size() == 1; }));
    EXPECT_EQ(estadoDe(41), "ING");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(ListaMovimientos, ACustomsNumberReadOnTheAuthoritysSiteSettlesATripWithoutAnswer) {
    addMovements();
    open();
    exec("update movimientos set FechaEnvioDna = '" + QDate::currentDate().toString("yyyy-MM-dd") +
         " 10:15:00' where id = 41");
    search();
    select("000041");
    const auto numero = [](const char* texto) {
        zarpel::modal::proximo_dialogo([texto](QDialog& d) {
            d.findChild<QLineEdit*>("txtNumeroDna")->setText(texto);
            d.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
        });
    };
    // From the resend question.
    zarpel::modal::proximo_dialogo([](QDialog& d) { d.findChild<QPushButton*>("btnRegistrarNumero")->click(); });
    numero("7764");
    popup("RetransmitirDNA1");
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos where id = 41"), QStringList{"ING|7764"});
    EXPECT_EQ(text("select estado from envios_dna where idMovimiento = 41"), "MAN");
    ASSERT_EQ(informations.size(), 1);
    EXPECT_TRUE(informations.first().startsWith("Numero DNA 7764 registrado para el movimiento 000041 por "))
        << qPrintable(informations.first());
    EXPECT_EQ(cell("000041", 6), "ING");
    EXPECT_FALSE(control<QAction>("RegistrarNumeroDNA1")->isEnabled());

    // From the row's menu, for another trip; a number already given stays.
    exec("update movimientos set estado = 'PEN', ordinalentrada = 0, FechaEnvioDna = '" +
         QDate::currentDate().toString("yyyy-MM-dd") + " 10:20:00' where id = 42");
    search();
    select("000042");
    numero("7765");
    popup("RegistrarNumeroDNA1");
    EXPECT_EQ(rows("select estado, ordinalentrada from movimientos where id = 42"), QStringList{"ING|7765"});
    EXPECT_TRUE(receivedTrips().isEmpty());
}

// Every DUA movement of the tab's dates with where its trip stands, and the counts.
TEST_P(ListaMovimientos, TheReconciliationShowsEachDuaMovementWithItsCustomsState) {
    addMovements();
    open();
    exec("update movimientos set FechaEnvioDna = '" + QDate::currentDate().toString("yyyy-MM-dd") +
         " 10:15:00' where id = 41");
    QStringList filas;
    QString cuentas;
    zarpel::modal::proximo_dialogo([&](QDialog& d) {
        const QAbstractItemModel* lista = d.findChild<QTreeView*>("listaConciliacion")->model();
        for (int i = 0; i < lista->rowCount(); ++i) {
            filas << lista->index(i, 0).data().toString() + " " + lista->index(i, 3).data().toString();
            EXPECT_EQ(lista->index(i, 0).data(Qt::UserRole).toInt(), lista->index(i, 0).data().toString().toInt());
        }
        cuentas = d.findChild<QLabel*>("lblCuentasConciliacion")->text();
    });
    popup("ConciliacionDNA1");
    EXPECT_TRUE(filas.contains("000041 enviado sin respuesta")) << qPrintable(filas.join('\n'));
    EXPECT_TRUE(cuentas.contains("enviado sin respuesta: 1")) << qPrintable(cuentas);
    EXPECT_TRUE(cuentas.endsWith(QString("total: %1").arg(filas.size()))) << qPrintable(cuentas);
}

// What "Envio DNA" says of each trip customs has not numbered, from where the trip stands.
TEST_P(ListaMovimientos, TheTripColumnSaysWhereEachTripOwedStands) {
    addMovements();
    open();
    exec("update movimientos set ordinalentrada = 0 where id in (42, 43, 44, 45)");
    const QString hoy = QDate::currentDate().toString("yyyy-MM-dd");
    exec("insert into envios_dna (idMovimiento, estado, causa, intentos, intento, numeroDna) values "
         "(41, 'ESP', 'No se pudo conectar con DNA (127.0.0.1:8642: conexion rechazada)', 1, '" + hoy + " 09:00:00', 0)");
    exec("insert into envios_dna (idMovimiento, estado, causa, intentos, intento, numeroDna) values "
         "(42, 'ENV', '', 1, '" + hoy + " 10:15:00', 0)");
    exec("insert into envios_dna (idMovimiento, estado, causa, intentos, numeroDna) values (43, 'RCH', '', 1, 0)");
    exec("insert into envios_dna (idMovimiento, estado, causa, intentos, numeroDna) values (44, 'ACE', '', 1, 0)");
    search();
    const struct {
        const char* movimiento;
        QString envio;
    } casos[] = {
        {"000041", "En espera: el viaje no salio (No se pudo conectar con DNA (127.0.0.1:8642: conexion rechazada))"},
        {"000042", "Enviado a DNA a las 10:15 sin respuesta"},
        {"000043", "Rechazado por DNA: pendiente de transmitir"},
        {"000044", "DNA acepto el viaje sin informar numero"},
        {"000045", "Pendiente de transmitir"},
        {"000049", ""},  // accepted with its number
    };
    for (const auto& c : casos) EXPECT_EQ(cell(c.movimiento, kColEnvioDna), c.envio) << c.movimiento;
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// Counts the paints a widget gets.
class Pinturas : public QObject {
public:
    explicit Pinturas(QWidget* w) { w->installEventFilter(this); }
    int cuantas = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++cuantas;
        return false;
    }
};

// While the database gives no row yet (another program holds the table here; a year of
// movements being sorted alike), the list's own area says that the search goes on, with
// the seconds, and is painted again and again; the rows take its place.
TEST_P(ListaMovimientos, WhileTheFirstRowsAreAwaitedTheListSaysSoAndKeepsPainting) {
    if (GetParam() != zt::Engine::PostgreSQL) GTEST_SKIP() << "a SQLite reader is never held back";
    addMovements();
    open();
    auto otro = TwoDatabaseTest::open("zarpel");
    otro->BeginTransaction();
    TImpQuery bloqueo(otro.get(), true);
    bloqueo.SQL() = {"lock table movimientos in access exclusive mode"};
    bloqueo.ExecSQL();
    auto* aviso = lista()->findChild<AvisoLista*>();
    ASSERT_TRUE(aviso);
    Pinturas pinturas(lista()->viewport());
    QTest::mouseClick(control<QToolButton>("SpeedButton1"), Qt::LeftButton);
    auto* tab = window->findChild<TabMovimientos*>();
    EXPECT_TRUE(QTest::qWaitFor([&] { return pinturas.cuantas >= 5; }, 10000));
    EXPECT_TRUE(tab->buscando());
    EXPECT_TRUE(aviso->texto_mostrado().startsWith("Buscando movimientos... (")) << qPrintable(aviso->texto_mostrado());
    EXPECT_TRUE(listed().isEmpty());
    otro->EndTransaction();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !tab->buscando(); }, 10000));
    EXPECT_EQ(aviso->texto_mostrado(), "");
    EXPECT_TRUE(listed().contains("000041")) << qPrintable(listed().join(' '));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

// The list is read once; meanwhile another workstation got the trip accepted.
TEST_P(ListaMovimientos, AResendOfATripAnotherWorkstationGotAcceptedIsRefusedAndTheRowShowsItsState) {
    addMovements();
    open();
    search();
    select("000041");
    exec("update movimientos set estado = 'ING', ordinalentrada = 4501 where id = 41");
    popup("RetransmitirDNA1");
    EXPECT_EQ(errors, QStringList{"DNA ya acepto el viaje del movimiento 000041 (movimiento DNA 4501): no se reenvia"});
    EXPECT_TRUE(receivedTrips().isEmpty());
    EXPECT_EQ(printDialogs, 0);
    EXPECT_EQ(cell("000041", 6), "ING");
    EXPECT_FALSE(control<QAction>("RetransmitirDNA1")->isEnabled());
}

TEST_P(ListaMovimientos, ShowsTheTurnaroundAndExportsTheRowsShown) {
    addMovements();
    exec(QString("update movimientos set horaentrada='08:00:00', fechafinverif='%1', horafinverif='10:35:00', "
                 "fechasalida='%2', horasalida='10:05:00' where id=46").arg(today(), today(1)));
    exec("update movimientos set fechafinverif='" + today() + "', horafinverif='09:10:00' where id=44");
    addContainer(1, "MSCU;1234567", 46);
    open();
    search(5);
    QTreeView* lista = this->lista();
    ASSERT_EQ(zt::filas(lista), 1);
    EXPECT_EQ(zt::titulo(lista, 9), "Entrada a Fin Verif.");
    EXPECT_EQ(zt::titulo(lista, 10), "Entrada a Salida");
    EXPECT_EQ(zt::texto(lista, 0, 9), "2:35");
    EXPECT_EQ(zt::texto(lista, 0, 10), "26:05");

    const QString csv = env->path("movimientos.csv");
    zarpel::modal::proximo_archivo(csv);
    popup("Exportar1");
    QFile f(csv);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    ASSERT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    // What a spreadsheet reads: fields split at ";", a quoted field taken whole.
    auto field = [](const QString& v) { return v.contains(';') ? '"' + v + '"' : v; };
    QStringList shown, header, row;
    for (int c = 0; c < zt::columnas(lista); ++c) header << field(zt::titulo(lista, c));
    for (int c = 0; c < zt::columnas(lista); ++c) row << field(zt::texto(lista, 0, c));
    shown << header.join(';') << row.join(';');
    EXPECT_EQ(QString::fromUtf8(bytes.mid(3)).split("\r\n", Qt::SkipEmptyParts), shown);
    EXPECT_TRUE(row.contains("\"MSCU;1234567\""));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

ZT_BOTH_ENGINES(ListaMovimientos);

}  // namespace
