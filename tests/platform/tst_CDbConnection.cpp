/*
 * Checks the read-only SQLite layer from connection string to typed value. A fixture database with
 * one three-row table is written once into m_dir, and the later tests open their own connections
 * on it or on a copy, so they depend on its rows staying as inserted. A string from
 * MakeConnectString goes to Open, Select or SelectTable returns the rows, and the Required readers
 * turn single cells into text or numbers. Failures arrive as CError, and several tests check its
 * number, its source or its description.
 */
#include "CDbConnection.h"
#include "CError.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

class tst_CDbConnection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void connectString();
    void folderTakenWhole_data();
    void folderTakenWhole();
    void opensInAFolderWithASemicolon();
    void boundSelectInInsertionOrder();
    void requiredValues();
    void openFailures_data();
    void openFailures();
    void readOnly();
    void tableByColumnIndex();

private:
    QTemporaryDir m_dir;
    QString m_path;
};

void tst_CDbConnection::initTestCase() {
    QVERIFY(m_dir.isValid());
    m_path = m_dir.filePath(GensetDatabaseFileName());
    {
        // The handles live in an inner block because removeDatabase may run only after the last
        // QSqlDatabase and QSqlQuery on that connection are gone; otherwise Qt warns that the
        // connection is still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture");
        db.setDatabaseName(m_path);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec("CREATE TABLE [Motor Code Letters] (CodeLetter TEXT, LRkVAPerHP REAL)"));
        // The letters go in as C, A, B, so rowid order (1, 2, 3) cannot be confused with
        // alphabetical order. The NULL beside B is what the missing-value tests read.
        QVERIFY(q.exec("INSERT INTO [Motor Code Letters] VALUES ('C', 3.8), ('A', 3.14), ('B', NULL)"));
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture");
    QFile junk(m_dir.filePath("junk.db"));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    // The text reaches the disk when junk is destroyed at the end of this function, before a test
    // opens the file.
    junk.write("this is not a database file, just some text long enough to be read");
}

void tst_CDbConnection::connectString() {
    const QString s = MakeConnectString("/opt/ampello");
    QCOMPARE(s, QString("Provider=QSQLITE;Data Source=/opt/ampello/Ampello.db;Persist Security Info=False"));
    QCOMPARE(DataSourceOf(s), QString("/opt/ampello/Ampello.db"));
    // A string without a Data Source part gives an empty path, not an error.
    QCOMPARE(DataSourceOf("Provider=QSQLITE"), QString());
}

void tst_CDbConnection::folderTakenWhole_data() {
    QTest::addColumn<QString>("folder");
    QTest::newRow("semicolon") << "/home/eng/a;b";
    // This folder contains the very text that follows the path in a connection string. A parser
    // stopping at the first ";Persist Security Info=" would return "/x" in place of "/x;Persist
    // Security Info=True;y/Ampello.db".
    QTest::newRow("semicolon and Persist Security Info") << "/x;Persist Security Info=True;y";
    QTest::newRow("double quote and semicolon") << "/a\"b;c";
    // A quote in first place belongs to the folder name and does not open a quoted value that ends
    // at the next quote.
    QTest::newRow("quote first") << "\"quoted";
    QTest::newRow("single quote first") << "'quoted";
    // The leading blank comes right after "Data Source=" and the trailing one lands inside the
    // path, before "/Ampello.db". Both have to survive the round trip.
    QTest::newRow("blanks at the ends") << " /spaced ";
    QTest::newRow("equals sign") << "/a=b";
}

// A program folder is never cut at a ";" or trimmed: its database is the one beside it.
void tst_CDbConnection::folderTakenWhole() {
    QFETCH(QString, folder);
    const QString s = MakeConnectString(folder);
    QVERIFY2(s.startsWith("Provider=QSQLITE;Data Source="), qPrintable(s));
    QVERIFY2(s.endsWith(";Persist Security Info=False"), qPrintable(s));
    QCOMPARE(DataSourceOf(s), folder + "/Ampello.db");
}

void tst_CDbConnection::opensInAFolderWithASemicolon() {
    const QString folder = m_dir.filePath("Ampello;8");
    QVERIFY(QDir().mkpath(folder));
    // The copy can be taken as a plain file because the fixture connection was closed in
    // initTestCase, with its rows written.
    QVERIFY(QFile::copy(m_path, folder + "/" + GensetDatabaseFileName()));
    CDbConnection db;
    db.Open(MakeConnectString(folder));
    QCOMPARE(db.FilePath(), folder + "/" + GensetDatabaseFileName());
    QCOMPARE(db.Select("SELECT * FROM [Motor Code Letters]").Count(), 3);
}

void tst_CDbConnection::boundSelectInInsertionOrder() {
    CDbConnection db;
    db.Open(MakeConnectString(m_dir.path()));
    const CDbRows all = db.Select("SELECT * FROM [Motor Code Letters] ORDER BY rowid");
    QCOMPARE(all.Count(), 3);
    QCOMPARE(RequiredText(all.Row(0), "CodeLetter", "t"), QString("C"));
    // Last() is the row with index 2, which holds B only because of the ORDER BY rowid; sorted by
    // letter it would be C.
    QCOMPARE(RequiredText(all.Last(), "CodeLetter", "t"), QString("B"));
    // A value that would change the statement if pasted in stays a value.
    const CDbRows none =
        db.Select("SELECT * FROM [Motor Code Letters] WHERE CodeLetter = ?", {"A' OR '1'='1"});
    // Pasted into the text, the condition would read CodeLetter = 'A' OR '1'='1' and return all
    // three rows. Bound, it is compared as one odd letter and matches none.
    QVERIFY(none.IsEmpty());
    const CDbRows one = db.Select("SELECT * FROM [Motor Code Letters] WHERE CodeLetter = ?", {"A"});
    QCOMPARE(one.Count(), 1);
    QCOMPARE(RequiredDouble(one.Row(0), "LRkVAPerHP", "t"), 3.14);
    // A statement SQLite cannot prepare throws, so an empty result means that no row matched.
    QVERIFY_THROWS_EXCEPTION(CError, db.Select("SELECT * FROM NoSuchTable"));
}

void tst_CDbConnection::requiredValues() {
    CDbConnection db;
    db.Open(MakeConnectString(m_dir.path()));
    const CDbRows rows = db.Select("SELECT * FROM [Motor Code Letters] WHERE CodeLetter = ?", {"B"});
    QVERIFY(IsMissing(rows.Row(0), "LRkVAPerHP"));
    try {
        RequiredDouble(rows.Row(0), "LRkVAPerHP", "CMtr::Read");
        // QFAIL leaves the test function, so a call that wrongly succeeds cannot slip through to
        // the checks in the handler.
        QFAIL("a NULL was read as a number");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), DbErr::MissingValue());
        // The source is the text the caller passed in, so the error names the code that wanted the
        // value and not the database layer.
        QCOMPARE(e.Source(), QString("CMtr::Read"));
    }
    try {
        RequiredLong(rows.Row(0), "NoColumn", "s");
        QFAIL("a missing column was read");
    } catch (const CError& e) {
        // A column absent from the result has its own number, apart from the one for a NULL: the
        // first points at the query or the table, the second at the data.
        QCOMPARE(e.Number(), DbErr::NoSuchColumn());
    }
}

void tst_CDbConnection::openFailures_data() {
    QTest::addColumn<QString>("file");
    QTest::newRow("missing file") << "nothere.db";
    // SQLite puts off reading a file's header until the database is first used, so this row passes
    // only if Open looks into the file before it reports success.
    QTest::newRow("not a database") << "junk.db";
}

void tst_CDbConnection::openFailures() {
    QFETCH(QString, file);
    CDbConnection db;
    try {
        // The string is put together by hand because MakeConnectString takes a folder and appends
        // the fixed database name, which could not lead to these files.
        db.Open("Provider=QSQLITE;Data Source=" + m_dir.filePath(file) + ";Persist Security Info=False");
        QFAIL("opened");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), DbErr::OpenFailed());
        QVERIFY2(e.Description().contains(file), qPrintable(e.Description()));
    }
    QVERIFY(!db.IsOpen());
    // SQLite opened for reading and writing creates a file that is missing. A failed Open must
    // leave none behind, or the next attempt would find an empty database.
    QVERIFY(!QFile::exists(m_dir.filePath("nothere.db")));
}

void tst_CDbConnection::readOnly() {
    CDbConnection db;
    db.Open(MakeConnectString(m_dir.path()));
    QVERIFY_THROWS_EXCEPTION(CError, db.Select("DELETE FROM [Motor Code Letters]"));
    // The exception alone would not prove that the rows are still there, so they are counted
    // again. The other tests share this file.
    QCOMPARE(db.Select("SELECT * FROM [Motor Code Letters]").Count(), 3);
}

void tst_CDbConnection::tableByColumnIndex() {
    CDbConnection db;
    db.Open(MakeConnectString(m_dir.path()));
    const CDbTable t = db.SelectTable("SELECT * FROM [Motor Code Letters] ORDER BY rowid");
    QCOMPARE(t.Count(), 3);
    // A CDbColumn is looked up by name in one table and then used with row numbers, so reading
    // many rows needs no name search for each cell.
    const CDbColumn letter(t, "codeletter"); // names as SQLite compares them
    const CDbColumn kva(t, "LRkVAPerHP");
    QCOMPARE(RequiredText(t, 0, letter, "t"), QString("C"));
    QCOMPARE(RequiredDouble(t, 1, kva, "t"), 3.14);
    QCOMPARE(RequiredText(t, 2, letter, "t"), QString("B"));
    QVERIFY(IsMissing(t, 2, kva));
    // Reads one cell as a number and expects a CError with the given number. A failed check inside
    // the lambda leaves only the lambda; the calls after it still run.
    const auto fails = [&](int row, const CDbColumn& column, qint32 number, const QString& text) {
        try {
            RequiredDouble(t, row, column, "CMtr::Read");
            QFAIL("read");
        } catch (const CError& e) {
            QCOMPARE(e.Number(), number);
            QCOMPARE(e.Source(), QString("CMtr::Read"));
            QVERIFY2(e.Description().contains(text), qPrintable(e.Description()));
        }
    };
    fails(2, kva, DbErr::MissingValue(), "LRkVAPerHP");
    // Building a column for an unknown name does not throw. The error comes when a cell is read
    // through it, and its description carries the name.
    fails(0, CDbColumn(t, "NoColumn"), DbErr::NoSuchColumn(), "NoColumn");
    // Row 0 holds the text C, which is present but no number, so the error is a type mismatch and
    // neither of the two missing cases.
    fails(0, letter, ErrNum::TypeMismatch, "");
    QVERIFY(db.SelectTable("SELECT * FROM [Motor Code Letters] WHERE CodeLetter = ?", {"Z"}).IsEmpty());
    // Bound values stay values, whatever their kind.
    QVERIFY(db.SelectTable("SELECT * FROM [Motor Code Letters] WHERE CodeLetter = ?", {"A' OR '1'='1"})
                .IsEmpty());
    QCOMPARE(db.SelectTable("SELECT * FROM [Motor Code Letters] WHERE LRkVAPerHP = ?", {3.14}).Count(), 1);
    // The value 2 is bound as an integer and finds the second row inserted, the one with A.
    QCOMPARE(db.SelectTable("SELECT * FROM [Motor Code Letters] WHERE rowid = ?", {2}).Count(), 1);
    QVERIFY_THROWS_EXCEPTION(CError, db.SelectTable("SELECT * FROM NoSuchTable"));
    // SQLite itself treats an unbound "?" as NULL, which would match nothing and look like an
    // empty result. Here the missing value has to be reported.
    QVERIFY_THROWS_EXCEPTION(CError, db.SelectTable("SELECT * FROM [Motor Code Letters] WHERE rowid = ?"));
}

QTEST_GUILESS_MAIN(tst_CDbConnection)
#include "tst_CDbConnection.moc"
