#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QString>

// Reads the items of a project file one after another: blanks before an item are skipped, a
// comma or a line end ends an unquoted item, a text runs from its double quote to the next
// single double quote ("" inside it stands for one). Each record must end where its last item
// ends, with its line end; the last record may end with the file instead, which is noted
// (EndsInsideLastLine). Anything else is damage: the read raises error 62 (the file ends) or 13
// (an item of the wrong kind, a record of the wrong length) with a description that names the
// line.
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
    // The record ends here: nothing but blanks before the line end. A record that the end of the
    // file ends instead may have lost the rest of its last item, so it is damage while more is
    // announced (SetMoreAnnounced); otherwise it is read and noted.
    void EndRecord();
    // The file ended the last record where its line end belongs: every record of a whole file
    // ends with one, so its last item may have been cut short. LastItemShown() is that item.
    bool EndsInsideLastLine() const { return m_endsInsideLastLine; }
    QString LastItemShown() const;
    // The record goes on past a line end that followed the last item, as the header does.
    void JoinNextLine();
    // Nothing but blanks and empty lines remains.
    bool AtEnd();

    // Whether the file's counts announce more after the record being read; true until told.
    void SetMoreAnnounced(bool bMore) { m_moreAnnounced = bMore; }
    // What the next items hold, named in their damage ("the project's name"); cleared by
    // EndRecord. A string literal: it is kept, not copied.
    void SetField(const char* field) { m_field = field; }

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
        QByteArrayView raw; // bare and hash items: the bytes between the delimiters
    };

    [[noreturn]] void Raise(qint32 number, const QString& what) const;
    Item NextItem(const char* expected);
    QString ReadQuoted();
    void SkipBlanks();
    bool AtLineEnd() const;
    void ConsumeLineEnd();
    // After an item: blanks, then a comma, a line end or the end of the file.
    void EndItem();
    QString Shown(const Item& item) const;

    QByteArray m_bytes;
    const char* m_data;
    qsizetype m_size;
    qsizetype m_pos = 0;
    qsizetype m_itemStart = 0;
    int m_line = 1;
    int m_itemLine = 1;
    QString m_text; // the last text item
    const char* m_field = nullptr;
    bool m_recordOpen = false;  // an item of the current record has been read
    bool m_recordEnded = false; // the last item ended at a line end or the end of the file
    bool m_moreAnnounced = true;
    bool m_endsInsideLastLine = false;
};
