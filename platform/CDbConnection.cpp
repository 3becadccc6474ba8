#include "CDbConnection.h"

#include "CError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>

namespace DbErr {
qint32 OpenFailed() {
    return ObjectError(3001);
}
qint32 QueryFailed() {
    return ObjectError(3002);
}
qint32 MissingValue() {
    return ObjectError(3003);
}
qint32 NoSuchColumn() {
    return ObjectError(3004);
}
} // namespace DbErr

namespace {

QString NextConnectionName() {
    static QAtomicInt counter;
    return QStringLiteral("ampello-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

QVariant ColumnValue(const QSqlRecord& row, int index, const QString& column, const QString& source) {
    if (index < 0)
        throw CError(DbErr::NoSuchColumn(), source, QStringLiteral("Item cannot be found: %1").arg(column));
    const QVariant value = row.value(index);
    if (value.isNull())
        throw CError(DbErr::MissingValue(), source, QStringLiteral("Missing value in column %1").arg(column));
    return value;
}

QVariant ColumnValue(const QSqlRecord& row, const QString& column, const QString& source) {
    return ColumnValue(row, row.indexOf(column), column, source);
}

// Source is a QString or a const char*, which becomes text only when the error is raised.
template <typename Source> double ToRequiredDouble(const QVariant& value, const Source& source) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw CError::TypeMismatch(source);
    return v;
}

template <typename Source> qint32 ToRequiredLong(const QVariant& value, const Source& source) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok)
        throw CError::TypeMismatch(source);
    if (!(v >= -2147483648.5 && v < 2147483647.5))
        throw CError::Overflow(source);
    return static_cast<qint32>(std::nearbyint(v));
}

const QVariant& TableValue(const CDbTable& table, int row, const CDbColumn& column, const char* source) {
    if (column.Index() < 0)
        throw CError(DbErr::NoSuchColumn(), QString::fromLatin1(source),
                     QStringLiteral("Item cannot be found: %1").arg(column.Name()));
    const QVariant& value = table.Value(row, column.Index());
    if (value.isNull())
        throw CError(DbErr::MissingValue(), QString::fromLatin1(source),
                     QStringLiteral("Missing value in column %1").arg(column.Name()));
    return value;
}

} // namespace

QString GensetDatabaseFileName() {
    return QStringLiteral("Ampello.db");
}

QString MakeConnectString(const QString& folder) {
    return QStringLiteral("Provider=QSQLITE;Data Source=%1/%2;Persist Security Info=False")
        .arg(folder, GensetDatabaseFileName());
}

QString DataSourceOf(const QString& connectString) {
    for (const QString& item : connectString.split(QLatin1Char(';'))) {
        const qsizetype eq = item.indexOf(QLatin1Char('='));
        if (eq > 0 && item.left(eq).trimmed().compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return item.mid(eq + 1).trimmed();
    }
    return QString();
}

CDbConnection::~CDbConnection() {
    Close();
}

void CDbConnection::Open(const QString& connectString) {
    Close();
    const QString path = DataSourceOf(connectString);
    const QString source = QStringLiteral("CDbConnection::Open");
    if (path.isEmpty())
        throw CError(DbErr::OpenFailed(), source, QStringLiteral("The connection names no database file."));
    if (!QFileInfo(path).isFile())
        throw CError(DbErr::OpenFailed(), source,
                     QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw CError(DbErr::OpenFailed(), source,
                     QStringLiteral("The SQLite database driver is not installed."));

    const QString name = NextConnectionName();
    QString reason;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // A file that is not a database opens; the first read tells.
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                m_name = name;
                m_path = path;
                return;
            }
            reason = probe.lastError().text();
            db.close();
        } else {
            reason = db.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(name);
    throw CError(DbErr::OpenFailed(), source,
                 QStringLiteral("Could not open '%1': %2").arg(QDir::toNativeSeparators(path), reason));
}

void CDbConnection::Close() {
    if (m_name.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_path.clear();
}

CDbRows CDbConnection::Select(const QString& sql, const QVariantList& values) const {
    const QString source = QStringLiteral("CDbConnection::Select");
    if (m_name.isEmpty())
        throw CError(DbErr::QueryFailed(), source, QStringLiteral("The database is not open."));
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    CDbRows rows;
    while (query.next())
        rows.m_rows.append(query.record());
    if (query.lastError().isValid())
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    return rows;
}

CDbTable CDbConnection::SelectTable(const QString& sql, const QVariantList& values) const {
    const QString source = QStringLiteral("CDbConnection::SelectTable");
    if (m_name.isEmpty())
        throw CError(DbErr::QueryFailed(), source, QStringLiteral("The database is not open."));
    QSqlQuery query(QSqlDatabase::database(m_name, false));
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    for (const QVariant& v : values)
        query.addBindValue(v);
    if (!query.exec())
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    CDbTable table;
    const QSqlRecord columns = query.record();
    const int numColumns = columns.count();
    for (int i = 0; i < numColumns; ++i)
        table.m_names.append(columns.fieldName(i));
    table.m_values.reserve(numColumns * 256);
    while (query.next()) {
        for (int i = 0; i < numColumns; ++i)
            table.m_values.append(query.value(i));
        ++table.m_rowCount;
    }
    if (query.lastError().isValid())
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    return table;
}

int CDbTable::Column(const QString& name) const {
    for (int i = 0; i < ColumnCount(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IsMissing(const QSqlRecord& row, const QString& column) {
    const int index = row.indexOf(column);
    return index < 0 || row.value(index).isNull();
}

double RequiredDouble(const QSqlRecord& row, const QString& column, const QString& source) {
    return ToRequiredDouble(ColumnValue(row, column, source), source);
}

qint32 RequiredLong(const QSqlRecord& row, const QString& column, const QString& source) {
    return ToRequiredLong(ColumnValue(row, column, source), source);
}

QString RequiredText(const QSqlRecord& row, const QString& column, const QString& source) {
    return ColumnValue(row, column, source).toString();
}

CDbColumn::CDbColumn(const CDbRows& rows, const QString& name)
    : m_name(name), m_index(rows.IsEmpty() ? -1 : rows.Row(0).indexOf(name)) {}

bool IsMissing(const QSqlRecord& row, const CDbColumn& column) {
    return column.Index() < 0 || row.value(column.Index()).isNull();
}

double RequiredDouble(const QSqlRecord& row, const CDbColumn& column, const QString& source) {
    return ToRequiredDouble(ColumnValue(row, column.Index(), column.Name(), source), source);
}

qint32 RequiredLong(const QSqlRecord& row, const CDbColumn& column, const QString& source) {
    return ToRequiredLong(ColumnValue(row, column.Index(), column.Name(), source), source);
}

QString RequiredText(const QSqlRecord& row, const CDbColumn& column, const QString& source) {
    return ColumnValue(row, column.Index(), column.Name(), source).toString();
}

CDbColumn::CDbColumn(const CDbTable& table, const QString& name)
    : m_name(name), m_index(table.Column(name)) {}

bool IsMissing(const CDbTable& table, int row, const CDbColumn& column) {
    return column.Index() < 0 || table.Value(row, column.Index()).isNull();
}

double RequiredDouble(const CDbTable& table, int row, const CDbColumn& column, const char* source) {
    return ToRequiredDouble(TableValue(table, row, column, source), source);
}

qint32 RequiredLong(const CDbTable& table, int row, const CDbColumn& column, const char* source) {
    return ToRequiredLong(TableValue(table, row, column, source), source);
}

QString RequiredText(const CDbTable& table, int row, const CDbColumn& column, const char* source) {
    return TableValue(table, row, column, source).toString();
}
