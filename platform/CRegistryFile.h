#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The in-memory form of one settings file (one root key of the settings store): its keys by
// case-folded path, each holding named text (1) and 32-bit number (4) values in writing order.
// A named entry of any other kind, or whose data its kind cannot hold, is kept as it was read and
// written back unchanged; the store does not read it.
class CRegistryFile {
public:
    struct Value {
        QString name;
        qint32 type = 1;
        QVariant data;     // QString for text, qint32 for a number
        QJsonObject other; // the entry as read, when it is of a kind the store does not keep
        bool Readable() const { return other.isEmpty(); }
    };
    struct Key {
        QString path;                // as first written
        QMap<QString, Value> values; // by case-folded name
        QStringList order;           // case-folded names in writing order
    };

    // Keys by case-folded path; the root itself is "".
    QMap<QString, Key> keys;

    // Parses the bytes of a settings file. Empty bytes (or blanks only) are an empty store; bytes
    // that are not a settings file at all give nothing, so the caller can keep the file rather
    // than write over it. Single entries that make no sense (a key without a usable path, a value
    // without a name) are dropped.
    static std::optional<CRegistryFile> Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    static QString Fold(const QString& name) { return name.toCaseFolded(); }
    // Splits "a\b\c" (a trailing "\" allowed) into its names; false for an empty name inside.
    static bool SplitPath(const QString& subKey, QStringList* names);
};
