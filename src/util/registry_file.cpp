#include "registry_file.h"

#include "text_decoding.h"

#include <algorithm>
#include <optional>

namespace zarpel {
namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");

// Components joined by single backslashes: "a\\b\" and "a\b" are the same key.
QString normalizedPath(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString folded(const QString& s) { return s.toCaseFolded(); }

bool sameName(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

// ---- reading ----

// A quoted text starting at `pos` (on the opening quote); `pos` ends after the closing quote.
std::optional<QString> readQuoted(const QString& line, qsizetype& pos) {
    QString out;
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line[i];
        if (c == QLatin1Char('"')) {
            pos = i + 1;
            return out;
        }
        if (c == QLatin1Char('\\') && i + 1 < line.size()) {
            const QChar n = line[++i];
            if (n == QLatin1Char('n')) out += QLatin1Char('\n');
            else if (n == QLatin1Char('r')) out += QLatin1Char('\r');
            else if (n == QLatin1Char('\\') || n == QLatin1Char('"')) out += n;
            else out += QLatin1Char('\\') + n;  // not an escape regedit writes: keep it as it stands
            continue;
        }
        out += c;
    }
    return std::nullopt;
}

std::optional<qint32> readDword(const QString& data) {
    static const QString prefix = QStringLiteral("dword:");
    if (!data.startsWith(prefix, Qt::CaseInsensitive)) return std::nullopt;
    const QString digits = data.mid(prefix.size()).trimmed();
    if (digits.isEmpty() || digits.size() > 8) return std::nullopt;
    bool ok = false;
    const quint32 v = digits.toUInt(&ok, 16);
    if (!ok) return std::nullopt;
    return static_cast<qint32>(v);
}

// The value's data after "=": a text, a dword, or anything else kept raw.
RegistryValue readData(const QString& name, const QString& data) {
    RegistryValue v;
    v.name = name;
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        if (auto text = readQuoted(data, pos)) {
            v.text = *text;
            return v;
        }
    } else if (auto number = readDword(data)) {
        return RegistryValue::intValue(name, *number);
    }
    v.kind = RegistryValue::Kind::Other;
    v.raw = data;
    return v;
}

struct ValueLine {
    QString name;
    QString data;  // after the "=", blanks trimmed
};

std::optional<ValueLine> splitValueLine(const QString& line) {
    qsizetype pos = 0;
    QString name;
    if (line.startsWith(QLatin1Char('@'))) {
        pos = 1;
    } else if (line.startsWith(QLatin1Char('"'))) {
        auto quoted = readQuoted(line, pos);
        if (!quoted) return std::nullopt;
        name = *quoted;
    } else {
        return std::nullopt;
    }
    while (pos < line.size() && line[pos].isSpace()) ++pos;
    if (pos >= line.size() || line[pos] != QLatin1Char('=')) return std::nullopt;
    return ValueLine{name, line.mid(pos + 1).trimmed()};
}

std::optional<RegistryValue> readValueLine(const QString& line) {
    const auto parts = splitValueLine(line);
    if (!parts) return std::nullopt;
    return readData(parts->name, parts->data);
}

// Long binary values continue on the next lines after a trailing backslash. A text never
// does: a broken one that ends in a backslash is kept as it stands, and joining it would
// swallow the line after it each time the file is read again.
bool continuesOnNextLine(const QString& line) {
    if (!line.endsWith(QLatin1Char('\\'))) return false;
    const auto parts = splitValueLine(line);
    return !parts || !parts->data.startsWith(QLatin1Char('"'));
}

bool isHeaderLine(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

// ---- writing ----

QString escaped(const QString& s) {
    QString out;
    out.reserve(s.size() + 8);
    for (const QChar c : s) {
        if (c == QLatin1Char('\\')) out += QStringLiteral("\\\\");
        else if (c == QLatin1Char('"')) out += QStringLiteral("\\\"");
        else if (c == QLatin1Char('\n')) out += QStringLiteral("\\n");
        else if (c == QLatin1Char('\r')) out += QStringLiteral("\\r");
        else out += c;
    }
    return out;
}

QString valueLine(const RegistryValue& v) {
    const QString name = v.name.isEmpty() ? QStringLiteral("@") : QLatin1Char('"') + escaped(v.name) + QLatin1Char('"');
    switch (v.kind) {
    case RegistryValue::Kind::Text:
        return name + QStringLiteral("=\"") + escaped(v.text) + QLatin1Char('"');
    case RegistryValue::Kind::Int:
        return name + QStringLiteral("=dword:") +
               QStringLiteral("%1").arg(static_cast<quint32>(v.number), 8, 16, QLatin1Char('0'));
    case RegistryValue::Kind::Other:
        break;
    }
    return name + QLatin1Char('=') + v.raw;
}

// Parents before children, siblings in case-insensitive order, as regedit exports them.
bool treeOrder(const RegistryKey* a, const RegistryKey* b) {
    const QStringList pa = a->path.split(QLatin1Char('\\'));
    const QStringList pb = b->path.split(QLatin1Char('\\'));
    return std::lexicographical_compare(pa.begin(), pa.end(), pb.begin(), pb.end(),
                                        [](const QString& x, const QString& y) {
                                            return x.compare(y, Qt::CaseInsensitive) < 0;
                                        });
}

}  // namespace

// ---- RegistryValue / RegistryKey ----

RegistryValue RegistryValue::textValue(const QString& name, const QString& text) {
    RegistryValue v;
    v.name = name;
    v.text = text;
    return v;
}

RegistryValue RegistryValue::intValue(const QString& name, qint32 number) {
    RegistryValue v;
    v.name = name;
    v.kind = Kind::Int;
    v.number = number;
    return v;
}

bool RegistryValue::sameData(const RegistryValue& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
    case Kind::Text: return text == o.text;
    case Kind::Int: return number == o.number;
    case Kind::Other: break;
    }
    return raw == o.raw;
}

const RegistryValue* RegistryKey::findValue(const QString& name) const {
    for (const RegistryValue& v : values)
        if (sameName(v.name, name)) return &v;
    return nullptr;
}

RegistryValue* RegistryKey::findValue(const QString& name) {
    return const_cast<RegistryValue*>(std::as_const(*this).findValue(name));
}

// ---- RegistryHive ----

QString RegistryHive::currentUserPath(const QString& path) {
    const QString rest = normalizedPath(path);
    return rest.isEmpty() ? kCurrentUser : kCurrentUser + QLatin1Char('\\') + rest;
}

RegistryHive RegistryHive::parse(const QByteArray& bytes) {
    RegistryHive hive;
    RegistryKey* key = nullptr;
    const QStringList lines = split_lines(decode_text_file(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QString line = lines[i].trimmed();
        if (isHeaderLine(line)) {
            key = &hive.keyFor(normalizedPath(line.mid(1, line.size() - 2)));
            continue;
        }
        // A blank line ends a value: the writer puts one after each key's last.
        while (continuesOnNextLine(line) && i + 1 < lines.size() && !lines[i + 1].trimmed().isEmpty())
            line = line.chopped(1) + lines[++i].trimmed();
        // A continuation cut short by a blank line or the end of the file: the value ends
        // there. A dangling backslash would otherwise join the next value once written.
        while (continuesOnNextLine(line)) line.chop(1);
        if (!key) continue;  // the REGEDIT4 line, comments and blanks before the first key
        if (auto value = readValueLine(line)) {
            if (RegistryValue* old = key->findValue(value->name)) *old = *value;
            else key->values.push_back(*value);
        }
    }
    return hive;
}

QByteArray RegistryHive::serialize() const {
    std::vector<const RegistryKey*> ordered;
    for (const RegistryKey& k : keys_) ordered.push_back(&k);
    std::stable_sort(ordered.begin(), ordered.end(), treeOrder);
    QString out = QStringLiteral("REGEDIT4\n\n");
    for (const RegistryKey* k : ordered) {
        out += QLatin1Char('[') + k->path + QStringLiteral("]\n");
        for (const RegistryValue& v : k->values) out += valueLine(v) + QLatin1Char('\n');
        out += QLatin1Char('\n');
    }
    return out.toUtf8();
}

const RegistryKey* RegistryHive::findFull(const QString& fullPath) const {
    const auto it = index_.constFind(folded(fullPath));
    return it == index_.constEnd() ? nullptr : &keys_[static_cast<size_t>(*it)];
}

const RegistryKey* RegistryHive::findKey(const QString& path) const { return findFull(currentUserPath(path)); }

bool RegistryHive::keyExists(const QString& path) const {
    const QString full = currentUserPath(path);
    if (findFull(full)) return true;
    // A hand-written file may hold a key without its parents; the parents still exist.
    const QString prefix = folded(full) + QLatin1Char('\\');
    return std::any_of(index_.keyBegin(), index_.keyEnd(), [&](const QString& k) { return k.startsWith(prefix); });
}

bool RegistryHive::addKey(const QString& fullPath) {
    if (findFull(fullPath)) return false;
    keyFor(fullPath);
    return true;
}

bool RegistryHive::createKey(const QString& path) {
    bool added = false;
    QString full = kCurrentUser;
    for (const QString& part : normalizedPath(path).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
        full += QLatin1Char('\\') + part;
        added = addKey(full) || added;
    }
    return added;
}

bool RegistryHive::setValue(const QString& path, const RegistryValue& value) {
    const bool added = createKey(path);
    RegistryKey& key = keyFor(currentUserPath(path));
    RegistryValue* old = key.findValue(value.name);
    if (!old) {
        key.values.push_back(value);
        return true;
    }
    if (old->sameData(value)) return added;
    const QString spelling = old->name;
    *old = value;
    old->name = spelling;
    return true;
}

RegistryKey& RegistryHive::keyFor(const QString& fullPath) {
    const QString f = folded(fullPath);
    const auto it = index_.constFind(f);
    if (it != index_.constEnd()) return keys_[static_cast<size_t>(*it)];
    index_.insert(f, static_cast<qsizetype>(keys_.size()));
    keys_.push_back(RegistryKey{fullPath, {}});
    return keys_.back();
}

}  // namespace zarpel
