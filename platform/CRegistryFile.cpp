#include "CRegistryFile.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <climits>

namespace {

// Qt sorts the members of an object it parses comparing keys read with escapes as UTF-16 and keys
// read without as UTF-8, two orders that disagree once a key holds a character past U+FFFF: such
// an object can keep one key twice, or its members in an order the next read of the same text does
// not give. A copy built member by member holds each key once, in one order, so an entry kept as
// read is written back as it will be read again.
QJsonValue Rebuilt(const QJsonValue& read);

QJsonObject Rebuilt(const QJsonObject& read) {
    QJsonObject object;
    for (auto it = read.begin(); it != read.end(); ++it)
        object.insert(it.key(), Rebuilt(it.value()));
    return object;
}

QJsonValue Rebuilt(const QJsonValue& read) {
    if (read.isObject())
        return Rebuilt(read.toObject());
    if (read.isArray()) {
        QJsonArray array;
        for (const QJsonValue& item : read.toArray())
            array.append(Rebuilt(item));
        return array;
    }
    return read;
}

// False for an entry of a kind the store does not keep; its name is read all the same.
bool ReadValue(const QJsonObject& json, CRegistryFile::Value* value) {
    value->name = json.value(QLatin1String("name")).toString();
    const QJsonValue data = json.value(QLatin1String("data"));
    const int type = json.value(QLatin1String("type")).toInt(-1);
    if (type == 1 && data.isString()) {
        value->type = 1;
        value->data = data.toString();
        return true;
    }
    if (type == 4 && data.isDouble()) {
        const double d = data.toDouble();
        if (!(d >= INT_MIN && d <= INT_MAX) || d != static_cast<double>(static_cast<qint64>(d)))
            return false;
        value->type = 4;
        value->data = static_cast<qint32>(d);
        return true;
    }
    return false;
}

} // namespace

bool CRegistryFile::SplitPath(const QString& subKey, QStringList* names) {
    QStringList parts = subKey.split(QLatin1Char('\\'));
    if (!parts.isEmpty() && parts.back().isEmpty())
        parts.removeLast();
    for (const QString& part : parts) {
        if (part.isEmpty())
            return false;
    }
    *names = parts;
    return true;
}

std::optional<CRegistryFile> CRegistryFile::Parse(const QByteArray& bytes) {
    CRegistryFile file;
    if (bytes.trimmed().isEmpty())
        return file;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return std::nullopt;
    const QJsonValue keys = doc.object().value(QLatin1String("keys"));
    if (!keys.isArray())
        return std::nullopt;
    for (const QJsonValue& k : keys.toArray()) {
        const QJsonObject keyJson = k.toObject();
        QStringList names;
        if (!keyJson.value(QLatin1String("path")).isString() ||
            !SplitPath(keyJson.value(QLatin1String("path")).toString(), &names))
            continue;
        Key& key = file.keys[Fold(names.join(QLatin1Char('\\')))];
        key.path = names.join(QLatin1Char('\\'));
        for (const QJsonValue& v : keyJson.value(QLatin1String("values")).toArray()) {
            const QJsonObject entry = Rebuilt(v.toObject());
            if (!entry.value(QLatin1String("name")).isString())
                continue;
            Value value;
            if (!ReadValue(entry, &value))
                value.other = entry;
            const QString folded = Fold(value.name);
            const auto earlier = key.values.constFind(folded);
            if (earlier == key.values.constEnd())
                key.order.append(folded);
            else if (earlier->Readable() && !value.Readable())
                continue; // an entry of another kind never hides a value of the same name
            key.values.insert(folded, value);
        }
    }
    return file;
}

QByteArray CRegistryFile::Serialize() const {
    QJsonArray keyList;
    for (const Key& key : keys) {
        QJsonArray values;
        for (const QString& folded : key.order) {
            const Value& value = key.values[folded];
            if (!value.Readable()) {
                values.append(value.other);
                continue;
            }
            QJsonObject v;
            v.insert(QLatin1String("name"), value.name);
            v.insert(QLatin1String("type"), value.type);
            if (value.type == 4)
                v.insert(QLatin1String("data"), value.data.toInt());
            else
                v.insert(QLatin1String("data"), value.data.toString());
            values.append(v);
        }
        QJsonObject k;
        k.insert(QLatin1String("path"), key.path);
        k.insert(QLatin1String("values"), values);
        keyList.append(k);
    }
    QJsonObject root;
    root.insert(QLatin1String("keys"), keyList);
    return QJsonDocument(root).toJson(QJsonDocument::Indented);
}
