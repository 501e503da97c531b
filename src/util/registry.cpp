/*
 * Reads and changes the settings file, keeping the last parsed contents in a cache. Reads go
 * through loadHive, which reuses the cached hive while path and stamp match and treats a missing
 * file as an empty hive. Writes go through updateHive: it makes the folder, takes the lock, loads
 * the current contents, changes a copy and replaces the file by rename. The new hive then takes
 * the place of the cached one, which is not altered itself.
 */
#include "registry.h"

#include "folders.h"
#include "registry_file.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <optional>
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
    // No real file has a size of -1, so a default stamp matches none.
    off_t size = -1;
    timespec modified{};

    static FileStamp of(const struct stat& st) { return {st.st_dev, st.st_ino, st.st_size, st.st_mtim}; }
    bool operator==(const FileStamp& o) const {
        return device == o.device && inode == o.inode && size == o.size &&
               modified.tv_sec == o.modified.tv_sec && modified.tv_nsec == o.modified.tv_nsec;
    }
};

// What the file held when last read: what could be read of it, and why not all of it.
struct Loaded {
    std::shared_ptr<const RegistryHive> hive;  // null when nothing could be read
    QString fault;                             // empty when the file was read as a whole
};

// The cache holds this one entry; remembering another path displaces it.
struct Snapshot {
    QString path;
    FileStamp stamp;
    Loaded loaded;
};

// Guards the snapshot during the lookup or the swap only. Reading and parsing happen outside it,
// so two threads may parse the same file at once, and the last to finish stays in the cache.
std::mutex& cacheMutex() { static std::mutex m; return m; }
Snapshot& cache() { static Snapshot s; return s; }

std::optional<Loaded> cached(const QString& path, const FileStamp& stamp) {
    std::lock_guard guard(cacheMutex());
    const Snapshot& s = cache();
    if (s.loaded.hive && s.path == path && s.stamp == stamp) return s.loaded;
    return std::nullopt;
}

void remember(const QString& path, const FileStamp& stamp, const Loaded& loaded) {
    std::lock_guard guard(cacheMutex());
    cache() = {path, stamp, loaded};
}

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

QString unreadable(const QString& path, const QString& why) {
    return QStringLiteral("No se puede leer la configuracion del puesto en %1: %2").arg(path, why);
}

QString openFault(int error) {
    if (error == EACCES) return QStringLiteral("no hay permiso para leerlo");
    return QStringLiteral("no se puede abrir (%1)").arg(systemError(error));
}

// The whole file into `bytes`; the reason when it cannot be read.
QString readAllOf(int fd, qint64 size, QByteArray& bytes) {
    bytes.resize(static_cast<qsizetype>(size));
    qint64 done = 0;
    while (done < size) {
        // read() may deliver less than was asked for, so the loop goes on from `done` until the
        // expected size is reached.
        const ssize_t n = ::read(fd, bytes.data() + done, static_cast<size_t>(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return QStringLiteral("no se pudo leer entero (%1)").arg(systemError(errno));
        if (n == 0) break;  // cut while being read: what arrived is judged as it stands
        done += n;
    }
    bytes.resize(static_cast<qsizetype>(done));
    return {};
}

// The contents of the file; an empty hive when it does not exist.
Loaded loadHive(const QString& path) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) return {std::make_shared<const RegistryHive>(), {}};
        return {nullptr, unreadable(path, openFault(errno))};
    }
    struct stat st {};
    // The stamp comes from the open descriptor, not from the path, so it belongs to the very file
    // being read even if a writer renames a new one into place meanwhile.
    const bool statted = ::fstat(fd, &st) == 0;
    const FileStamp stamp = FileStamp::of(st);
    QString fault;
    QByteArray bytes;
    // The order of the tests matters: the size is checked before any buffer is allocated, so a
    // file of 9 MiB is refused without reading a byte of it.
    if (!statted) fault = QStringLiteral("no se puede leer (%1)").arg(systemError(errno));
    else if (S_ISDIR(st.st_mode)) fault = QStringLiteral("es una carpeta, no un archivo");
    else if (st.st_size > kRegistryFileMaxBytes)
        fault = QStringLiteral("mide %1 bytes, mas que los %2 (8 MiB) que se leen de un archivo de configuracion")
                    .arg(st.st_size)
                    .arg(kRegistryFileMaxBytes);
    else if (auto hit = cached(path, stamp)) {
        ::close(fd);
        // The fault comes along with the cached hive, so a damaged file is still reported without
        // being parsed again.
        return *hit;
    } else {
        fault = readAllOf(fd, st.st_size, bytes);
    }
    ::close(fd);
    // Nothing is remembered in this case, so the next call tries the file again.
    if (!fault.isEmpty()) return {nullptr, unreadable(path, fault)};
    QString contentFault;
    // Parsing goes on past a damaged line, so the hive may hold values even when a content fault
    // is set. Both are remembered together.
    Loaded loaded{std::make_shared<const RegistryHive>(RegistryHive::parse(bytes, &contentFault)), {}};
    if (!contentFault.isEmpty()) loaded.fault = unreadable(path, contentFault);
    remember(path, stamp, loaded);
    return loaded;
}

// Turns a file that could not be read at all into an empty hive: its values then look missing, and
// the reason is available only from registry_file_fault().
std::shared_ptr<const RegistryHive> loadForReading() {
    auto hive = loadHive(registry_file_path()).hive;
    return hive ? hive : std::make_shared<const RegistryHive>();
}

// The reason when the settings folder cannot be made.
QString ensureConfigDir() {
    const QString dir = config_dir();
    QDir().mkpath(QFileInfo(dir).absolutePath());
    // The parents are made with default permissions, but the last folder is made by mkdir so that
    // it has mode 0700 from the start. A folder that already exists keeps its mode.
    if (::mkdir(QFile::encodeName(dir).constData(), 0700) == 0) return {};
    const int error = errno;
    if (error == EEXIST && QFileInfo(dir).isDir()) return {};
    if (error == EEXIST) return QStringLiteral("No se pudo crear la carpeta de la configuracion %1: hay un archivo con ese nombre").arg(dir);
    return QStringLiteral("No se pudo crear la carpeta de la configuracion %1 (%2)").arg(dir, systemError(error));
}

// Holds an exclusive flock on the lock file beside the registry file.
class WriterLock {
public:
    // The lock needs a file of its own: the registry file is replaced by rename, and a lock on it
    // would stay with the old inode. O_CLOEXEC keeps a program started meanwhile from inheriting
    // the descriptor and holding the lock on.
    explicit WriterLock(const QString& lockPath)
        : fd_(::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        if (fd_ < 0) error_ = errno;
        // Waits for as long as another writer holds the lock.
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            error_ = errno;
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~WriterLock() {
        if (fd_ >= 0) ::close(fd_);  // closing releases the lock
    }
    // A copy would close the same descriptor a second time.
    WriterLock(const WriterLock&) = delete;
    WriterLock& operator=(const WriterLock&) = delete;
    bool held() const { return fd_ >= 0; }
    int error() const { return error_; }

private:
    int fd_;
    int error_ = 0;
};

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, static_cast<size_t>(left));
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as a failure too, since retrying could loop without end.
        if (n <= 0) return false;
        p += n;
        left -= n;
    }
    return true;
}

// Writes the hive to a private temporary file and renames it over the registry file;
// the reason when it could not.
QString replaceFile(const QString& path, const std::shared_ptr<const RegistryHive>& hive) {
    const QByteArray bytes = hive->serialize();
    if (bytes.size() > kRegistryFileMaxBytes)
        return QStringLiteral("No se guardo: la configuracion pasaria de 8 MiB, mas de lo que se lee despues");
    // The temporary file lies in the same folder because rename cannot cross file systems.
    // mkostemp replaces the X's in place, so `tmpl` holds the real name afterwards.
    QByteArray tmpl = QFile::encodeName(path) + ".XXXXXX";
    const int fd = ::mkostemp(tmpl.data(), O_CLOEXEC);  // created with mode 0600
    if (fd < 0) return QStringLiteral("No se pudo escribir en la carpeta de %1 (%2)").arg(path, systemError(errno));
    struct stat st {};
    // fsync comes before the rename, so that a crash does not leave the final name on contents
    // that had not reached the disk. fstat comes after the last write to get the final size and
    // time; the rename changes neither these nor the inode.
    bool ok = ::fchmod(fd, 0600) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0 && ::fstat(fd, &st) == 0;
    // Saved before close(), which may overwrite errno; it has a meaning only when `ok` is false.
    int error = errno;
    // close() can still report a write error. An earlier error is the one kept.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(tmpl.constData(), QFile::encodeName(path).constData()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(tmpl.constData());
        return QStringLiteral("No se pudo escribir %1 (%2)").arg(path, systemError(error));
    }
    // The stamp taken before the rename matches the file now in place, so the next read needs no
    // parsing.
    remember(path, FileStamp::of(st), Loaded{hive, {}});
    return {};
}

// Read-modify-write under the lock. `change` answers whether it changed anything;
// an unchanged hive is not written again.
template <typename Change>
RegistryWrite updateHive(Change change) {
    if (QString fault = ensureConfigDir(); !fault.isEmpty()) return {fault};
    const QString path = registry_file_path();
    WriterLock lock(path + ".lock");
    if (!lock.held()) return {QStringLiteral("No se pudo bloquear %1.lock (%2)").arg(path, systemError(lock.error()))};
    // Loaded under the lock, so the change is applied on top of what other programs have stored up
    // to now.
    const Loaded current = loadHive(path);
    if (!current.fault.isEmpty()) return {current.fault + QStringLiteral(". No se cambio, para no perder lo que guarda")};
    // Without a fault there is a hive to copy. The copy is needed because the loaded one is shared
    // with the cache.
    auto next = std::make_shared<RegistryHive>(*current.hive);
    // An empty fault counts as success, so a write that changes nothing answers true.
    if (!change(*next)) return {};
    return {replaceFile(path, next)};
}

const RegistryValue* findValue(const RegistryHive& hive, const QString& key, const QString& name) {
    const RegistryKey* k = hive.findKey(key);
    return k ? k->findValue(name) : nullptr;
}

}  // namespace

QString registry_file_path() { return config_dir() + "/registry.reg"; }

bool registry_key_exists(const QString& key) { return loadForReading()->keyExists(key); }

void registry_create_key(const QString& key) {
    // A key known only through its subkeys counts as existing, so no section is added for it.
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

QString registry_file_fault() { return loadHive(registry_file_path()).fault; }

// Storing the value already there leaves the file untouched, unless the key itself was missing its
// section or a parent's.
RegistryWrite registry_write_text(const QString& key, const QString& name, const QString& value) {
    return updateHive([&](RegistryHive& hive) { return hive.setValue(key, RegistryValue::textValue(name, value)); });
}

RegistryWrite registry_write_int(const QString& key, const QString& name, qint32 value) {
    return updateHive([&](RegistryHive& hive) { return hive.setValue(key, RegistryValue::intValue(name, value)); });
}

QString registry_text_or_make(const QString& key, const QString& name) {
    try {
        if (const auto v = registry_read_text(key, name)) return *v;
    } catch (const RegistryError&) {
        return {};
    }
    // Reached only when the value is missing. If the write is refused, the caller still gets the
    // empty text.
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
