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

bool registry_key_exists(const QString& key);
void registry_create_key(const QString& key);
bool registry_value_exists(const QString& key, const QString& name);
// Empty optional when the key or value is missing; RegistryError when the value has the other type.
std::optional<QString> registry_read_text(const QString& key, const QString& name);
std::optional<qint32> registry_read_int(const QString& key, const QString& name);
// Writers create the key; they answer false when the file could not be written.
bool registry_write_text(const QString& key, const QString& name, const QString& value);
bool registry_write_int(const QString& key, const QString& name, qint32 value);
// Settings made on first read: a missing value is stored as an empty text or 0, so
// the technician finds it to fill in; a value of the other type counts as unset and
// stays as it is.
QString registry_text_or_make(const QString& key, const QString& name);
qint32 registry_int_or_make(const QString& key, const QString& name);

}  // namespace zarpel
