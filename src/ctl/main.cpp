// zarpelctl: the technician's companion of the gate workstation. It works on
// behalf of "zarpel" and shares its settings, data sources and certificates.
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

void usage(const std::map<QString, ctl::Command>& commands) {
    std::fprintf(stderr, "uso: zarpelctl COMANDO [argumentos]\n\ncomandos:\n");
    for (const auto& [name, c] : commands) std::fprintf(stderr, "  %-10s %s\n", qPrintable(name), c.help);
}

}  // namespace

int main(int argc, char** argv) {
    // No command opens a window; the voucher is laid out with fonts, which need a
    // graphical application, and this one needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    zarpel::set_program_name("zarpel");
    zarpel::install_web_transport();
    ctl::instalo_progreso();
    // Tests only: the crash tests stop the command at a chosen statement, as a kill would.
    if (const int k = qEnvironmentVariableIntValue("ZARPEL_TEST_KILL_AT_STATEMENT"); k > 0)
        zarpel::odbc::kill_at_statement_for_test(static_cast<quint64>(k));
    const auto commands = ctl::commands();
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty() || !commands.count(args.first())) {
        usage(commands);
        return 2;
    }
    const QString name = args.takeFirst();
    // Every command but the check works on the settings: with a file that cannot be read
    // whole it would work on defaults, or write over what the file holds.
    if (const QString fault = zarpel::registry_file_fault(); !fault.isEmpty() && name != "check") {
        std::fprintf(stderr, "zarpelctl %s: %s\n", qPrintable(name), qPrintable(fault));
        return 1;
    }
    try {
        return commands.at(name).run(args);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zarpelctl %s: %s\n", qPrintable(name), e.what());
        return 1;
    }
}
