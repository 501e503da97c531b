/*
 * Turns what the operator typed into a stored DUA, or into a result that says why not. An empty or
 * unusable number is refused before the database or the service is touched; otherwise the key of
 * the stored document is looked up first and handed to the download, which updates that document.
 */
#include "busqueda_dua.h"

#include "descarga_dua.h"
#include "puesto.h"
#include "texto.h"
#include "pt_clientes.h"
#include "pt_despachantes.h"
#include "pt_documentos.h"

namespace {

constexpr int kMayorNumeroDua = 999999;

ResultadoDua rehusado(ResultadoDua::Estado estado, const QString& mensaje) {
    ResultadoDua r;
    r.estado = estado;
    r.mensaje = mensaje;
    return r;
}

}  // namespace

int numero_dua(const QString& texto) {
    const qint64 n = zarpel::leading_decimal(texto);
    return n >= 1 && n <= kMayorNumeroDua ? static_cast<int>(n) : 0;
}

ResultadoDua busco_dua(Puesto& puesto, const QString& numero, int ano) {
    const QString texto = numero.trimmed();
    if (texto.isEmpty()) return rehusado(ResultadoDua::FaltaNumero, QStringLiteral("Falta ingresar el numero del DUA"));
    const int n = numero_dua(texto);
    if (n == 0) return rehusado(ResultadoDua::NumeroIncorrecto, QStringLiteral("Numero de DUA Incorrecto"));

    // The padding to width 6 is done with blanks, so 123 arrives here as three blanks and "123".
    const QString dua = CompletarConCeros(QStringLiteral("%1").arg(n, 6));
    Documentos& documentos = *puesto.documentos;
    const int guardado = documentos.existe_el_documento(dua, ano, TIPO_DUA);
    DescargaDua descarga(documentos, puesto.configuracion().codDepo, *puesto.despachantes, *puesto.clientes);
    return descarga.actualizar(dua, ano, guardado);
}
