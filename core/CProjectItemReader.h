#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

// Reads the items of a project file one after another: blanks before an item are skipped, a
// comma or a line end ends an unquoted item, a text runs from its double quote to the next
// single double quote ("" inside it stands for one). Each record must end where its last item
// ends. Anything else is damage: the read raises error 62 (the file ends) or 13 (an item of the
// wrong kind, a record of the wrong length) with a description that names the line.
class CProjectItemReader {
public:
    explicit CProjectItemReader(QByteArray bytes);

    // Line breaks inside the text come back as CR LF, however the file wrote them.
    QString ReadText();
    qint32 ReadInteger();
    double ReadReal();
    QDateTime ReadDate();
    bool ReadYesNo();
    // An item of any kind.
    void SkipItem();
    // The record ends here: nothing but blanks before the line end (or the end of the file).
    void EndRecord();
    // Nothing but blanks and empty lines remains.
    bool AtEnd();

    // The line (1-based) on which the last item read began.
    int ItemLine() const { return m_itemLine; }
    // The line the next item would begin on.
    int Line() const { return m_line; }

    // Damage at the current item.
    [[noreturn]] void Fail(const QString& what) const;

private:
    enum class Kind { Text, Hash, Bare };
    struct Item {
        Kind kind;
        QByteArray raw; // bare and hash items: the bytes between the delimiters
        QString text;   // text items
    };

    Item NextItem(const char* expected);
    void SkipBlanks();
    bool AtLineEnd() const;
    void ConsumeLineEnd();
    // After an item: blanks, then a comma, a line end or the end of the file.
    void EndItem();
    QString Shown(const Item& item) const;

    QByteArray m_bytes;
    qsizetype m_pos = 0;
    int m_line = 1;
    int m_itemLine = 1;
    bool m_recordOpen = false;  // an item of the current record has been read
    bool m_recordEnded = false; // the last item ended at a line end or the end of the file
};
