#include "orden_de_pasos.h"

#include "codigos.h"
#include "movimiento.h"

namespace {

struct Paso {
    QString nombre;
    TDateTime cuando = 0;
};

// The step due from the state shown, and the step it follows with its time.
bool pasos(const Movimiento& m, const QString& estado, Paso& debido, Paso& anterior) {
    if (estado == kIngresado) {
        debido.nombre = QStringLiteral("Inicio Verificacion");
        anterior = {QStringLiteral("a la entrada"), m.entrada};
    } else if (estado == kVerificando) {
        debido.nombre = QStringLiteral("Fin de Verificacion");
        anterior = {QStringLiteral("al Inicio Verificacion"), m.InicioVerif};
    } else if (estado == kParaSalir) {
        debido.nombre = QStringLiteral("Salida");
        anterior = {QStringLiteral("al Fin de Verificacion"), m.FinVerif};
    } else {
        return false;
    }
    return zarpel::fecha_valida(anterior.cuando);
}

QString fecha_y_hora(TDateTime t) { return zarpel::to_qdatetime(t).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")); }

// Times are kept to the second: a difference below half a second is the same moment.
constexpr double kMedioSegundo = 0.5 / 86400.0;

}  // namespace

QString paso_antes_del_anterior(const Movimiento& m, const QString& estadoMostrado, TDateTime cuando) {
    Paso debido, anterior;
    if (!pasos(m, estadoMostrado, debido, anterior)) return {};
    if (cuando + kMedioSegundo >= anterior.cuando) return {};
    return QStringLiteral("%1 %2 es anterior %3 del movimiento (%4): corrija la fecha y la hora")
        .arg(debido.nombre, fecha_y_hora(cuando), anterior.nombre, fecha_y_hora(anterior.cuando));
}
