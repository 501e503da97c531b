/*
 * Reads certificate files through a process-wide cache keyed by path and checked against a stamp
 * of the file's identity, size and times. read_cert_store lists a folder and passes each file to
 * read_certificate_file, which takes the stamp, looks in the cache and otherwise reads the file
 * and stores the outcome. The cache is touched only under cache_mutex, while reading happens
 * outside it. read_pkcs12_file bypasses the cache, as its password comes from the caller.
 */
#include "cert_store.h"

#include "cert_file_reader.h"
#include "cert_store_seam.h"
#include "folders.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace zarpel {

namespace {

// Identifies one version of a file: a replaced, rewritten or re-permissioned
// file is read (and its password asked) again.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    long long modified = 0;
    // The change time moves on a chmod that leaves content and modification time alone, so a file
    // refused for its permissions is tried again once they are mended.
    long long changed = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stamp_of(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    const auto nanos = [](const timespec& t) { return t.tv_sec * 1000000000LL + t.tv_nsec; };
    return FileStamp{st.st_dev, st.st_ino, st.st_size, nanos(st.st_mtim), nanos(st.st_ctim)};
}

struct CachedRead {
    FileStamp stamp;
    std::vector<StoredCertificatePtr> certificates;
};

std::mutex cache_mutex;
std::map<QString, CachedRead>& cache() {
    static std::map<QString, CachedRead> reads;
    return reads;
}

CertFileRead read_file_now(const QString& path) {
    switch (cert_file_kind(path)) {
        case CertFileKind::Pkcs12:
            return read_pkcs12(path, [&path] { return ask_pkcs12_password(path); });
        case CertFileKind::CertificatesOnly:
            return read_certificates_only(path);
        case CertFileKind::Ignored:
            break;
    }
    // An ignored kind yields neither certificates nor a problem, so no warning follows.
    return {};
}

QStringList store_files(const QString& folder) {
    QStringList files = QDir(folder).entryList(QDir::Files | QDir::Readable, QDir::NoSort);
    files.erase(std::remove_if(files.begin(), files.end(),
                               [](const QString& name) {
                                   return name.startsWith('.') || cert_file_kind(name) == CertFileKind::Ignored;
                               }),
                files.end());
    // Plain code-point order, the same under every locale.
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) { return a.compare(b) < 0; });
    return files;
}

}  // namespace

QString personal_store_dir() { return data_dir() + QStringLiteral("/certs/MY"); }

std::vector<StoredCertificatePtr> read_certificate_file(const QString& path) {
    // Taken before the read: if the file changes meanwhile, the cache holds the old stamp and the
    // next call reads again.
    const std::optional<FileStamp> stamp = stamp_of(path);
    if (!stamp) return {};
    {
        std::lock_guard lock(cache_mutex);
        auto found = cache().find(path);
        if (found != cache().end() && found->second.stamp == *stamp) return found->second.certificates;
    }
    // Not under the lock: the password question may open a dialog.
    CertFileRead read = read_file_now(path);
    if (!read.problem.isEmpty()) warn_cert_store(read.problem);
    std::lock_guard lock(cache_mutex);
    // Failures are cached too, as an empty list, which keeps the warning and the password question
    // from repeating while the file stays the same.
    cache()[path] = CachedRead{*stamp, read.certificates};
    return read.certificates;
}

std::vector<StoredCertificatePtr> read_cert_store(const QString& folder) {
    std::vector<StoredCertificatePtr> all;
    for (const QString& name : store_files(folder)) {
        std::vector<StoredCertificatePtr> fromFile = read_certificate_file(folder + '/' + name);
        all.insert(all.end(), fromFile.begin(), fromFile.end());
    }
    return all;
}

StoredCertificatePtr read_pkcs12_file(const QString& path, const QString& password) {
    // A missing file answers null without a warning, unlike a failed read.
    if (!QFile::exists(path)) return nullptr;
    CertFileRead read = read_pkcs12(path, [&password] { return std::optional<QString>(password); });
    if (!read.problem.isEmpty()) warn_cert_store(read.problem);
    if (read.certificates.empty()) return nullptr;
    // This is the key's certificate or, when none matched the key, the first of the chain.
    return read.certificates.front();
}

void forget_cert_store_reads() {
    std::lock_guard lock(cache_mutex);
    cache().clear();
}

}  // namespace zarpel
