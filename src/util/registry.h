#pragma once
// The registry of the current user, kept as one REGEDIT4 text file
// ($XDG_CONFIG_HOME/Velmora/registry.reg, mode 0600). Keys are sections,
// texts are "name"="value", integers "name"=dword:0000000a. Every write
// rereads the file and replaces it atomically under a file lock, so two
// programs of the workstation do not lose each other's values.
#include <QString>
#include <optional>
#include <stdexcept>

namespace zarpel {

class RegistryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

QString registry_file_path();

// A settings file larger than this is not read: the workstation's settings take a few
// kilobytes, and a file of many megabytes is some other file or a damaged one.
inline constexpr qint64 kRegistryFileMaxBytes = 8 * 1024 * 1024;

// Why the settings file cannot be read as a whole (a folder in its place, no permission,
// too large, not a registry file, a line cut or not understood), naming the file; empty
// when it can, and when there is none yet: a new workstation starts without one.
QString registry_file_fault();

// What a write came to: true when stored; otherwise `fault` says why, naming the file.
struct RegistryWrite {
    QString fault;
    explicit operator bool() const { return fault.isEmpty(); }
};

bool registry_key_exists(const QString& key);
void registry_create_key(const QString& key);
bool registry_value_exists(const QString& key, const QString& name);
// Readers see what could be read of a file that cannot be read as a whole.
// Empty optional when the key or value is missing; RegistryError when the value has the other type.
std::optional<QString> registry_read_text(const QString& key, const QString& name);
std::optional<qint32> registry_read_int(const QString& key, const QString& name);
// Writers create the key. They leave a file that cannot be read as a whole as it is,
// so that what it holds is not lost.
RegistryWrite registry_write_text(const QString& key, const QString& name, const QString& value);
RegistryWrite registry_write_int(const QString& key, const QString& name, qint32 value);
// Settings made on first read: a missing value is stored as an empty text or 0, so
// the technician finds it to fill in; a value of the other type counts as unset and
// stays as it is.
QString registry_text_or_make(const QString& key, const QString& name);
qint32 registry_int_or_make(const QString& key, const QString& name);

}  // namespace zarpel
