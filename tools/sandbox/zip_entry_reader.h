#pragma once
// Reads the one entry of an uploaded ZIP archive.
#include <QByteArray>
#include <QString>
#include <optional>

namespace sandbox {

struct ZipEntry {
    QString name;
    QByteArray content;
};

// The archive's only entry; empty when the bytes are no ZIP archive or it does
// not hold exactly one entry.
std::optional<ZipEntry> only_zip_entry(const QByteArray& archive);

}  // namespace sandbox
