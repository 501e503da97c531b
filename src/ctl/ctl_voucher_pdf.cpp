#include "ctl_voucher_pdf.h"

#include "puesto.h"
#include "rtf_render.h"
#include "voucher_plantilla.h"

#include <QFile>
#include <cstdio>

namespace ctl {

bool escribo_voucher_pdf(Puesto& puesto, int idMov, const QString& pdf) {
    const QString carpeta = puesto.configuracion->dir_voucher;
    const QString rtf = puesto.movimientos->imprimo_voucher(carpeta, idMov);
    QString error;
    const bool escrito = zarpel::report::render_rtf_to_pdf(rtf, pdf, &error, ruta_plantilla_voucher(carpeta));
    // The generated file is only the way to the page, as after printing at the gate.
    QFile::remove(rtf);
    if (!escrito) std::fprintf(stderr, "%s\n", qPrintable(error));
    return escrito;
}

}  // namespace ctl
