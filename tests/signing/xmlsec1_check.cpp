/*
 * Runs the xmlsec1 command on a text saved to a file and reports its verdict with what it printed,
 * and builds XML messages of a chosen size. A file that cannot be opened, a command that cannot
 * run and a rejected signature all come back as ok false, not as an exception. trip_message()
 * touches no file and depends only on its arguments.
 */
#include "xmlsec1_check.h"

#include <QFile>
#include <QProcess>

namespace zt {

VerifyResult xmlsec1_verify(const QString& signedText, const QStringList& keyOptions, const QString& workFolder) {
    const QString file = workFolder + "/to-verify.xml";
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return {false, "cannot write " + file};
    out.write(signedText.toUtf8());
    // Closing flushes QFile's buffer, so the child process finds the text on disk when it starts.
    out.close();
    QProcess xmlsec1;
    xmlsec1.setProcessChannelMode(QProcess::MergedChannels);
    xmlsec1.start(XMLSEC1_COMMAND, QStringList{"--verify"} + keyOptions + QStringList{file});
    if (!xmlsec1.waitForFinished(-1)) return {false, "xmlsec1 did not run"};
    // Both tests are needed: exitCode() has a meaning only after a normal exit, so a crash must
    // not count as a pass.
    return {xmlsec1.exitStatus() == QProcess::NormalExit && xmlsec1.exitCode() == 0,
            QString::fromLocal8Bit(xmlsec1.readAll())};
}

QString trip_message(int containers, const QString& observation) {
    QStringList lines{"<DAE xmlns=\"http://www.aduanas.gub.uy/LUCIA/DAE\">",
                      "<TipoDocumento>4</TipoDocumento>",
                      "<IdDocumento>210000000012</IdDocumento>",
                      "<FechaHoraDocumentoElectronico>2023-06-13T14:05:09</FechaHoraDocumentoElectronico>",
                      "<CodigoIntercambio>VIAJES</CodigoIntercambio>",
                      "<Objeto>",
                      "<Movimientos>",
                      "<Movimiento>",
                      "<Viaje>2023001234</Viaje>",
                      "<Ordinal>3</Ordinal>",
                      "<Recinto>9011</Recinto>",
                      "<EntradaSalida>E</EntradaSalida>",
                      "<Matricula>SBA1234</Matricula>",
                      "<Fecha>20230613</Fecha>",
                      "<Hora>14:05</Hora>",
                      "<Operacion>02</Operacion>",
                      "<Ultimo>N</Ultimo>",
                      "<BalanzaPesoVacio>0000</BalanzaPesoVacio>",
                      "<BalanzaPesoLleno>0000</BalanzaPesoLleno>",
                      "<DistanciaBalanza>          0.000</DistanciaBalanza>",
                      "<EnviaContingencia>N</EnviaContingencia>",
                      "<Contenedores>"};
    for (int i = 1; i <= containers; ++i) {
        // The number goes into the code: 2 containers give ABCD-123451-7 and ABCD-123452-7. From
        // 10 on the code is a digit longer (ABCD-1234510-7), and 0 leaves the list empty.
        lines << "<Contenedor>" << QString("<ContenedorCodigo>ABCD-12345%1-7</ContenedorCodigo>").arg(i);
        // Inserted as it stands, without XML escaping, so the caller must pass text that is valid
        // inside an element.
        if (!observation.isEmpty()) lines << "<ContenedorObservacion>" + observation + "</ContenedorObservacion>";
        lines << "</Contenedor>";
    }
    lines << "</Contenedores>" << "<Precintos>" << "</Precintos>" << "<Actas>" << "</Actas>" << "</Movimiento>"
          << "</Movimientos>" << "</Objeto>" << "</DAE>";
    return lines.join("\r\n");
}

}  // namespace zt
