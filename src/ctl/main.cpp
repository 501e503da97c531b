// zarpelctl: the technician's companion of the gate workstation. It works on
// behalf of "zarpel" and shares its settings, data sources and certificates.
#include "bitacora.h"
#include "ctl_terminal.h"
#include "odbc.h"
#include "registry.h"
#include "settings.h"
#include "web_transport.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

#include "ctl_commands.h"
#include "ctl_progreso.h"

namespace {

void usage(FILE* to, const std::map<QString, ctl::Command>& commands) {
    std::fprintf(to, "uso: zarpelctl [--verbose] COMANDO [argumentos]\n\ncomandos:\n");
    for (const auto& [name, c] : commands) std::fprintf(to, "  %-10s %s\n", qPrintable(name), c.help);
    std::fprintf(to, "\n  --verbose  cada intercambio y error tambien en la salida de errores\n"
                     "  --version  muestra la version\n"
                     "El registro del puesto: %s (zarpelctl log). Mas en zarpelctl(1).\n",
                 qPrintable(zarpel::bitacora::ruta()));
}

// What the log keeps of a command: its name and how it ended, never its arguments (a
// setting's value may be a password).
int run_logged(const QString& name, const ctl::Command& command, const QStringList& args) {
    try {
        const int code = command.run(args);
        zarpel::bitacora::accion("zarpelctl " + name, code == 0 ? "ok" : "salida " + QString::number(code));
        return code;
    } catch (const zarpel::odbc::OdbcError& e) {
        zarpel::bitacora::error("zarpelctl " + name + ": " + e.text(), e.sqlState());
        std::fprintf(stderr, "zarpelctl %s: %s\n", qPrintable(name), e.what());
    } catch (const std::exception& e) {
        zarpel::bitacora::error("zarpelctl " + name + ": " + QString::fromUtf8(e.what()));
        std::fprintf(stderr, "zarpelctl %s: %s\n", qPrintable(name), e.what());
    }
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    // No command opens a window; the voucher is laid out with fonts, which need a
    // graphical application, and this one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    zarpel::bitacora::set_programa("zarpelctl");
    zarpel::install_web_transport();
    ctl::pregunto_en_la_terminal();
    ctl::instalo_progreso();
    // Tests only: the crash tests stop the command at a chosen statement, as a kill would.
    if (const int k = qEnvironmentVariableIntValue("ZARPEL_TEST_KILL_AT_STATEMENT"); k > 0)
        zarpel::odbc::kill_at_statement_for_test(static_cast<quint64>(k));
    if (const int k = qEnvironmentVariableIntValue("ZARPEL_TEST_KILL_AT_COMMIT"); k > 0)
        zarpel::odbc::kill_at_commit_for_test(static_cast<quint64>(k));
    const auto commands = ctl::commands();
    QStringList args = app.arguments().mid(1);
    if (args.removeAll("--verbose") > 0) zarpel::bitacora::set_detallado(true);
    if (!args.isEmpty() && (args.first() == "--help" || args.first() == "-h" || args.first() == "help")) {
        usage(stdout, commands);
        return 0;
    }
    if (!args.isEmpty() && args.first() == "--version") {
        std::printf("zarpelctl %s\n", ZARPEL_VERSION);
        return 0;
    }
    if (args.isEmpty() || !commands.count(args.first())) {
        if (!args.isEmpty()) std::fprintf(stderr, "zarpelctl: no hay un comando \"%s\"\n", qPrintable(args.first()));
        usage(stderr, commands);
        return 2;
    }
    const QString name = args.takeFirst();
    // Every command but the check works on the settings: with a file that cannot be read
    // whole it would work on defaults, or write over what the file holds.
    if (const QString fault = zarpel::registry_file_fault(); !fault.isEmpty() && name != "check") {
        std::fprintf(stderr, "zarpelctl %s: %s\n", qPrintable(name), qPrintable(fault));
        return 1;
    }
    return run_logged(name, commands.at(name), args);
}
