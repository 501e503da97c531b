// The entry tab on the real window: the DUA search, the planned exit picked,
// and the registration of the truck with the customs answer and the voucher.
#include "window_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Drives the entry tab of the real window with simulated keys and clicks, then reads the result
// back from its controls, found by object name. A test opens the window itself, after serveDua
// when it needs an answer, and search and captions come later because they work on that window's
// controls. The fixture collects error boxes, so the tests end by checking that there were none.
class Ingreso : public WindowTest {
protected:
    void search(const QString& numero) {
        auto* txtNumero = control<QLineEdit>("txtNumero");
        // keyClicks adds to the text already there, so the field is emptied first.
        txtNumero->clear();
        QTest::keyClicks(txtNumero, numero);
        QTest::mouseClick(control<QPushButton>("btnBuscar"), Qt::LeftButton);
    }
    QStringList captions(const QString& list) {
        QStringList out;
        auto* tree = control<QTreeWidget>(list);
        for (int i = 0; i < tree->topLevelItemCount(); ++i) out << tree->topLevelItem(i)->text(0);
        return out;
    }
};

TEST_P(Ingreso, StartsOnTheEntryTabWithTheDuaTypeAndTheCurrentYear) {
    openWindow();
    ASSERT_NE(window->puesto(), nullptr) << qPrintable(window->fallo_arranque());
    EXPECT_EQ(window->windowTitle(), "Movimientos en Zarpel");
    auto* paginas = control<QTabWidget>("paginas");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "tabIngreso");
    EXPECT_EQ(control<QComboBox>("cboTipoDoc")->currentText(), "DUA");
    EXPECT_EQ(control<QLineEdit>("txtAno")->text(), QDate::currentDate().toString("yyyy"));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

TEST_P(Ingreso, ASearchZeroFillsTheNumberAndListsThePlannedExits) {
    // The answer is filed under 000123 while the test types 123, so the trip shows up when the
    // search has padded the number to six digits.
    serveDua("000123", QDate::currentDate().year(), DuaXml{});
    openWindow();
    search("123");
    EXPECT_EQ(control<QLineEdit>("txtViaje")->text(), "MSC2447S");
    control<QCheckBox>("chkSalidos")->click();
    EXPECT_EQ(captions("lista"), QStringList({"1", "2"}));
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
}

ZT_BOTH_ENGINES(Ingreso);

}  // namespace
