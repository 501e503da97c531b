// The container dialog of the entry tab: the number through its mask, the two
// size lists in step, the check-digit warning, and the row the tab adds.
#include "dialog_fixture.h"
#include "vista_lista.h"

#include <QLabel>
#include <QToolButton>

namespace {

class Contenedor : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        openReadyWindow();
        if (HasFatalFailure()) return;
        // Containers are typed by hand for documents other than a DUA.
        auto* tipo = control<QComboBox>("cboTipoDoc");
        const int i = tipo->findText("Numeracion interna");
        ASSERT_GE(i, 0);
        tipo->setCurrentIndex(i);
        emit tipo->activated(i);
    }
    QStringList containerRows() {
        QStringList out;
        auto* lista = control<QTreeView>("listaCont");
        for (int i = 0; i < zt::filas(lista); ++i)
            out << zt::texto(lista, i) + "|" + zt::texto(lista, i, 1) + "|" +
                       (zt::marca(lista, i) == Qt::Checked ? "ticked" : "unticked");
        return out;
    }
};

// Each field of the dialog is reached with its label's Alt key.
TEST_P(Contenedor, EachFieldHasItsOwnAltKey) {
    nextDialog([](QDialog& d) {
        expectOwnAltKeys(d);
        d.reject();
    });
    click("btnNuevoContenedor");
    EXPECT_EQ(opened, QStringList{"TfrmContenedor|Nuevo Contenedor"});
}

// The mask shows the number with its dashes; it is stored as a DUA writes it.
TEST_P(Contenedor, TheNumberIsStoredWithoutDashesAndTheCheckDigitIsWarnedAsTyped) {
    struct Caso {
        const char* tecleado;
        const char* numero;
        const char* aviso;
        const char* guardado;
    } casos[] = {
        {"abcd1234567", "ABCD-123456-7", "El digito de control no coincide: para ABCD-123456 corresponde 0. Revise el numero.",
         "ABCD1234567"},
        {"CSQU3054383", "CSQU-305438-3", "", "CSQU3054383"},
        {"csqu305438", "CSQU-305438-", "Falta el digito de control: para CSQU-305438 corresponde 3.", "CSQU305438"},
    };
    QStringList esperadas;
    zarpel::modal::proxima_respuesta(true);  // the wrong digit is saved all the same
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.tecleado);
        nextDialog([&caso](QDialog& d) {
            type(d, "txtNumero", caso.tecleado);
            EXPECT_EQ(textOf(d, "txtNumero"), caso.numero);
            type(d, "txtPrecinto", "P-778");  // the number's field is left
            auto* aviso = in<QLabel>(d, "lblDigito");
            EXPECT_EQ(aviso->isVisible(), *caso.aviso != 0);
            EXPECT_EQ(aviso->text(), caso.aviso);
            pick(d, "cboTamDesc", "40 pies");
            press(d, "OKBtn");
        });
        click("btnNuevoContenedor");
        esperadas << QString(caso.guardado) + "|P-778|ticked";
    }
    EXPECT_EQ(opened, QStringList(3, "TfrmContenedor|Nuevo Contenedor"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_TRUE(informations.isEmpty());  // a container's save has no success text
    EXPECT_EQ(rows("select numero, pre1, pre2, tamano, dua, idMovimiento from contenedores order by id"),
              QStringList({"ABCD1234567|P-778||40|0|0", "CSQU3054383|P-778||40|0|0", "CSQU305438|P-778||40|0|0"}));
    EXPECT_EQ(containerRows(), esperadas);
}

TEST_P(Contenedor, TheSizeListsFollowEachOther) {
    nextDialog([](QDialog& d) {
        EXPECT_EQ(itemsOf(d, "cboTamDesc"), QStringList({"20 pies", "40 pies"}));
        EXPECT_EQ(itemsOf(d, "cboTamCod"), QStringList({"20", "40"}));
        pick(d, "cboTamDesc", "40 pies");
        EXPECT_EQ(selected(d, "cboTamCod"), "40");
        pick(d, "cboTamCod", "20");
        EXPECT_EQ(selected(d, "cboTamDesc"), "20 pies");
    });
    click("btnNuevoContenedor");
    EXPECT_TRUE(containerRows().isEmpty());  // cancelled: nothing added
}

TEST_P(Contenedor, ANumberNotFullyTypedOrNoSizeIsRefused) {
    struct Caso {
        const char* numero;
        const char* tamano;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"", "20 pies", "Falta ingresar el numero de Contenedor", "txtNumero"},
        {"abcd12", "20 pies", "Falta ingresar el numero de Contenedor", "txtNumero"},
        {"abcd1234567", "", "Falta seleccionar el tamaño", "cboTamDesc"},
    };
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.numero);
        errors.clear();
        nextDialog([&caso](QDialog& d) {
            type(d, "txtNumero", caso.numero);
            if (*caso.tamano) pick(d, "cboTamDesc", caso.tamano);
            press(d, "OKBtn");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(focusIn(d), caso.foco);
        });
        click("btnNuevoContenedor");
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(caso.mensaje)});
    }
    EXPECT_TRUE(rows("select id from contenedores").isEmpty());
}

ZT_BOTH_ENGINES(Contenedor);

}  // namespace
