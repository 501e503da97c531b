// zarpelctl foto: the camera's still kept with a movement written out, once it is the
// one whose hash the movement recorded.
#include "ctl_gate_test.h"
#include "foto_movimiento.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace {

class CtlFoto : public CtlGateTest {
protected:
    void SetUp() override {
        CtlGateTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        exec("alter table movimientos add FotoSha256 varchar(64)");
        exec("insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (7, 1, 1, 'ING')");
        exec("insert into movimientos (id, IdDocumento, ordinalDNA, estado) values (8, 1, 2, 'ING')");
    }
    void guardo(const QString& ruta, const QByteArray& bytes) {
        QFile f(ruta);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
};

TEST_P(CtlFoto, WritesTheStillKeptWithTheMovementAndRefusesAnotherOne) {
    const QByteArray still = QByteArray("\xFF\xD8\xFF\xE0 la foto del camion", 24);
    ASSERT_TRUE(QDir().mkpath(carpeta_fotos()));
    guardo(carpeta_fotos() + "/000007.jpg", still);
    exec("update movimientos set FotoSha256 = '" +
         QString::fromLatin1(QCryptographicHash::hash(still, QCryptographicHash::Sha256).toHex()) + "' where id = 7");

    const QString salida = env->path("foto7.jpg");
    zt::CtlRun r = zt::zarpelctl({"foto", "7", salida});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    EXPECT_EQ(r.out, "Foto del movimiento 000007 en " + salida + "\n");
    QFile escrita(salida);
    ASSERT_TRUE(escrita.open(QIODevice::ReadOnly));
    EXPECT_EQ(escrita.readAll(), still);

    // Another picture under the movement's name is not the one registered with it.
    guardo(carpeta_fotos() + "/000007.jpg", still + "otra");
    r = zt::zarpelctl({"foto", "7", env->path("otra.jpg")});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_TRUE(r.err.endsWith("La foto " + carpeta_fotos() +
                               "/000007.jpg no es la que se guardo con el movimiento 000007: fue cambiada o reemplazada\n"))
        << r.err.toStdString();
    EXPECT_FALSE(QFile::exists(env->path("otra.jpg")));

    for (const auto& [id, mensaje] : {std::pair{"8", "El movimiento 000008 no tiene foto de la camara\n"},
                                      std::pair{"9", "No existe el movimiento 000009\n"}}) {
        r = zt::zarpelctl({"foto", id, env->path("nada.jpg")});
        EXPECT_EQ(r.exitCode, 1) << id;
        EXPECT_TRUE(r.err.endsWith(mensaje)) << r.err.toStdString();
    }
    EXPECT_EQ(zt::zarpelctl({"foto", "7"}).exitCode, 2);
    EXPECT_EQ(zt::zarpelctl({"foto", "siete", salida}).exitCode, 2);
}

// zarpelctl opens the gate the test lists for it, an SQLite one.
INSTANTIATE_TEST_SUITE_P(Engines, CtlFoto, ::testing::Values(zt::Engine::SQLite),
                         [](const auto& info) { return zt::engine_name(info.param).toStdString(); });

}  // namespace
