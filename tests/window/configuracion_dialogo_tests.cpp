// "Configuracion" (F4): the company data, the signing certificate of the store,
// the voucher settings and the four tabs, shown or hidden as soon as it is accepted.
#include "dialog_fixture.h"

#include "registry.h"
#include "settings.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

namespace {

class DialogoConfiguracion : public DialogTest {
protected:
    QList<bool> tabsShown() {
        QList<bool> out;
        auto* paginas = control<QTabWidget>("paginas");
        for (int i = 0; i < paginas->count(); ++i) out << paginas->isTabVisible(i);
        return out;
    }
};

TEST_P(DialogoConfiguracion, AcceptingShowsAndHidesTabsAtOnceAndNamesTheCertificateUnderTheNewRut) {
    openWindow();
    nextDialog([this](QDialog& d) {
        EXPECT_EQ(d.objectName(), "TfrmConfiguracion");
        EXPECT_EQ(textOf(d, "txtRUT"), "210000000012");
        EXPECT_EQ(textOf(d, "txtCodDepo"), "1920");
        EXPECT_EQ(itemsOf(d, "certificados"), QStringList{kCompanyName});
        EXPECT_EQ(selected(d, "certificados"), kCompanyName);
        EXPECT_EQ(textOf(d, "directorio_voucher"), voucherDir());
        for (const char* tab : {"ingresos", "operaciones", "movimientos", "administracion"})
            EXPECT_TRUE(in<QCheckBox>(d, tab)->isChecked()) << tab;
        EXPECT_FALSE(in<QCheckBox>(d, "vista_previa")->isChecked());
        in<QCheckBox>(d, "operaciones")->click();
        in<QCheckBox>(d, "administracion")->click();
        in<QCheckBox>(d, "vista_previa")->click();
        type(d, "txtRUT", "210000000099");
        press(d, "BitBtn1");
    });
    trigger("menuConfiguracion");
    EXPECT_EQ(opened, QStringList{"TfrmConfiguracion|Configuracion"});
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(tabsShown(), QList<bool>({true, false, true, false}));
    EXPECT_EQ(rows("select rut, codDepo from configuracion"), QStringList{"210000000099|1920"});
    EXPECT_EQ(leo_registro("CERT210000000099"), kCompanyName);
    EXPECT_EQ(leo_registro("CERT210000000012"), kCompanyName);  // the old RUT's setting stays
    EXPECT_EQ(leo_registro_entero("OPERACIONES"), 0);
    EXPECT_EQ(leo_ini(QString(), "IMPRESION", "VISTA_PREVIA"), "SI");
    // Each setting the dialog changed is a row of the gate's audit trail, with both values.
    EXPECT_EQ(rows("select registro from auditoria where tabla = 'ajustes' order by numero"),
              QStringList({"OPERACIONES", "ADMINISTRACION", "IMPRESION\\VISTA_PREVIA", "CERT210000000099"}));
    EXPECT_EQ(rows("select accion, cambios from auditoria where registro = 'OPERACIONES'"),
              QStringList{R"(ajuste modificado|{"valor":["1","0"]})"});

    // Turned on again, they come back without a restart.
    nextDialog([](QDialog& d) {
        in<QCheckBox>(d, "operaciones")->click();
        press(d, "BitBtn1");
    });
    trigger("menuConfiguracion");
    EXPECT_EQ(tabsShown(), QList<bool>({true, true, true, false}));
}

TEST_P(DialogoConfiguracion, WithoutACertificateSettingNoneIsSelectedAndAnEmptyNameIsStored) {
    salvo_registro("CERT210000000012", "");
    openWindow();
    nextDialog([](QDialog& d) {
        EXPECT_EQ(selected(d, "certificados"), "<none>");
        press(d, "BitBtn1");
    });
    trigger("menuConfiguracion");
    EXPECT_TRUE(errors.isEmpty()) << qPrintable(errors.join("\n"));
    EXPECT_EQ(leo_registro("CERT210000000012"), "");
}

// The RUT names the company to customs and the deposit code is compared with every
// DUA's deposit: neither is stored empty.
TEST_P(DialogoConfiguracion, AnEmptyRutOrDepositCodeIsRefused) {
    openWindow();
    struct Caso {
        const char* rut;
        const char* codDepo;
        const char* mensaje;
        const char* foco;
    } casos[] = {
        {"  ", "1920", "Falta ingresar el RUT de la empresa", "txtRUT"},
        {"210000000012", " ", "Falta ingresar el codigo del deposito", "txtCodDepo"},
    };
    for (const Caso& caso : casos) {
        errors.clear();
        nextDialog([&caso](QDialog& d) {
            type(d, "txtRUT", caso.rut);
            type(d, "txtCodDepo", caso.codDepo);
            in<QCheckBox>(d, "ingresos")->click();
            press(d, "BitBtn1");
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(focusIn(d), caso.foco);
        });
        trigger("menuConfiguracion");
        EXPECT_EQ(errors, QStringList{caso.mensaje});
        EXPECT_EQ(rows("select rut, codDepo from configuracion"), QStringList{"210000000012|1920"});
        EXPECT_EQ(leo_registro_entero("INGRESOS"), 1);
        EXPECT_TRUE(tabsShown().first());
    }
}

// A settings file that can no longer be read whole takes no write: the dialog says
// so, naming the file, instead of closing as if the settings were kept.
TEST_P(DialogoConfiguracion, ASettingTheFileRefusesIsSaidAndTheDialogStays) {
    openWindow();
    QFile settings(zarpel::registry_file_path());
    ASSERT_TRUE(settings.open(QIODevice::Append));
    settings.write("\"RELAYHOST\"=\"http://relay.dep");  // cut while being written by hand
    settings.close();
    nextDialog([](QDialog& d) {
        in<QCheckBox>(d, "operaciones")->click();
        press(d, "BitBtn1");
        EXPECT_TRUE(d.isVisible());
    });
    trigger("menuConfiguracion");
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors.first().startsWith("No se guardaron los ajustes de este puesto: ")) << qPrintable(errors.first());
    EXPECT_TRUE(errors.first().contains(zarpel::registry_file_path())) << qPrintable(errors.first());
}

// A workstation whose tab settings were never written shows no tab but says to
// open "Configuracion" with F4; turning a tab on there shows it at once.
TEST_P(DialogoConfiguracion, AWorkstationWithoutTabsIsConfiguredWithF4) {
    setup.tabs = false;
    openWindow();
    auto* aviso = control<QLabel>("lblSinPestanas");
    EXPECT_TRUE(aviso->isVisible());
    EXPECT_TRUE(aviso->text().contains("Configuracion (F4)")) << qPrintable(aviso->text());
    nextDialog([](QDialog& d) {
        in<QCheckBox>(d, "ingresos")->click();
        press(d, "BitBtn1");
    });
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_F4);
    EXPECT_EQ(opened, QStringList{"TfrmConfiguracion|Configuracion"});
    EXPECT_FALSE(aviso->isVisible());
    EXPECT_TRUE(control<QTabWidget>("paginas")->isVisible());
    EXPECT_EQ(tabsShown(), QList<bool>({true, false, false, false}));
}

ZT_BOTH_ENGINES(DialogoConfiguracion);

}  // namespace
