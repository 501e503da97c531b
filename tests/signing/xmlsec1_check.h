#pragma once
// The xmlsec1 command as the independent judge of a signature.
#include <QString>
#include <QStringList>

namespace zt {

struct VerifyResult {
    bool ok = false;
    QString output;  // what the command said, for failure messages
};

// Verifies the signed text with `xmlsec1 --verify` and the given key options
// (for example {"--trusted-pem", caFile}).
VerifyResult xmlsec1_verify(const QString& signedText, const QStringList& keyOptions, const QString& workFolder);

// A trip message of the customs exchange, lines joined by CR LF as the gate entry does.
QString trip_message(int containers, const QString& observation = {});

}  // namespace zt
