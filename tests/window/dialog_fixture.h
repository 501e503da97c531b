#pragma once
// The window with its modal dialogs run by the test: each dialog the window
// opens takes the next script set with nextDialog, which fills it by control name
// and presses its buttons as the operator would. A dialog its script leaves open
// is closed as with "Cancelar".
#include "window_fixture.h"

#include <QDialog>
#include <functional>

class DialogTest : public WindowTest {
protected:
    using Script = std::function<void(QDialog&)>;

    void TearDown() override;
    void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido) override;

    // The script for the next dialog the window opens; scripts are taken in the order set.
    void nextDialog(Script script);
    // Every dialog opened, as "object name|caption".
    QStringList opened;

    // The rows most tests start from: the vehicle types 1 "TRACTOR" (trucks) and
    // 2 "SEMI PLATAFORMA" (semi-trailers), the carrier 1 "TRANSPORTES SUR" and the driver 1 "JUAN PEREZ".
    void insertMasterData();
    // Opens the window; the test stops when the start-up failed.
    void openReadyWindow();

    // Triggers a menu action by its object name, after checking that it is enabled.
    void trigger(const QString& action);
    // Clicks a control of the window (a speed button of the entry tab, say).
    void click(const QString& name);

    // Inside a script: the controls of the dialog.
    template <class T>
    static T* in(QDialog& d, const QString& name) {
        T* found = d.findChild<T*>(name);
        if (!found) ADD_FAILURE() << "no control " << qPrintable(name) << " in " << qPrintable(d.objectName());
        return found;
    }
    // Replaces the field's text with keys, as typed.
    static void type(QDialog& d, const QString& field, const QString& text);
    // Chooses the item with that text in a pick list, as the operator does.
    static void pick(QDialog& d, const QString& combo, const QString& item);
    static void press(QDialog& d, const QString& button);
    static QString textOf(QDialog& d, const QString& field);
    static QString selected(QDialog& d, const QString& combo);
    static QStringList itemsOf(QComboBox* combo);
    static QStringList itemsOf(QDialog& d, const QString& combo) { return itemsOf(in<QComboBox>(d, combo)); }
    // The control holding the focus inside the dialog.
    static QString focusIn(QDialog& d);
    // Inside a script: every field's label has its own Alt key, which puts the cursor in
    // its field, and every check box and choice has one too, none taken twice.
    static void expectOwnAltKeys(QDialog& d);

    // The script that only presses a button (OK or Cancel, say).
    static Script pressing(const QString& button) {
        return [button](QDialog& d) { press(d, button); };
    }
};
