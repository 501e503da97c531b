#pragma once
// The sandbox's command line:
//   zarpel-sandbox --port N --trusted-ca CA.pem [--dua-dir DIR] [--data-dsn DSN]
// Port 0 takes a free port; the address in use is printed on the first line of output.
#include <QString>
#include <QStringList>
#include <optional>

namespace sandbox {

struct Options {
    int port = -1;
    QString trustedCa;   // certificate authorities the relay accepts signatures from
    QString duaDir;      // answers of the DUA service
    QString dataDsn;     // data source behind the remote data service
};

// Empty with `error` set when the command line is wrong.
std::optional<Options> parse_options(const QStringList& args, QString& error);
QString usage();

}  // namespace sandbox
