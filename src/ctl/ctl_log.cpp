/*
 * Prints the lines of the workstation's log, optionally from a given date. Lines go to stdout and
 * notices to stderr, so redirected output holds log lines alone.
 */
#include "ctl_log.h"

#include "bitacora.h"

#include <QDate>

#include <cstdio>

int ctl_log(const QStringList& args) {
    // Stays null when --desde is not given; the notice below uses isValid() to tell the two cases
    // apart.
    QDate desde;
    if (args.size() == 2 && args[0] == "--desde") {
        desde = QDate::fromString(args[1], "dd/MM/yyyy");
        if (!desde.isValid()) {
            std::fprintf(stderr, "zarpelctl log: la fecha %s no es DD/MM/AAAA\n", qPrintable(args[1]));
            return 2;
        }
    } else if (!args.isEmpty()) {
        std::fprintf(stderr, "uso: zarpelctl log [--desde DD/MM/AAAA]\n");
        return 2;
    }
    const QStringList lines = zarpel::bitacora::lineas(desde);
    // An empty log is not a failure: the notice names the file and the command still ends with 0.
    if (lines.isEmpty()) std::fprintf(stderr, "(el registro %s no tiene lineas%s)\n", qPrintable(zarpel::bitacora::ruta()),
                                      desde.isValid() ? qPrintable(" desde el " + args[1]) : "");
    for (const QString& line : lines) std::printf("%s\n", qPrintable(line));
    return 0;
}
