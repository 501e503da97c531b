/*
 * Reads the arguments from left to right, offering each to the known options in turn, and checks
 * the collected values only at the end. Options may therefore come in any order, and a repeated
 * one keeps its last value.
 */
#include "sandbox_options.h"

#include <QFileInfo>

namespace sandbox {
namespace {

// "--name value" or "--name=value"; answers false when the value is missing.
bool takeValue(const QStringList& args, qsizetype& i, const QString& name, QString& value) {
    const QString arg = args[i];
    if (arg.startsWith(name + QLatin1Char('='))) {
        value = arg.mid(name.size() + 1);
        return true;
    }
    // On false the index has not moved, so the caller can try the next option and still name this
    // argument in its error.
    if (arg != name || i + 1 >= args.size()) return false;
    // The next argument is taken whatever it looks like: after "--trusted-ca", even "--port"
    // becomes the value.
    value = args[++i];
    return true;
}

bool checkOptions(const Options& o, QString& error) {
    if (o.port < 0 || o.port > 65535) error = QStringLiteral("--port needs a number from 0 to 65535");
    else if (o.trustedCa.isEmpty()) error = QStringLiteral("--trusted-ca is required");
    else if (!QFileInfo(o.trustedCa).isReadable()) error = QStringLiteral("cannot read ") + o.trustedCa;
    // Success is judged by the text alone, so `error` must be empty when parsing starts.
    return error.isEmpty();
}

}  // namespace

QString usage() {
    return QStringLiteral(
        "usage: zarpel-sandbox --port N --trusted-ca CA.pem [--dua-dir DIR] [--data-dsn DSN]\n"
        "Serves the customs relay (and the maker's other services) on 127.0.0.1.\n");
}

std::optional<Options> parse_options(const QStringList& args, QString& error) {
    Options o;
    for (qsizetype i = 0; i < args.size(); ++i) {
        QString value;
        if (takeValue(args, i, QStringLiteral("--port"), value)) {
            bool ok = false;
            o.port = value.toInt(&ok);
            // A failed toInt() gives 0, which would pass as a request for a free port; -1 makes
            // checkOptions refuse it.
            if (!ok) o.port = -1;
        } else if (takeValue(args, i, QStringLiteral("--trusted-ca"), value)) {
            o.trustedCa = value;
        } else if (takeValue(args, i, QStringLiteral("--dua-dir"), value)) {
            o.duaDir = value;
        } else if (takeValue(args, i, QStringLiteral("--data-dsn"), value)) {
            o.dataDsn = value;
        } else {
            error = QStringLiteral("unknown or incomplete argument: ") + args[i];
            return std::nullopt;
        }
    }
    if (!checkOptions(o, error)) return std::nullopt;
    return o;
}

}  // namespace sandbox
