/*
 * Opens the genset database read-only through Qt's SQLite driver, runs SELECTs on it and turns
 * result cells into checked numbers and texts. Open registers a uniquely named Qt connection, and
 * both kinds of select find it again by that name. Select keeps one record per row, while
 * SelectTable steps the statement on the driver's own handle and fills one flat block of cells.
 * The Required functions check column and NULL first, then convert. Failures to open, query or
 * read are thrown as CError, so a select returns its whole result or nothing.
 */
#include "CDbConnection.h"

#include "CError.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <memory>
#include <sqlite3.h>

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

// Qt's SQLite driver hands out its connection. Reading a result through it directly skips the
// copy of every value through the driver's row cache, which costs a sizing run more than its
// arithmetic.
sqlite3* NativeHandle(const QSqlDatabase& db) {
    // The variant stores the pointer itself, so constData points at a pointer and is read through
    // once more. The type name is compared first because that cast is valid for no other content.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

QString NextConnectionName() {
    // Qt replaces a connection added under a name already in use, so each Open needs a fresh one:
    // ampello-db-0, ampello-db-1 and so on. Only uniqueness matters, hence the relaxed increment.
    static QAtomicInt counter;
    return QStringLiteral("ampello-db-%1").arg(counter.fetchAndAddRelaxed(1));
}

QVariant ColumnValue(const QSqlRecord& row, int index, const QString& column, const QString& source) {
    // The index is tested before the value, so an absent column and a NULL cell raise different
    // errors.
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

// A value as a double; the kinds SQLite gives numbers in are read without a conversion call.
double NumberOf(const QVariant& value, bool& ok) {
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<double>()) {
        ok = true;
        return *static_cast<const double*>(value.constData());
    }
    if (type == QMetaType::fromType<qlonglong>()) {
        ok = true;
        return static_cast<double>(*static_cast<const qlonglong*>(value.constData()));
    }
    // Other kinds go through Qt's conversion: the text "12.5" gives 12.5, while "abc" clears ok.
    return value.toDouble(&ok);
}

// Source is a QString or a const char*, which becomes text only when the error is raised.
template <typename Source> double ToRequiredDouble(const QVariant& value, const Source& source) {
    bool ok = false;
    const double v = NumberOf(value, ok);
    // An infinite REAL converts with ok set, so finiteness needs its own test.
    if (!ok || !std::isfinite(v))
        throw CError::TypeMismatch(source);
    return v;
}

template <typename Source> qint32 ToRequiredLong(const QVariant& value, const Source& source) {
    bool ok = false;
    const double v = NumberOf(value, ok);
    if (!ok)
        throw CError::TypeMismatch(source);
    // The limits lie half a unit outside the 32-bit range because rounding comes afterwards:
    // 2147483647.4 still rounds to 2147483647, but 2147483647.5 would round up to 2147483648. The
    // negated form also refuses NaN, for which both comparisons are false.
    if (!(v >= -2147483648.5 && v < 2147483647.5))
        throw CError::Overflow(source);
    // In the default rounding mode a half goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return static_cast<qint32>(std::nearbyint(v));
}

const QVariant& TableValue(const CDbTable& table, int row, const CDbColumn& column, const char* source) {
    // The caller keeps row within 0 to Count() - 1, since only the column is checked here. The
    // returned reference points into the table and lives no longer than it.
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

namespace {

// A connection-string value that would not read back whole as it stands (a ";" inside, a quote
// first, blanks at either end) goes between double quotes, a quote inside doubled.
QString ConnectValue(const QString& value) {
    // A quote further inside needs no quoting, because DataSourceOf looks for an opening quote
    // only at the start of a value.
    const bool plain = !value.contains(QLatin1Char(';')) && !value.startsWith(QLatin1Char('"')) &&
                       !value.startsWith(QLatin1Char('\'')) && value.trimmed() == value;
    if (plain)
        return value;
    QString quoted = value;
    // Without the doubling, DataSourceOf would take an inner quote for the closing one and cut the
    // path short.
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
        // Both searches start at the current item, so their order tells whether this item has a
        // "=" at all.
        const qsizetype eq = connectString.indexOf(QLatin1Char('='), at);
        const qsizetype semi = connectString.indexOf(QLatin1Char(';'), at);
        if (eq < 0)
            break;
        // An item without "=" is skipped: in "abc;Data Source=x" the semicolon at 3 comes before
        // the "=" at 15, so reading resumes at 4.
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
                // Reading "a""b;c" with its outer quotes yields a"b;c: the doubled quote adds one
                // and skips its twin, and the semicolon is copied like any other character.
                if (connectString.at(i) != quote) {
                    value += connectString.at(i);
                } else if (i + 1 < size && connectString.at(i + 1) == quote) {
                    value += quote;
                    ++i;
                } else {
                    break;
                }
            }
            // The search starts at the closing quote, so semicolons within the value are not found
            // and text between the quote and the next semicolon is ignored. With no closing quote,
            // i equals size and the scan ends.
            const qsizetype after = connectString.indexOf(QLatin1Char(';'), i);
            next = after < 0 ? size : after + 1;
        } else {
            const qsizetype end = connectString.indexOf(QLatin1Char(';'), v);
            // A length of -1 takes everything to the end of the string.
            value = connectString.mid(v, end < 0 ? -1 : end - v).trimmed();
            next = end < 0 ? size : end + 1;
        }
        // The first matching item wins, even when its value is empty.
        if (name.compare(QLatin1String("Data Source"), Qt::CaseInsensitive) == 0)
            return value;
        at = next;
    }
    return QString();
}

CDbConnection::~CDbConnection() {
    // Without this the named connection would stay in Qt's global list after its owner is gone.
    Close();
}

void CDbConnection::Open(const QString& connectString) {
    // The earlier connection goes first, so a failed Open leaves the object closed rather than on
    // the old database.
    Close();
    const QString path = DataSourceOf(connectString);
    const QString source = QStringLiteral("CDbConnection::Open");
    if (path.isEmpty())
        throw CError(DbErr::OpenFailed(), source, QStringLiteral("The connection names no database file."));
    // Tested ahead of the driver so that an absent file is reported with its path.
    if (!QFileInfo(path).isFile())
        throw CError(DbErr::OpenFailed(), source,
                     QStringLiteral("Could not find file '%1'.").arg(QDir::toNativeSeparators(path)));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw CError(DbErr::OpenFailed(), source,
                     QStringLiteral("The SQLite database driver is not installed."));

    const QString name = NextConnectionName();
    QString reason;
    {
        // The inner block ends the lives of db and probe before removeDatabase runs below; Qt
        // requires that no object still uses a connection being removed.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        // Connect options take effect only when set before open().
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        if (db.open()) {
            // A file that is not a database opens; the first read tells.
            QSqlQuery probe(db);
            if (probe.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
                // The members are set only after the probe succeeds, so IsOpen() is never true for
                // an unusable file. The connection stays registered under this name when db goes
                // out of scope.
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
    // An empty name means nothing is registered, which makes repeated calls harmless.
    if (m_name.isEmpty())
        return;
    {
        // Passing false fetches the connection without opening it. The block drops this handle
        // before the removal.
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
    // Each record is copied out as it is read, so the query need not support moving backwards.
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
    // next() returns false both at the end and on an error; only lastError tells a finished result
    // from a broken one.
    if (query.lastError().isValid())
        throw CError(DbErr::QueryFailed(), source, query.lastError().text());
    return rows;
}

CDbTable CDbConnection::SelectTable(const QString& sql, const QVariantList& values) const {
    const QString source = QStringLiteral("CDbConnection::SelectTable");
    if (m_name.isEmpty())
        throw CError(DbErr::QueryFailed(), source, QStringLiteral("The database is not open."));
    // The handle is borrowed: the registered connection owns it and keeps it open after this
    // temporary is gone.
    sqlite3* handle = NativeHandle(QSqlDatabase::database(m_name, false));
    if (!handle)
        throw CError(DbErr::QueryFailed(), source, QStringLiteral("The SQLite connection gives no handle."));
    return SelectNative(handle, sql, values, source);
}

CDbTable CDbConnection::SelectNative(sqlite3* handle, const QString& sql, const QVariantList& values,
                                     const QString& source) {
    // The message is read when the error is raised, because SQLite keeps only the text of the
    // latest call on the handle.
    const auto failed = [&] {
        return CError(DbErr::QueryFailed(), source, QString::fromUtf8(sqlite3_errmsg(handle)));
    };
    sqlite3_stmt* statement = nullptr;
    const QByteArray text = sql.toUtf8();
    // SQL that is blank or only a comment prepares successfully but yields no statement, hence the
    // second test.
    if (sqlite3_prepare_v2(handle, text.constData(), static_cast<int>(text.size()), &statement, nullptr) !=
            SQLITE_OK ||
        !statement)
        throw failed();
    // Finalizes the statement on every way out, throws included.
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> finalize(statement, sqlite3_finalize);
    // SQLite reads an unbound parameter as NULL, so a missing value would quietly change the
    // result without this check.
    if (sqlite3_bind_parameter_count(statement) != values.size())
        throw CError(DbErr::QueryFailed(), source, QStringLiteral("Parameter count mismatch"));
    // Every value is bound, never pasted into the SQL text.
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& v = values.at(i);
        int rc = SQLITE_OK;
        // A null of whatever type is sent to the NULL case. SQLite numbers its parameters from 1,
        // hence i + 1 in the binds.
        switch (v.isNull() ? QMetaType::UnknownType : v.typeId()) {
        case QMetaType::UnknownType:
            rc = sqlite3_bind_null(statement, i + 1);
            break;
        case QMetaType::Bool:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
            rc = sqlite3_bind_int64(statement, i + 1, v.toLongLong());
            break;
        case QMetaType::Double:
            rc = sqlite3_bind_double(statement, i + 1, v.toDouble());
            break;
        default: {
            const QString s = v.toString();
            // The length is in bytes, so three UTF-16 units count as 6. SQLITE_TRANSIENT makes
            // SQLite copy the text, as s ends with this case.
            rc = sqlite3_bind_text16(statement, i + 1, s.utf16(), static_cast<int>(s.size() * sizeof(QChar)),
                                     SQLITE_TRANSIENT);
            break;
        }
        }
        if (rc != SQLITE_OK)
            throw failed();
    }
    // The first step may prepare the statement again for a schema changed meanwhile: the columns
    // are named after it.
    int rc = sqlite3_step(statement);
    CDbTable table;
    const int numColumns = sqlite3_column_count(statement);
    for (int i = 0; i < numColumns; ++i)
        table.m_names.append(QString::fromUtf8(sqlite3_column_name(statement, i)));
    // Room for 256 rows up front, 1024 cells for four columns; longer results grow the vector as
    // usual.
    table.m_values.reserve(static_cast<size_t>(numColumns) * 256);
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
        // The kinds Qt's own driver gives: whole numbers as 64-bit integers, reals as doubles,
        // texts as text.
        for (int i = 0; i < numColumns; ++i) {
            // SQLite types each cell on its own, so the kind is asked for every value rather than
            // once per column.
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                table.m_values.emplace_back(static_cast<qlonglong>(sqlite3_column_int64(statement, i)));
                break;
            case SQLITE_FLOAT:
                table.m_values.emplace_back(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                // A NULL still takes its place as an invalid QVariant; leaving it out would shift
                // every later cell, since Value() computes row * columns + column.
                table.m_values.emplace_back();
                break;
            case SQLITE_BLOB:
                table.m_values.emplace_back(
                    QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(statement, i)),
                                        sqlite3_column_bytes(statement, i))));
                break;
            default:
                // The text is copied because SQLite's pointer holds only until the next step. The
                // byte count is halved to give QChars.
                table.m_values.emplace_back(QVariant(
                    QString(static_cast<const QChar*>(sqlite3_column_text16(statement, i)),
                            sqlite3_column_bytes16(statement, i) / static_cast<int>(sizeof(QChar)))));
                break;
            }
        }
        ++table.m_rowCount;
    }
    // Any ending other than SQLITE_DONE is a failure part way, and the rows read so far are
    // discarded.
    if (rc != SQLITE_DONE)
        throw failed();
    return table;
}

int CDbTable::Column(const QString& name) const {
    // When two columns share a name, the leftmost is found.
    for (int i = 0; i < ColumnCount(); ++i) {
        if (m_names.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

bool IsMissing(const QSqlRecord& row, const QString& column) {
    // An absent column counts as missing here, where the Required functions would throw.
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
    // A numeric cell is accepted too and comes back as its text.
    return ColumnValue(row, column, source).toString();
}

CDbColumn::CDbColumn(const CDbRows& rows, const QString& name)
    : m_name(name), m_index(rows.IsEmpty() ? -1 : rows.Row(0).indexOf(name)) {}

bool IsMissing(const QSqlRecord& row, const CDbColumn& column) {
    // The index fits only rows of the result the column was looked up in.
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
    // The index test comes first because Value() must not be called with -1.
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
