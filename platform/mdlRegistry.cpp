#include "mdlRegistry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>
#include <climits>
#include <map>

namespace {

struct StoredValue {
    QString name;
    qint32 type = RegType::Text;
    QVariant data;
};

struct StoredKey {
    QString path;                      // as first written
    QMap<QString, StoredValue> values; // by case-folded name, in the order of the file
    QStringList order;                 // case-folded names in writing order
};

// Keys by case-folded path; the root itself ("") always exists and is listed only when it holds values.
using Store = QMap<QString, StoredKey>;

struct OpenKeyEntry {
    QString file;
    QString foldedPath;
};

std::map<qint32, OpenKeyEntry>& OpenKeys() {
    static std::map<qint32, OpenKeyEntry> keys;
    return keys;
}

qint32 NextHandle() {
    static qint32 next = 0x100;
    return next++;
}

QString Fold(const QString& name) {
    return name.toCaseFolded();
}

// Splits "a\b\c" (a trailing "\" allowed) into its names; false for an empty name inside.
bool SplitPath(const QString& subKey, QStringList* names) {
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

bool ReadValue(const QJsonObject& json, StoredValue* value) {
    if (!json.value(QLatin1String("name")).isString())
        return false;
    value->name = json.value(QLatin1String("name")).toString();
    const QJsonValue data = json.value(QLatin1String("data"));
    const int type = json.value(QLatin1String("type")).toInt(-1);
    if (type == RegType::Text && data.isString()) {
        value->type = RegType::Text;
        value->data = data.toString();
        return true;
    }
    if (type == RegType::Number && data.isDouble()) {
        const double d = data.toDouble();
        if (d < INT_MIN || d > INT_MAX || d != static_cast<double>(static_cast<qint64>(d)))
            return false;
        value->type = RegType::Number;
        value->data = static_cast<qint32>(d);
        return true;
    }
    return false;
}

// A missing, unreadable or damaged file reads as an empty store; entries that make no sense
// are dropped.
Store LoadStore(const QString& fileName) {
    Store store;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return store;
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        return store;
    const QJsonArray keys = doc.object().value(QLatin1String("keys")).toArray();
    for (const QJsonValue& k : keys) {
        const QJsonObject keyJson = k.toObject();
        QStringList names;
        if (!keyJson.value(QLatin1String("path")).isString() ||
            !SplitPath(keyJson.value(QLatin1String("path")).toString(), &names))
            continue;
        StoredKey& key = store[Fold(names.join(QLatin1Char('\\')))];
        key.path = names.join(QLatin1Char('\\'));
        for (const QJsonValue& v : keyJson.value(QLatin1String("values")).toArray()) {
            StoredValue value;
            if (!ReadValue(v.toObject(), &value))
                continue;
            const QString folded = Fold(value.name);
            if (!key.values.contains(folded))
                key.order.append(folded);
            key.values.insert(folded, value);
        }
    }
    return store;
}

qint32 SaveStore(const QString& fileName, const Store& store) {
    QJsonArray keys;
    for (const StoredKey& key : store) {
        QJsonArray values;
        for (const QString& folded : key.order) {
            const StoredValue& value = key.values[folded];
            QJsonObject v;
            v.insert(QLatin1String("name"), value.name);
            v.insert(QLatin1String("type"), value.type);
            if (value.type == RegType::Number)
                v.insert(QLatin1String("data"), value.data.toInt());
            else
                v.insert(QLatin1String("data"), value.data.toString());
            values.append(v);
        }
        QJsonObject k;
        k.insert(QLatin1String("path"), key.path);
        k.insert(QLatin1String("values"), values);
        keys.append(k);
    }
    QJsonObject root;
    root.insert(QLatin1String("keys"), keys);

    if (!QDir().mkpath(QFileInfo(fileName).absolutePath()))
        return RegErr::AccessDenied;
    QSaveFile file(fileName);
    if (!file.open(QIODevice::WriteOnly))
        return file.error() == QFileDevice::PermissionsError ? RegErr::AccessDenied : RegErr::WriteFault;
    const QByteArray bytes = QJsonDocument(root).toJson(QJsonDocument::Indented);
    if (file.write(bytes) != bytes.size() || !file.commit())
        return RegErr::WriteFault;
    return RegErr::Success;
}

QString RootFileName(qint32 rootKey) {
    switch (rootKey) {
    case RegRoot::ClassesRoot:
        return QStringLiteral("HKEY_CLASSES_ROOT.json");
    case RegRoot::CurrentUser:
        return QStringLiteral("HKEY_CURRENT_USER.json");
    case RegRoot::LocalMachine:
        return QStringLiteral("HKEY_LOCAL_MACHINE.json");
    case RegRoot::Users:
        return QStringLiteral("HKEY_USERS.json");
    case RegRoot::CurrentConfig:
        return QStringLiteral("HKEY_CURRENT_CONFIG.json");
    default:
        return QString();
    }
}

// The file and case-folded path of a key, or the error that rules the request out.
qint32 Locate(qint32 rootKey, const QString& subKey, QString* file, QStringList* names) {
    *file = RegistryFileOf(rootKey);
    if (file->isEmpty())
        return RegErr::BadKey;
    if (!SplitPath(subKey, names))
        return RegErr::BadPathname;
    return RegErr::Success;
}

qint32 Open(const QString& file, const QString& foldedPath, qint32* handle) {
    const qint32 h = NextHandle();
    OpenKeys()[h] = OpenKeyEntry{file, foldedPath};
    *handle = h;
    return RegErr::Success;
}

// The stored key behind an open handle; a null pointer with the reason when there is none.
StoredKey* KeyOf(qint32 handle, Store* store, QString* file, qint32* error) {
    const auto it = OpenKeys().find(handle);
    if (it == OpenKeys().end()) {
        *error = RegErr::InvalidHandle;
        return nullptr;
    }
    *file = it->second.file;
    *store = LoadStore(*file);
    if (it->second.foldedPath.isEmpty()) {
        *error = RegErr::Success;
        return &(*store)[QString()];
    }
    const auto key = store->find(it->second.foldedPath);
    if (key == store->end()) {
        *error = RegErr::KeyDeleted;
        return nullptr;
    }
    *error = RegErr::Success;
    return &key.value();
}

} // namespace

QString RegistrySettingsFolder() {
    const QString overridden = qEnvironmentVariable("AMPELLO_SETTINGS_DIR");
    if (!overridden.isEmpty())
        return overridden;
    return QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
}

QString RegistryFileOf(qint32 rootKey) {
    const QString name = RootFileName(rootKey);
    if (name.isEmpty())
        return QString();
    return QDir(RegistrySettingsFolder()).filePath(name);
}

qint32 RegOpenKey(qint32 rootKey, const QString& subKey, qint32* handle) {
    QString file;
    QStringList names;
    if (const qint32 error = Locate(rootKey, subKey, &file, &names))
        return error;
    const QString folded = Fold(names.join(QLatin1Char('\\')));
    if (!folded.isEmpty() && !LoadStore(file).contains(folded))
        return RegErr::FileNotFound;
    return Open(file, folded, handle);
}

qint32 RegCreateKey(qint32 rootKey, const QString& subKey, qint32* handle, qint32* disposition) {
    QString file;
    QStringList names;
    if (const qint32 error = Locate(rootKey, subKey, &file, &names))
        return error;
    const QString folded = Fold(names.join(QLatin1Char('\\')));
    Store store = LoadStore(file);
    if (folded.isEmpty() || store.contains(folded)) {
        *disposition = RegDisposition::OpenedExistingKey;
        return Open(file, folded, handle);
    }
    // The keys above it come into being with it, as in the registry.
    for (qsizetype n = 1; n <= names.size(); ++n) {
        const QString path = names.mid(0, n).join(QLatin1Char('\\'));
        StoredKey& key = store[Fold(path)];
        if (key.path.isEmpty())
            key.path = path;
    }
    if (const qint32 error = SaveStore(file, store))
        return error;
    *disposition = RegDisposition::CreatedNewKey;
    return Open(file, folded, handle);
}

qint32 RegQueryValue(qint32 handle, const QString& valueName, qint32* type, QVariant* data) {
    Store store;
    QString file;
    qint32 error = RegErr::Success;
    const StoredKey* key = KeyOf(handle, &store, &file, &error);
    if (!key)
        return error;
    const auto it = key->values.find(Fold(valueName));
    if (it == key->values.end())
        return RegErr::FileNotFound;
    *type = it->type;
    *data = it->data;
    return RegErr::Success;
}

qint32 RegSetValue(qint32 handle, const QString& valueName, qint32 type, const QVariant& data) {
    if (type != RegType::Text && type != RegType::Number)
        return RegErr::UnsupportedType;
    Store store;
    QString file;
    qint32 error = RegErr::Success;
    StoredKey* key = KeyOf(handle, &store, &file, &error);
    if (!key)
        return error;
    const QString folded = Fold(valueName);
    if (!key->values.contains(folded))
        key->order.append(folded);
    StoredValue& value = key->values[folded];
    value.name = valueName;
    value.type = type;
    value.data = type == RegType::Number ? QVariant(data.toInt()) : QVariant(data.toString());
    return SaveStore(file, store);
}

qint32 RegCloseKey(qint32 handle) {
    return OpenKeys().erase(handle) == 1 ? RegErr::Success : RegErr::InvalidHandle;
}
