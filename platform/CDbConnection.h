#pragma once

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <vector>

// Read-only access to the SQLite genset database. Every value reaches SQL through a bound
// parameter; every result is fetched whole (a static, client-side cursor), so callers can move
// freely through it.

// Error numbers of this layer.
namespace DbErr {
qint32 OpenFailed();   // the file is missing or cannot be opened
qint32 QueryFailed();  // SQL rejected, table or column missing
qint32 MissingValue(); // NULL where a value must be present
qint32 NoSuchColumn(); // a column the reader names is not in the result
} // namespace DbErr

// The file name of the genset database beside the program.
QString GensetDatabaseFileName();

// "Provider=QSQLITE;Data Source=<folder>/Ampello.db;Persist Security Info=False"; a path that
// holds ";" (or begins with a quote, or with or ends in a blank) stands between double quotes.
QString MakeConnectString(const QString& folder);

// The "Data Source=" item of a connection string, whole even where it holds ";" between quotes;
// "" when it has none.
QString DataSourceOf(const QString& connectString);

class CDbRows {
public:
    int Count() const { return static_cast<int>(m_rows.size()); }
    bool IsEmpty() const { return m_rows.isEmpty(); }
    const QSqlRecord& Row(int i) const { return m_rows.at(i); }
    const QSqlRecord& Last() const { return m_rows.constLast(); }
    auto begin() const { return m_rows.begin(); }
    auto end() const { return m_rows.end(); }

private:
    friend class CDbConnection;
    QVector<QSqlRecord> m_rows;
};

class CDbTable;
struct sqlite3;

class CDbConnection {
public:
    CDbConnection() = default;
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // Opens the database named by the connection string's "Data Source", read-only.
    void Open(const QString& connectString);
    void Close();
    bool IsOpen() const { return !m_name.isEmpty(); }
    const QString& FilePath() const { return m_path; }

    // Runs one SELECT with its values bound in order ("?" placeholders).
    CDbRows Select(const QString& sql, const QVariantList& values = {}) const;
    // The same, read by column index into one block of values: no record is built per row.
    CDbTable SelectTable(const QString& sql, const QVariantList& values = {}) const;

private:
    static CDbTable SelectNative(sqlite3* handle, const QString& sql, const QVariantList& values,
                                 const QString& source);
    QString m_name;
    QString m_path;
};

// Values of a row; a NULL or a missing column raises the layer's error with the caller's source.
bool IsMissing(const QSqlRecord& row, const QString& column);
double RequiredDouble(const QSqlRecord& row, const QString& column, const QString& source);
qint32 RequiredLong(const QSqlRecord& row, const QString& column, const QString& source);
QString RequiredText(const QSqlRecord& row, const QString& column, const QString& source);

// A column of a result, found once by name: every row of one result has the same columns, and
// looking a name up row by row costs more than reading the value.
class CDbColumn {
public:
    CDbColumn() = default;
    CDbColumn(const CDbRows& rows, const QString& name);
    CDbColumn(const CDbTable& table, const QString& name);
    const QString& Name() const { return m_name; }
    int Index() const { return m_index; } // -1 when the result has no such column

private:
    QString m_name;
    int m_index = -1;
};

bool IsMissing(const QSqlRecord& row, const CDbColumn& column);
double RequiredDouble(const QSqlRecord& row, const CDbColumn& column, const QString& source);
qint32 RequiredLong(const QSqlRecord& row, const CDbColumn& column, const QString& source);
QString RequiredText(const QSqlRecord& row, const CDbColumn& column, const QString& source);

// A result read by column index. The column names are taken once from the query's record; the
// values follow row after row, as the query gave them.
class CDbTable {
public:
    int Count() const { return m_rowCount; }
    bool IsEmpty() const { return m_rowCount == 0; }
    int ColumnCount() const { return static_cast<int>(m_names.size()); }
    // -1 when the result has no such column (names compared as SQLite does, ignoring case).
    int Column(const QString& name) const;
    const QString& ColumnName(int column) const { return m_names.at(column); }
    const QVariant& Value(int row, int column) const {
        return m_values[static_cast<size_t>(row) * m_names.size() + static_cast<size_t>(column)];
    }

private:
    friend class CDbConnection;
    QStringList m_names;
    std::vector<QVariant> m_values;
    int m_rowCount = 0;
};

// Values of a table by row, and by a column found once (CDbColumn). A column the result lacks
// raises the layer's error naming it, a NULL the missing-value error, a value of another kind the
// type-mismatch error; the source is the caller's and is made into text only when raised. Whole
// numbers stored as REAL round half to even, as every conversion to a whole number does.
bool IsMissing(const CDbTable& table, int row, const CDbColumn& column);
double RequiredDouble(const CDbTable& table, int row, const CDbColumn& column, const char* source);
qint32 RequiredLong(const CDbTable& table, int row, const CDbColumn& column, const char* source);
QString RequiredText(const CDbTable& table, int row, const CDbColumn& column, const char* source);
