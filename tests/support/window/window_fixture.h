#pragma once
// The real main window on the offscreen platform over the gate of GateTest (fresh
// databases, the sandbox inside the test process, the company certificate, the demo
// voucher template), with the print dialog and the preview answered through the seams.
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

    int printDialogs = 0;          // print dialogs shown
    bool printAnswer = false;      // whether the operator confirms the print dialog
    QString printedPdf;            // a confirmed print goes to this PDF file
    int previews = 0;

    std::unique_ptr<TfrmPrincipal> window;
};
