/*
 * Produces a movement's voucher by filling the deposit's RTF template. imprimo_voucher reads the
 * template, then the movement, and asks datos_de_voucher for the values, handing it the template's
 * tags so that some lookups can be skipped. Each line is then filled and the result written in one
 * go. Reading and filling come before writing, so a missing template or movement leaves an earlier
 * voucher untouched.
 */
#include "voucher_movimiento.h"

#include "pt_camiones.h"
#include "pt_choferes.h"
#include "pt_contenedores.h"
#include "pt_despachantes.h"
#include "pt_doc_ingreso.h"
#include "pt_documentos.h"
#include "pt_movimientos.h"
#include "pt_transportistas.h"
#include "voucher_plantilla.h"
#include "voucher_revision.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

// Being noreturn, it lets callers go on after a failed check without an else, as imprimo_voucher
// does before using *m.
[[noreturn]] void falla(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

QByteArray leo_plantilla(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        falla(QStringLiteral("No se pudo leer la plantilla del voucher %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Written whole or not at all: an earlier voucher of that name is replaced only on success.
void escribo_voucher(const QString& path, const QByteArray& contenido) {
    // The three steps below stop at the first failure, so commit is not reached after a failed or
    // short write, and QSaveFile then discards its temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenido) != contenido.size() || !file.commit())
        falla(QStringLiteral("No se pudo escribir el voucher %1: %2").arg(path, file.errorString()));
}

// The numbers come from the movement, but seal and size come from the container stored under the
// document with that number. When none is found the number is still listed, with its seal and size
// left empty.
QList<VoucherDatos::Contenedor> contenedores_del_movimiento(Contenedores& contenedores, int idMov, int idDocumento) {
    QStringList numeros;
    contenedores.cargo_por_id_movimiento(idMov, numeros);
    QList<VoucherDatos::Contenedor> lista;
    // At most two containers reach the voucher: of three numbers the third is dropped, and with
    // one or none mid() returns just what there is.
    for (const QString& numero : numeros.mid(0, 2)) {
        VoucherDatos::Contenedor c{numero, std::nullopt, std::nullopt};
        const int id = contenedores.doy_id_por_Documento_y_numero(idDocumento, numero);
        // An id of 0 stands for "not found" and skips the second read.
        if (const std::optional<Contenedor> leido = id != 0 ? contenedores.cargo_por_id(id) : std::nullopt) {
            c.precinto = leido->pre1;
            c.tamano = leido->tamano;
        }
        lista << c;
    }
    return lista;
}

}  // namespace

// Each record is read by an entity of its own, made here: nothing of another
// caller's is read or left behind.
VoucherDatos datos_de_voucher(DBConn& db, const Movimiento& m, const QSet<QString>& tags) {
    VoucherDatos datos;
    datos.idMovimiento = m.id;
    datos.ahora = QDateTime::currentDateTime();
    // Without a valid entry date the arrival stays unset, so its tags print blank instead of a
    // meaningless date.
    if (zarpel::fecha_valida(m.entrada)) datos.llegada = zarpel::to_qdatetime(m.entrada);

    // The broker is looked up inside because its id comes from the document; without the document
    // both groups of values stay empty.
    if (const auto documento = Documentos(&db).cargo_por_id(m.IdDocumento)) {
        datos.documento = DocIngreso(&db).doy_nombre(documento->tipo);
        datos.idDocumento = documento->id;
        datos.numero = documento->numero;
        datos.ano = documento->ano;
        datos.verificador = documento->verificador;
        if (const auto despachante = Despachantes(&db).cargo_por_id(documento->despachante)) {
            datos.codDespachante = despachante->codDespa;
            datos.nombreDespachante = despachante->nombre;
        }
    }
    Contenedores contenedores(&db);
    datos.contenedores = contenedores_del_movimiento(contenedores, m.id, m.IdDocumento);

    if (const auto camion = Camiones(&db).cargo_por_id(m.matriculaCamion)) {
        datos.camion = camion->matricula;
        // These names are compared in upper case, as tags_de_plantilla gives them; a caller that
        // passes its own set must do the same or the carrier and driver stay blank.
        if (tags.contains("EMPRESATRANSP")) {
            if (const auto empresa = Transportistas(&db).cargo_por_id(camion->empresa))
                datos.empresaTransporte = empresa->nombre;
        }
        if (tags.contains("CHOFER")) {
            // The driver who came with this movement; a movement of before names the truck's.
            if (const auto chofer = Choferes(&db).cargo_por_id(m.chofer > 0 ? m.chofer : camion->chofer))
                datos.chofer = chofer->nombre;
        }
    }
    return datos;
}

VoucherGenerado imprimo_voucher(DBConn& db, const QString& directorio, int idMov) {
    // An empty folder would silently mean the current one.
    if (directorio.trimmed().isEmpty()) falla(QStringLiteral("No esta configurado el directorio del voucher"));
    const QDir carpeta(directorio);
    const QString plantilla = ruta_plantilla_voucher(directorio);
    // Splitting on "\n" and joining on "\n" below are exact inverses: "a\r\nb" becomes "a\r" and
    // "b" and comes back with the same bytes.
    const QList<QByteArray> lineas = leo_plantilla(plantilla).split('\n');  // "\r" stays in its line
    const std::optional<Movimiento> m = Movimientos(&db).cargo_id(idMov);
    if (!m) falla(QStringLiteral("No existe el movimiento %1").arg(idMov));

    // The template has to be split before this point, as its tags decide what is looked up.
    const VoucherDatos datos = datos_de_voucher(db, *m, tags_de_plantilla(lineas));
    QByteArrayList llenas;
    for (const QByteArray& linea : lineas) llenas << lleno_linea(linea, datos);
    const QString path = carpeta.filePath("voucher" + QString::number(idMov) + ".rtf");
    escribo_voucher(path, llenas.join('\n'));
    // The voucher still prints: what the word processor broke is the deposit's to mend.
    return {path, plantilla, aviso_de_plantilla(plantilla, reviso_plantilla(lineas))};
}
