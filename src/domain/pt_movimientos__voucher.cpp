// The movement voucher: the deposit's RTF template filled with one movement's data.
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

#include "message_seam.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <stdexcept>

namespace {

// Ends the printing with a message for the operator; a store that was never linked is reported by
// enlace as a logic_error instead.
[[noreturn]] void falla(const QString& texto) { throw std::runtime_error(texto.toStdString()); }

// Turns a linked store into a reference, or throws naming what is lacking. The check happens at
// the point of use, so the drivers' store, for one, is required only when the template has the
// CHOFER tag.
template <typename T>
T& enlace(T* entidad, const char* nombre) {
    if (!entidad) throw std::logic_error(std::string("El voucher necesita ") + nombre);
    return *entidad;
}

QByteArray leo_plantilla(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        falla(QStringLiteral("No se pudo leer la plantilla del voucher %1: %2").arg(path, file.errorString()));
    return file.readAll();
}

// Written whole or not at all: an earlier voucher of that name is replaced only on success.
void escribo_voucher(const QString& path, const QByteArray& contenido) {
    // The steps run in order and the first failure ends them. A short write counts as a failure,
    // and without commit() QSaveFile drops its temporary file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(contenido) != contenido.size() || !file.commit())
        falla(QStringLiteral("No se pudo escribir el voucher %1: %2").arg(path, file.errorString()));
}

// Pairs the movement's container numbers with the seal and size stored for them under the
// document.
QList<VoucherDatos::Contenedor> contenedores_del_movimiento(Contenedores& contenedores, int idMov, int idDocumento) {
    QStringList numeros;
    contenedores.cargo_por_id_movimiento(idMov, numeros);
    QList<VoucherDatos::Contenedor> lista;
    // Two containers at most reach the voucher: of three numbers the third is dropped, and with
    // none the list stays empty.
    for (const QString& numero : numeros.mid(0, 2)) {
        VoucherDatos::Contenedor c{numero, std::nullopt, std::nullopt};
        const int id = contenedores.doy_id_por_Documento_y_numero(idDocumento, numero);
        // A number with no container row under this document is still listed, with its seal and
        // size unset. An id of 0 skips the load.
        if (id != 0 && contenedores.cargo_por_id(id)) {
            c.precinto = contenedores.pre1;
            c.tamano = contenedores.tamano;
        }
        lista << c;
    }
    return lista;
}

}  // namespace

// Gathers the values for the template from the linked stores. A lookup that finds nothing leaves
// its fields as VoucherDatos starts them and does not stop the voucher; only an unlinked store
// does.
VoucherDatos Movimientos::datos_de_voucher(const QSet<QString>& tags) {
    VoucherDatos datos;
    datos.idMovimiento = Cod;
    datos.ahora = QDateTime::currentDateTime();
    // Without a valid entry date the arrival stays unset, so no made-up date reaches the filling.
    if (zarpel::fecha_valida(entrada)) datos.llegada = zarpel::to_qdatetime(entrada);

    Documentos& documentos = enlace(enlaces_.documentos, "los documentos");
    if (documentos.cargo_por_id(IdDocumento)) {
        datos.documento = enlace(enlaces_.docIngreso, "los tipos de documento").doy_nombre(documentos.tipo);
        datos.idDocumento = documentos.Id();
        datos.numero = documentos.numero;
        datos.ano = documentos.ano;
        datos.verificador = documentos.verificador;
        Despachantes& despachantes = enlace(enlaces_.despachantes, "los despachantes");
        if (despachantes.cargo_por_id(documentos.despachante)) {
            datos.codDespachante = despachantes.codDespa;
            datos.nombreDespachante = despachantes.nombre;
        }
    }
    datos.contenedores =
        contenedores_del_movimiento(enlace(enlaces_.contenedores, "los contenedores"), Cod, IdDocumento);

    Camiones& camiones = enlace(enlaces_.camiones, "los camiones");
    // The carrier and the driver are both looked up inside this branch, so a truck that is not
    // found leaves them blank as well as the plate.
    if (camiones.cargo_por_id(matriculaCamion)) {
        datos.camion = camiones.matricula;
        // The tags found in the template decide this lookup and the driver's: a template that does
        // not print them costs no query.
        if (tags.contains("EMPRESATRANSP")) {
            Transportistas& transportistas = enlace(enlaces_.transportistas, "los transportistas");
            if (transportistas.cargo_por_id(camiones.empresa)) datos.empresaTransporte = transportistas.nombre;
        }
        if (tags.contains("CHOFER")) {
            Choferes& choferes = enlace(enlaces_.choferes, "los choferes");
            // The driver who came with this movement; a movement of before names the truck's.
            if (choferes.cargo_por_id(chofer > 0 ? chofer : camiones.chofer)) datos.chofer = choferes.nombre;
        }
    }
    return datos;
}

// Prints in a fixed order: template, movement, data, filled lines, file. Everything that can fail
// before the write does so with the earlier voucher still in place. Answers the path of the file
// written.
QString Movimientos::imprimo_voucher(const QString& directorio, int idMov) {
    // An empty folder would silently mean the current one.
    if (directorio.trimmed().isEmpty()) falla(QStringLiteral("No esta configurado el directorio del voucher"));
    const QDir carpeta(directorio);
    const QString plantilla = ruta_plantilla_voucher(directorio);
    // Splitting on the line feed and joining with it again below gives back the template's own
    // line endings, whether or not a carriage return precedes them.
    const QList<QByteArray> lineas = leo_plantilla(plantilla).split('\n');  // "\r" stays in its line
    if (!cargo_id(idMov)) falla(QStringLiteral("No existe el movimiento %1").arg(idMov));

    const VoucherDatos datos = datos_de_voucher(tags_de_plantilla(lineas));
    QByteArrayList llenas;
    for (const QByteArray& linea : lineas) llenas << lleno_linea(linea, datos);
    // The name depends on the movement alone, so movement 57 gives voucher57.rtf and a reprint
    // replaces it.
    const QString path = carpeta.filePath("voucher" + QString::number(idMov) + ".rtf");
    escribo_voucher(path, llenas.join('\n'));
    // The voucher still prints: what the word processor broke is the deposit's to mend.
    if (const QString aviso = aviso_de_plantilla(plantilla, reviso_plantilla(lineas)); !aviso.isEmpty())
        zarpel::avisar(aviso);
    return path;
}
