#pragma once
// The contents of the registry stand-in and their REGEDIT4 text form.
// Key paths and value names compare without regard to letter case, as in the
// Windows registry; the spelling first written is kept.
#include <QByteArray>
#include <QHash>
#include <QString>
#include <vector>

namespace zarpel {

struct RegistryValue {
    enum class Kind { Text, Int, Other };

    QString name;  // empty: the key's default value, written as @
    Kind kind = Kind::Text;
    QString text;
    qint32 number = 0;
    QString raw;  // a value of any other type, kept exactly as it was written

    static RegistryValue textValue(const QString& name, const QString& text);
    static RegistryValue intValue(const QString& name, qint32 number);
    bool sameData(const RegistryValue& other) const;
};

struct RegistryKey {
    QString path;  // full path, starting with the hive name
    std::vector<RegistryValue> values;  // in the order first written; change them through put()

    const RegistryValue* findValue(const QString& name) const;
    RegistryValue* findValue(const QString& name);
    // Replaces the value of the same name, or adds it at the end.
    void put(const RegistryValue& value);

private:
    QHash<QString, size_t> byName_;  // case-folded name -> position in values
};

class RegistryHive {
public:
    // Lines that cannot be understood are dropped; values of unknown types are kept.
    // `fault`, when given, receives why the text is not a registry file that can be read
    // as a whole (the first line at fault), or stays empty. Time grows with the size only.
    static RegistryHive parse(const QByteArray& bytes, QString* fault = nullptr);
    QByteArray serialize() const;

    // `path` is relative to HKEY_CURRENT_USER ("Software\Velmora\zarpel").
    const RegistryKey* findKey(const QString& path) const;
    bool keyExists(const QString& path) const;
    // Creates the key and its parents; answers whether anything was added.
    [[nodiscard]] bool createKey(const QString& path);
    // Creates the key when missing; answers whether anything changed.
    [[nodiscard]] bool setValue(const QString& path, const RegistryValue& value);

    // The full path ("HKEY_CURRENT_USER\...") of a path relative to the current user.
    static QString currentUserPath(const QString& path);

private:
    RegistryKey& keyFor(const QString& fullPath);  // adds an empty key when missing
    const RegistryKey* findFull(const QString& fullPath) const;
    [[nodiscard]] bool addKey(const QString& fullPath);

    std::vector<RegistryKey> keys_;
    QHash<QString, qsizetype> index_;  // case-folded full path -> position in keys_
};

}  // namespace zarpel
