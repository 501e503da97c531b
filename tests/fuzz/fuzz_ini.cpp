// An INI file of the section-and-key settings. The first line of the input names the
// section and the key ("SECTION=KEY"); the rest is the file.
#include "fuzz_input.h"
#include "ini_archivo.h"

#include <QFile>
#include <QTemporaryDir>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static QTemporaryDir dir;
    const QByteArray input = fuzz::bytes(data, size);
    const qsizetype end = input.indexOf('\n');
    const QString header = QString::fromUtf8(end < 0 ? input : input.left(end));
    const QString path = dir.filePath("fuzz.ini");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return 0;
    file.write(end < 0 ? QByteArray() : input.mid(end + 1));
    file.close();
    (void)zarpel::read_ini_value(path, header.section(u'=', 0, 0), header.section(u'=', 1));
    (void)zarpel::ini_base_name(header);
    return 0;
}
