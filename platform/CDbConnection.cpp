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

double ToRequiredDouble(const QVariant& value, const QString& source) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        throw CError::TypeMismatch(source);
    return v;
}

qint32 ToRequiredLong(const QVariant& value, const QString& source) {
    bool ok = false;
    const double v = value.toDouble(&ok);
    if (!ok)
        throw CError::TypeMismatch(source);
    if (!(v >= -2147483648.5 && v < 2147483647.5))
        throw CError::Overflow(source);
    return static_cast<qint32>(std::nearbyint(v));
}

} // namespace

QString GensetDatabaseFileName() {
    return QStringLiteral("Ampello.db");
}

namespace {

// A connection-string value that would not read back whole as it stands (a ";" inside, a quote
// first, blanks at either end) goes between double quotes, a quote inside doubled.
QString ConnectValue(const QString& value) {
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
                       !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace

QString MakeConnectString(const QString& folder) {
    return QStringLiteral("Provider=QSQLITE;Data Source=%1;Persist Security Info=False")
        .arg(ConnectValue(folder + QLatin1Char('/') + GensetDatabaseFileName()));
}

QString DataSourceOf(const QString& connectString) {
    // Items are "name=value" joined by ";"; a value between quotes runs to its closing quote,
    // ";" included, and a doubled quote inside stands for one.
    qsizetype at = 0;
    const qsizetype size = connectString.size();
    while (at < size) {
        const qsizetype eq = connectString.indexOf(QLatin1Char('='), at);
        const qsizetype semi = connectString.indexOf(QLatin1Char(';'), at);
        if (eq < 0)
            break;
        if (semi >= 0 && semi < eq) {
            at = semi + 1;
            continue;
        }
        const QString name = connectString.mid(at, eq - at).trimmed();
        qsizetype v = eq + 1;
        while (v < size && connectString.at(v) == QLatin1Char(' '))
            ++v;
        QString value;
        qsizetype next = size;
        if (v < size &&
            (connectString.at(v) == QLatin1Char('"') || connectString.at(v) == QLatin1Char('\''))) {
            const QChar quote = connectString.at(v);
            qsizetype i = v + 1;
            for (; i < size; ++i) {
                if (connectString.at(i) != quote) {
                    value += connectString.at(i);
                } else if (i + 1 < size && connectString.at(i + 1) == quote) {
                    value += quote;
                    ++i;
                } else {
                    break;
                }
            }
            const qsizetype after = connectString.indexOf(QLatin1Char(';'), i);
            next = after < 0 ? size : after + 1;
        } else {
            const qsizetype end = connectString.indexOf(QLatin1Char(';'), v);
            value = connectString.mid(v, end < 0 ? -1 : end - v).trimmed();
            next = end < 0 ? size : end + 1;
        }
        if (name.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return value;
        at = next;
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
