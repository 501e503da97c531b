#include "registry_file.h"

#include "text_decoding.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace zarpel {
namespace {

const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");

// Components joined by single backslashes: "a\\b\" and "a\b" are the same key.
QString normalizedPath(const QString& path) {
    return path.split(QLatin1Char('\\'), Qt::SkipEmptyParts).join(QLatin1Char('\\'));
}

QString folded(const QString& s) { return s.toCaseFolded(); }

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

bool isHeaderLine(const QString& line) {
    return line.startsWith(QLatin1Char('[')) && line.endsWith(QLatin1Char(']'));
}

bool isFileHeader(const QString& line) {
    return line == QLatin1String("REGEDIT4") || line == QLatin1String("Windows Registry Editor Version 5.00");
}

// Whether a value line holds a text. Taking backslashes off its end never changes the answer:
// they cannot close the name's quote nor come before the data's first character.
bool holdsText(const QString& line) {
    const auto parts = splitValueLine(line);
    return parts && parts->data.startsWith(QLatin1Char('"'));
}

bool isHexDigits(QStringView s) {
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128 && isxdigit(c.unicode()); });
}

// Bytes as regedit writes them: two hexadecimal digits each, separated by commas.
bool isHexList(const QString& list) {
    if (list.trimmed().isEmpty()) return true;  // an empty binary value
    for (const QString& byte : list.split(QLatin1Char(','))) {
        const QString b = byte.trimmed();
        if (b.size() != 2 || !isHexDigits(b)) return false;
    }
    return true;
}

// Whether the data after "=" is whole: a closed text with nothing after it, a dword, or a
// list of bytes (hex: or hex(n):). A dword of odd digits is a value of another type, kept
// as it stands like the binary ones; one without digits was cut.
bool isWholeData(const QString& data) {
    if (data.startsWith(QLatin1Char('"'))) {
        qsizetype pos = 0;
        return readQuoted(data, pos).has_value() && data.mid(pos).trimmed().isEmpty();
    }
    if (data.startsWith(QLatin1String("dword:"), Qt::CaseInsensitive)) return !data.mid(6).trimmed().isEmpty();
    if (data.startsWith(QLatin1String("hex:"), Qt::CaseInsensitive)) return isHexList(data.mid(4));
    if (data.startsWith(QLatin1String("hex("), Qt::CaseInsensitive)) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        return close > 4 && isHexDigits(QStringView(data).mid(4, close - 4)) && isHexList(data.mid(close + 2));
    }
    return false;
}

// The first fault found while reading, with the line it was found on.
class FaultNote {
public:
    explicit FaultNote(QString* out) : out_(out) {
        if (out_) out_->clear();
    }
    void operator()(qsizetype line, const char* what) {
        if (out_ && out_->isEmpty()) *out_ = QStringLiteral("la linea %1 %2").arg(line).arg(QLatin1String(what));
    }
    void whole(const char* what) {
        if (out_ && out_->isEmpty()) *out_ = QLatin1String(what);
    }

private:
    QString* out_;
};

// The value line starting at lines[i], with the lines it continues on; `i` ends on the
// last line taken. Long binary values continue after a trailing backslash. A text never
// does: a broken one that ends in a backslash is kept as it stands, and joining it would
// swallow the line after it each time the file is read again. The joined line is built
// in place, so that a value of many lines costs no more than its length.
QString joinedLine(const QStringList& lines, qsizetype& i, bool& cut) {
    QString line = lines[i].trimmed();
    cut = false;
    if (!line.endsWith(QLatin1Char('\\')) || holdsText(line)) return line;
    // A blank line ends a value: the writer puts one after each key's last.
    while (line.endsWith(QLatin1Char('\\')) && i + 1 < lines.size() && !lines[i + 1].trimmed().isEmpty()) {
        line.chop(1);
        line += lines[++i].trimmed();
    }
    // A continuation cut short by a blank line or the end of the file: the value ends
    // there. A dangling backslash would otherwise join the next value once written.
    if (line.endsWith(QLatin1Char('\\')) && !holdsText(line)) {
        cut = true;
        while (line.endsWith(QLatin1Char('\\'))) line.chop(1);
    }
    return line;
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
struct KeyInOrder {
    QStringList parts;
    const RegistryKey* key;
};

bool treeOrder(const KeyInOrder& a, const KeyInOrder& b) {
    return std::lexicographical_compare(a.parts.begin(), a.parts.end(), b.parts.begin(), b.parts.end(),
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
    const auto it = byName_.constFind(folded(name));
    return it == byName_.constEnd() ? nullptr : &values[*it];
}

RegistryValue* RegistryKey::findValue(const QString& name) {
    return const_cast<RegistryValue*>(std::as_const(*this).findValue(name));
}

void RegistryKey::put(const RegistryValue& value) {
    if (RegistryValue* old = findValue(value.name)) {
        *old = value;
        return;
    }
    byName_.insert(folded(value.name), values.size());
    values.push_back(value);
}

// ---- RegistryHive ----

QString RegistryHive::currentUserPath(const QString& path) {
    const QString rest = normalizedPath(path);
    return rest.isEmpty() ? kCurrentUser : kCurrentUser + QLatin1Char('\\') + rest;
}

RegistryHive RegistryHive::parse(const QByteArray& bytes, QString* fault) {
    RegistryHive hive;
    FaultNote note(fault);
    RegistryKey* key = nullptr;
    bool started = false;  // the REGEDIT4 line, or whatever stands in its place, was seen
    const QStringList lines = split_lines(decode_text_file(bytes));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype number = i + 1;
        const QString trimmed = lines[i].trimmed();
        if (trimmed.isEmpty() || trimmed.startsWith(QLatin1Char(';'))) continue;
        if (!started) {
            started = true;
            if (isFileHeader(trimmed)) continue;
            note.whole("no empieza con la linea REGEDIT4: no es un archivo de registro");
        }
        if (isHeaderLine(trimmed)) {
            key = &hive.keyFor(normalizedPath(trimmed.mid(1, trimmed.size() - 2)));
            continue;
        }
        bool cut = false;
        const QString line = joinedLine(lines, i, cut);
        const auto parts = splitValueLine(line);
        if (!key || !parts) {
            note(number, "no se entiende");
            continue;
        }
        if (cut || !isWholeData(parts->data)) note(number, "tiene un valor cortado o mal escrito");
        key->put(readData(parts->name, parts->data));
    }
    if (!started) note.whole("esta vacio");
    return hive;
}

QByteArray RegistryHive::serialize() const {
    std::vector<KeyInOrder> ordered;
    ordered.reserve(keys_.size());
    for (const RegistryKey& k : keys_) ordered.push_back({k.path.split(QLatin1Char('\\')), &k});
    std::stable_sort(ordered.begin(), ordered.end(), treeOrder);
    QString out = QStringLiteral("REGEDIT4\n\n");
    for (const KeyInOrder& k : ordered) {
        out += QLatin1Char('[') + k.key->path + QStringLiteral("]\n");
        for (const RegistryValue& v : k.key->values) out += valueLine(v) + QLatin1Char('\n');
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
        key.put(value);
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
    keys_.emplace_back().path = fullPath;
    return keys_.back();
}

}  // namespace zarpel
