/*
 * Runs the window's modal dialogs from scripts. nextDialog queues a script with the modal layer,
 * and the action started by trigger or click then opens the dialog the script works on, so a
 * script has to be queued before that action. asked keeps the record in opened and fails the test
 * when a dialog had no script; TearDown fails it when a script had no dialog. The remaining
 * helpers find controls by object name and drive them with real key and mouse events, reporting a
 * missing control as a test failure.
 */
#include "dialog_fixture.h"


#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QMap>
#include <QRadioButton>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

// A script that never ran would take its expectations with it and the test could pass unchecked,
// so leftovers are counted before the base fixture is torn down.
void DialogTest::TearDown() {
    const int left = zarpel::modal::respuestas_pendientes(zarpel::modal::Clase::Dialogo);
    EXPECT_EQ(left, 0) << left << " dialog(s) expected did not open";
    WindowTest::TearDown();
}

// Questions of every class go to the base first; only dialogs are recorded here. ADD_FAILURE does
// not stop the test, so an unscripted dialog is still listed in opened.
void DialogTest::asked(zarpel::modal::Clase clase, const QString& texto, bool respondido) {
    WindowTest::asked(clase, texto, respondido);
    if (clase != zarpel::modal::Clase::Dialogo) return;
    opened << texto;
    if (!respondido) ADD_FAILURE() << "no script for the dialog " << qPrintable(texto);
}

void DialogTest::nextDialog(Script script) {
    zarpel::modal::proximo_dialogo([this, script = std::move(script)](QDialog& d) {
        // Qt reports a focus widget only for the active window, so focusIn and the Alt key checks
        // would fail on a dialog not yet active.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d)) << qPrintable(d.objectName());
        // ZARPEL_DIALOG_SHOTS=FOLDER keeps a picture of every dialog as it opens, to look at its layout.
        const QString shots = qEnvironmentVariable("ZARPEL_DIALOG_SHOTS");
        // The size of opened keeps two pictures of the same dialog within one test apart.
        if (!shots.isEmpty())
            d.grab().save(shots + "/" + d.objectName() + "-" + QString::number(opened.size()) + ".png");
        script(d);
    });
}

void DialogTest::insertMasterData() {
    exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (1, 'TRACTOR', 1, 1)");
    exec("insert into tiposDeCamiones (id, descripcion, tipo, activo) values (2, 'SEMI PLATAFORMA', 2, 1)");
    exec("insert into transportistas (id, nombre, direccion, telefono, activo) values (1, 'TRANSPORTES SUR', '', '', 1)");
    exec("insert into choferes (id, nombre, direccion, tipoDoc, documento, telefono, activo) "
         "values (1, 'JUAN PEREZ', '', 1, '12345678', '', 1)");
}

void DialogTest::openReadyWindow() {
    openWindow();
    // ASSERT leaves only this function, so a caller with more to do has to look at HasFatalFailure
    // itself, as the SetUp methods do.
    ASSERT_NE(window->puesto(), nullptr) << qPrintable(window->fallo_arranque());
}

void DialogTest::trigger(const QString& name) {
    auto* action = window->findChild<QAction*>(name);
    ASSERT_NE(action, nullptr) << qPrintable(name);
    // Triggering a disabled action does nothing in Qt, which would show up only later as a dialog
    // that did not open.
    ASSERT_TRUE(action->isEnabled()) << qPrintable(name);
    action->trigger();
}

void DialogTest::click(const QString& name) {
    auto* button = control<QAbstractButton>(name);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isEnabled()) << qPrintable(name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void DialogTest::type(QDialog& d, const QString& field, const QString& text) {
    auto* edit = in<QLineEdit>(d, field);
    if (!edit) return;
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    // A field with an input mask keeps its fixed characters when emptied, so the cursor is sent to
    // the start for the first key to land in the first position.
    edit->home(false);
    QTest::keyClicks(edit, text);
}

void DialogTest::pick(QDialog& d, const QString& combo, const QString& item) {
    auto* box = in<QComboBox>(d, combo);
    if (!box) return;
    const int i = box->findText(item);
    ASSERT_GE(i, 0) << qPrintable(item) << " not in " << qPrintable(combo) << ": " << qPrintable(itemsOf(box).join(","));
    box->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt reserves for a choice by the user, so
    // handlers of that signal would not run without this.
    emit box->activated(i);
}

void DialogTest::press(QDialog& d, const QString& button) {
    auto* b = in<QAbstractButton>(d, button);
    if (!b) return;
    EXPECT_TRUE(b->isEnabled()) << qPrintable(button);
    QTest::mouseClick(b, Qt::LeftButton);
}

QString DialogTest::textOf(QDialog& d, const QString& field) {
    auto* edit = in<QLineEdit>(d, field);
    return edit ? edit->text() : QString();
}

QString DialogTest::selected(QDialog& d, const QString& combo) {
    auto* box = in<QComboBox>(d, combo);
    // The marker tells a list with nothing chosen from one whose chosen item has an empty text.
    return box && box->currentIndex() >= 0 ? box->currentText() : QString("<none>");
}

QStringList DialogTest::itemsOf(QComboBox* combo) {
    QStringList out;
    if (!combo) return out;
    for (int i = 0; i < combo->count(); ++i) out << combo->itemText(i);
    return out;
}

QString DialogTest::focusIn(QDialog& d) {
    QWidget* f = QApplication::focusWidget();
    return f && d.isAncestorOf(f) ? f->objectName() : QString("<outside>");
}

void DialogTest::expectOwnAltKeys(QDialog& d) {
    // The key is the character after the first ampersand, in lower case: "&Nombre" gives n. A text
    // without one gives a null QChar.
    const auto tecla = [](const QString& texto) -> QChar {
        const qsizetype i = texto.indexOf('&');
        return i >= 0 && i + 1 < texto.size() ? texto[i + 1].toLower() : QChar();
    };
    QMap<QChar, QString> tomadas;
    // Returns false only when the text has no key. A key already taken is reported, yet the caller
    // goes on to test where it leads.
    const auto tomo = [&](QWidget* w, const QString& texto) {
        const QChar c = tecla(texto);
        EXPECT_FALSE(c.isNull()) << qPrintable(d.objectName() + "/" + w->objectName() + ": " + texto);
        if (c.isNull()) return false;
        EXPECT_FALSE(tomadas.contains(c)) << qPrintable(w->objectName() + " and " + tomadas.value(c));
        tomadas.insert(c, w->objectName());
        return true;
    };
    for (QLabel* etiqueta : d.findChildren<QLabel*>()) {
        if (!etiqueta->buddy() || !etiqueta->isVisibleTo(&d) || !tomo(etiqueta, etiqueta->text())) continue;
        // A disabled control cannot take the focus, so its key is only reserved in the map and not
        // pressed.
        if (!etiqueta->buddy()->isEnabled()) continue;
        QTest::keyClick(&d, tecla(etiqueta->text()).toLatin1(), Qt::AltModifier);
        EXPECT_TRUE(etiqueta->buddy()->hasFocus()) << qPrintable(etiqueta->objectName() + " -> " + focusIn(d));
    }
    // These share the map with the labels, so a clash between a label and a check box is found
    // too. Their keys are not pressed, and plain push buttons are left out.
    for (QAbstractButton* boton : d.findChildren<QAbstractButton*>())
        if (qobject_cast<QCheckBox*>(boton) || qobject_cast<QRadioButton*>(boton)) tomo(boton, boton->text());
}
