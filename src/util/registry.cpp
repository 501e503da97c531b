#include "registry.h"

#include "folders.h"
#include "registry_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zarpel {
namespace {

// The same file identity and stamp means the same contents: writers always
// replace the file by rename, so an in-place change would also change the stamp.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = -1;
    timespec modified{};

    static FileStamp of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

struct Snapshot {
    QString path;
    FileStamp stamp;
    std::shared_ptr<const RegistryHive> hive;
};

std::mutex& cacheMutex() { static std::mutex m; return m; }
Snapshot& cache() { static Snapshot s; return s; }

std::shared_ptr<const RegistryHive> cached(const QString& path, const FileStamp& stamp) {
    std::lock_guard guard(cacheMutex());
    const Snapshot& s = cache();
    return s.hive && s.path == path && s.stamp == stamp ? s.hive : nullptr;
}

void remember(const QString& path, const FileStamp& stamp, std::shared_ptr<const RegistryHive> hive) {
    std::lock_guard guard(cacheMutex());
    cache() = {path, stamp, std::move(hive)};
}

// The contents of the file; an empty hive when it does not exist, null when it
// exists but cannot be read (a writer must then leave it alone).
std::shared_ptr<const RegistryHive> loadHive(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return file.exists() ? nullptr : std::make_shared<const RegistryHive>();
    struct stat st {};
    if (::fstat(file.handle(), &st) != 0) return nullptr;
    const FileStamp stamp = FileStamp::of(st);
    if (auto hit = cached(path, stamp)) return hit;
    auto hive = std::make_shared<const RegistryHive>(RegistryHive::parse(file.readAll()));
    remember(path, stamp, hive);
    return hive;
}

std::shared_ptr<const RegistryHive> loadForReading() {
    auto hive = loadHive(registry_file_path());
    return hive ? hive : std::make_shared<const RegistryHive>();
}

bool ensureConfigDir() {
    const QString dir = config_dir();
    QDir().mkpath(QFileInfo(dir).absolutePath());
    const int rc = ::mkdir(QFile::encodeName(dir).constData(), 0700);
    return rc == 0 || errno == EEXIST;
}

// Holds an exclusive flock on the lock file beside the registry file.
class WriterLock {
public:
    explicit WriterLock(const QString& lockPath)
        : fd_(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool held() const { return fd_ >= 0; }

private:
    int fd_;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Writes the hive to a private temporary file and renames it over the registry file.
bool replaceFile(const QString& path, const std::shared_ptr<const RegistryHive>& hive) {
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // created with mode 0600
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, hive->serialize()) && ::fsync(fd) == 0 &&
              ::fstat(fd, &st) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(tmpl.constData(), QFile::encodeName(path).constData()) == 0;
    if (!ok) {
        ::unlink(tmpl.constData());
        return false;
    }
    remember(path, FileStamp::of(st), hive);
    return true;
}

// Read-modify-write under the lock. `change` answers whether it changed anything;
// an unchanged hive is not written again.
template <typename Change>
bool updateHive(Change change) {
    if (!ensureConfigDir()) return false;
    const QString path = registry_file_path();
    WriterLock lock(path + ".lock");
    if (!lock.held()) return false;
    auto current = loadHive(path);
    if (!current) return false;
    auto next = std::make_shared<RegistryHive>(*current);
    if (!change(*next)) return true;
    return replaceFile(path, next);
}

const RegistryValue* findValue(const RegistryHive& hive, const QString& key, const QString& name) {
    const RegistryKey* k = hive.findKey(key);
    return k ? k->findValue(name) : nullptr;
}

}  // namespace

QString registry_file_path() { return config_dir() + "/registry.reg"; }

bool registry_key_exists(const QString& key) { return loadForReading()->keyExists(key); }

void registry_create_key(const QString& key) {
    if (registry_key_exists(key)) return;
    updateHive([&](RegistryHive& hive) { return hive.createKey(key); });
}

bool registry_value_exists(const QString& key, const QString& name) {
    return findValue(*loadForReading(), key, name) != nullptr;
}

std::optional<QString> registry_read_text(const QString& key, const QString& name) {
    const RegistryValue* v = findValue(*loadForReading(), key, name);
    if (!v) return std::nullopt;
    if (v->kind != RegistryValue::Kind::Text)
        throw RegistryError(QStringLiteral("Value \"%1\" of \"%2\" is not a text").arg(name, key).toStdString());
    return v->text;
}

std::optional<qint32> registry_read_int(const QString& key, const QString& name) {
    const RegistryValue* v = findValue(*loadForReading(), key, name);
    if (!v) return std::nullopt;
    if (v->kind != RegistryValue::Kind::Int)
        throw RegistryError(QStringLiteral("Value \"%1\" of \"%2\" is not an integer").arg(name, key).toStdString());
    return v->number;
}

bool registry_write_text(const QString& key, const QString& name, const QString& value) {
    return updateHive([&](RegistryHive& hive) { return hive.setValue(key, RegistryValue::textValue(name, value)); });
}

bool registry_write_int(const QString& key, const QString& name, qint32 value) {
    return updateHive([&](RegistryHive& hive) { return hive.setValue(key, RegistryValue::intValue(name, value)); });
}

QString registry_text_or_make(const QString& key, const QString& name) {
    try {
        if (const auto v = registry_read_text(key, name)) return *v;
    } catch (const RegistryError&) {
        return {};
    }
    registry_write_text(key, name, QString());
    return {};
}

qint32 registry_int_or_make(const QString& key, const QString& name) {
    try {
        if (const auto v = registry_read_int(key, name)) return *v;
    } catch (const RegistryError&) {
        return 0;
    }
    registry_write_int(key, name, 0);
    return 0;
}

}  // namespace zarpel
