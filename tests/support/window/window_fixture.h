#pragma once
// The real main window on the offscreen platform over the gate of GateTest (fresh
// databases, the sandbox inside the test process, the company certificate, the demo
// voucher template), with every dialog answered through the dialog seam.
#include "dialogos.h"
#include "frm_principal.h"
#include "gate_test.h"

#include <QComboBox>
#include <QStringList>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <memory>

class WindowTest : public GateTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Makes the window (its creation runs the start-up).
    void openWindow();
    // Makes the window over other data-source names (a start that fails, say).
    void openWindow(const AliasBases& alias);

    // A control of the window by its name; fails the test when there is none.
    template <class T>
    T* control(const QString& name) {
        T* found = window->findChild<T*>(name);
        if (!found) ADD_FAILURE() << "no control " << qPrintable(name);
        return found;
    }

    // What the window asked through the dialog seam goes to GateTest's recorders and
    // these. Answers are set before the action with zarpel::modal::proxima_* (a question
    // without one is answered "No", a print dialog without one is cancelled).
    int printDialogs = 0;          // print dialogs shown
    int previews = 0;              // previews shown
    QString printedPdf;            // where the answers below print

    // The next print dialog is confirmed, printing into printedPdf.
    void answerPrint() { zarpel::modal::proxima_impresion(printedPdf); }
    // The next preview paints its pages into printedPdf.
    void answerPreview() { zarpel::modal::proxima_vista_previa(printedPdf); }
    // Every dialog the window asks about goes through here first.
    virtual void asked(zarpel::modal::Clase clase, const QString& texto, bool respondido);

    std::unique_ptr<TfrmPrincipal> window;
};
