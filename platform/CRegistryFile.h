#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

// The in-memory form of one settings file (one root key of the settings store): its keys by
// case-folded path, each holding named text (1) and 32-bit number (4) values in writing order.
class CRegistryFile {
public:
    struct Value {
        QString name;
        qint32 type = 1;
        QVariant data; // QString for text, qint32 for a number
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
    // than write over it. Single entries that make no sense are dropped.
    static std::optional<CRegistryFile> Parse(const QByteArray& bytes);
    QByteArray Serialize() const;

    static QString Fold(const QString& name) { return name.toCaseFolded(); }
    // Splits "a\b\c" (a trailing "\" allowed) into its names; false for an empty name inside.
    static bool SplitPath(const QString& subKey, QStringList* names);
};
