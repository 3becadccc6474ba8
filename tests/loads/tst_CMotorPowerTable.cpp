/*
 * Checks the motor power conversion table: reading it from a SQLite database, interpolating
 * between its rows, and reporting tables that are missing, short or out of order. The tests write
 * small databases into folders under one temporary directory and hand the resulting connect string
 * to the loader. Some load a local CMotorPowerTable, while others go through
 * LoadMotorPowerConversions, which fills the instance shared by the whole program. That instance
 * has to be emptied between runs, or rows from one case would reach the next.
 */
#include "CDbConnection.h"
#include "CError.h"
#include "CMotorPowerTable.h"
#include "mdlDatabase.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Builds a genset database in its own folder holding only the given statements' rows.
QString MakeDatabase(const QTemporaryDir& root, const QString& name, const QStringList& statements) {
    // The name serves as folder and as part of the connection name. Data tags are passed in too,
    // so a tag must be usable as a folder name and differ from the other names.
    const QString folder = root.filePath(name);
    QDir().mkpath(folder);
    // A file left by an earlier call with the same name would make CREATE TABLE fail, because the
    // table would already exist.
    QFile::remove(folder + "/" + GensetDatabaseFileName());
    {
        // The block ends the lives of db and q before removeDatabase is called. Qt warns that a
        // connection is still in use when objects referring to it remain.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "fixture-" + name);
        db.setDatabaseName(folder + "/" + GensetDatabaseFileName());
        // qFatal ends the whole program, since no result would mean anything without the fixture.
        if (!db.open())
            qFatal("cannot create fixture");
        QSqlQuery q(db);
        for (const QString& s : statements)
            if (!q.exec(s))
                qFatal("fixture statement failed: %s", qPrintable(s));
        db.close();
    }
    QSqlDatabase::removeDatabase("fixture-" + name);
    return MakeConnectString(folder);
}

// The INSERT statements give values without column names, so they depend on this order: HP, kW,
// kVA, SPF. The brackets are needed because the table name contains spaces. SQLite still stores
// non-numeric text in a REAL column, which one of the failure cases uses.
const QString kCreate =
    "CREATE TABLE [Motor Power Conversions] (HP REAL, RunningKW REAL, RunningKVA REAL, SPF REAL)";

} // namespace

class tst_CMotorPowerTable : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QVERIFY(m_dir.isValid()); }
    // Called after each test function and data row, also when one has failed.
    void cleanup() { CMotorPowerTable::Instance().Clear(); }
    void sortedByHorsepower();
    void lookups_data();
    void lookups();
    void failedLoadsAreReported_data();
    void failedLoadsAreReported();
    void columnsThatDoNotAscendAreReported_data();
    void columnsThatDoNotAscendAreReported();
    void programWideLoader();

private:
    // Lives as long as the test object, so the databases stay on disk through all tests and are
    // deleted with it.
    QTemporaryDir m_dir;
};

void tst_CMotorPowerTable::sortedByHorsepower() {
    // The two 50 HP rows differ in the other columns, 40 against 41 kW, so a sort that swaps them
    // or moves one column without the others is noticed.
    const QString db = MakeDatabase(m_dir, "unsorted",
                                    {kCreate, "INSERT INTO [Motor Power Conversions] VALUES "
                                              "(50, 40, 48, 0.3), (5, 4.5, 6, 0.5), (100, 80, 95, 0.25), "
                                              "(50, 41, 49, 0.31)"});
    CMotorPowerTable t;
    QVERIFY(t.Load(db));
    QCOMPARE(t.LoadFailure(), QString());
    QCOMPARE(t.Count(), 4);
    QCOMPARE(t.MotorHP(), (QVector<double>{5, 50, 50, 100}));
    // Rows stay whole; equal horsepowers keep the table's order.
    QCOMPARE(t.MotorRunningKW(), (QVector<double>{4.5, 40, 41, 80}));
    QCOMPARE(t.MotorRunningKVA(), (QVector<double>{6, 48, 49, 95}));
    QCOMPARE(t.MotorSPF(), (QVector<double>{0.5, 0.3, 0.31, 0.25}));
}

void tst_CMotorPowerTable::lookups_data() {
    QTest::addColumn<QString>("lookup");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Rows (HP, kW, kVA, SPF): (10, 8, 10, 0.4), (20, 16, 19, 0.3), (40, 30, 35, 0.2).
    QTest::newRow("kW from HP, on a row") << "RunningKWFromHP" << 20.0 << 16.0;
    // From (20, 16) to (40, 30) the slope is 14 / 20 = 0.7, so 30 HP gives 16 + 10 * 0.7 = 23.
    QTest::newRow("kW from HP, between rows") << "RunningKWFromHP" << 30.0 << 23.0;
    // The first segment is extended downwards: its slope is 0.8, so 8 - 5 * 0.8 = 4.
    QTest::newRow("kW from HP, below the first row") << "RunningKWFromHP" << 5.0 << 4.0;
    // The last segment is extended upwards: 30 + 20 * 0.7 = 44. Values are not held at the end
    // rows.
    QTest::newRow("kW from HP, beyond the last row") << "RunningKWFromHP" << 60.0 << 44.0;
    // 12 kW lies halfway between 8 and 16, so the result lies halfway between 10 and 19.
    QTest::newRow("kVA from kW") << "RunningKVAFromRunningKW" << 12.0 << 14.5;
    QTest::newRow("kW from kVA") << "RunningKWFromRunningKVA" << 27.0 << 23.0;
    // SPF falls as horsepower rises, by 0.1 over the last 20 HP, so 20 HP further on it is 0.2 -
    // 0.1.
    QTest::newRow("SPF from HP, extrapolated") << "SPFFromHP" << 60.0 << 0.1;
    QTest::newRow("HP from kW") << "HPFromRunningKW" << 23.0 << 30.0;
    QTest::newRow("HP from kVA") << "HPFromRunningKVA" << 14.5 << 15.0;
    // Zero horsepower is extrapolated like other values below the first row: 10 - 10 * 0.9 = 1.
    QTest::newRow("kVA from HP") << "RunningKVAFromHP" << 0.0 << 1.0;
}

void tst_CMotorPowerTable::lookups() {
    QFETCH(QString, lookup);
    QFETCH(double, x);
    QFETCH(double, y);
    // The 40 HP row is inserted first, so correct results also depend on the sorting done by Load.
    const QString db = MakeDatabase(m_dir, "lookups",
                                    {kCreate, "INSERT INTO [Motor Power Conversions] VALUES "
                                              "(40, 30, 35, 0.2), (10, 8, 10, 0.4), (20, 16, 19, 0.3)"});
    CMotorPowerTable t;
    QVERIFY(t.Load(db));
    // Maps the name in the data row to a member function, which lets one test body cover all seven
    // lookups.
    const QMap<QString, double (CMotorPowerTable::*)(double) const> members{
        {"RunningKWFromHP", &CMotorPowerTable::RunningKWFromHP},
        {"RunningKVAFromRunningKW", &CMotorPowerTable::RunningKVAFromRunningKW},
        {"RunningKWFromRunningKVA", &CMotorPowerTable::RunningKWFromRunningKVA},
        {"SPFFromHP", &CMotorPowerTable::SPFFromHP},
        {"HPFromRunningKW", &CMotorPowerTable::HPFromRunningKW},
        {"HPFromRunningKVA", &CMotorPowerTable::HPFromRunningKVA},
        {"RunningKVAFromHP", &CMotorPowerTable::RunningKVAFromHP}};
    // For an unknown name the map would return a null member pointer, and calling through that is
    // undefined behaviour.
    QVERIFY(members.contains(lookup));
    QVERIFY(qAbs((t.*members[lookup])(x)-y) < 1e-12);
}

void tst_CMotorPowerTable::failedLoadsAreReported_data() {
    QTest::addColumn<QStringList>("statements"); // empty: no database at all
    QTest::addColumn<QVector<double>>("hp");
    QTest::addColumn<QString>("failure"); // a part of the reported text
    QTest::newRow("no database") << QStringList() << QVector<double>() << "could not be read";
    QTest::newRow("no table") << QStringList{"CREATE TABLE Other (x)"} << QVector<double>()
                              << "could not be read";
    QTest::newRow("empty table") << QStringList{kCreate} << QVector<double>() << "holds 0 usable row(s)";
    QTest::newRow("a missing column drops every row")
        << QStringList{"CREATE TABLE [Motor Power Conversions] (HP REAL, RunningKW REAL, RunningKVA REAL)",
                       "INSERT INTO [Motor Power Conversions] VALUES (5, 4, 5), (10, 8, 10)"}
        << QVector<double>() << "2 row(s)";
    // The 7.5 HP row has no SPF and the 15 HP row has text as its kW. Both are left out entirely,
    // so the columns stay equally long, and Load returns false even though two good rows remain.
    QTest::newRow("a row without SPF is dropped whole")
        << QStringList{kCreate, "INSERT INTO [Motor Power Conversions] VALUES "
                                "(5, 4, 5, 0.5), (7.5, 6, 7, NULL), (10, 8, 10, 0.4), (15, 'x', 16, 0.35)"}
        << QVector<double>{5, 10} << "2 row(s) of the motor power conversion table could not be read";
    // Interpolation needs two rows to form a segment.
    QTest::newRow("one row is too few")
        << QStringList{kCreate, "INSERT INTO [Motor Power Conversions] VALUES (5, 4, 5, 0.5)"}
        << QVector<double>{5} << "holds 1 usable row(s)";
}

void tst_CMotorPowerTable::failedLoadsAreReported() {
    QFETCH(QStringList, statements);
    QFETCH(QVector<double>, hp);
    QFETCH(QString, failure);
    // The folder "nowhere" is never created, so the connect string points at a database that does
    // not exist.
    const QString db = statements.isEmpty() ? MakeConnectString(m_dir.filePath("nowhere"))
                                            : MakeDatabase(m_dir, QTest::currentDataTag(), statements);
    CMotorPowerTable t;
    QVERIFY(!t.Load(db));
    QVERIFY2(t.LoadFailure().contains(failure), qPrintable(t.LoadFailure()));
    QCOMPARE(t.MotorHP(), hp);
    QCOMPARE(t.MotorSPF().size(), hp.size());
    // A failed Load can still leave enough rows for lookups. Only an unusable table is expected to
    // throw below.
    if (t.IsUsable())
        return;
    try {
        t.RunningKWFromHP(5);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(3));
        QCOMPARE(e.Source(), QString("CMotorPowerTable::RunningKWFromHP"));
    }
}

void tst_CMotorPowerTable::columnsThatDoNotAscendAreReported_data() {
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("failure"); // "" for a table read whole
    QTest::addColumn<bool>("byKW");       // lookups by kW can be made
    QTest::addColumn<bool>("byKVA");
    // kW runs 4, 9, 7, 30 and falls once, while kVA runs 6, 11, 20, 35. Only the lookups that
    // search by kW are expected to fail.
    QTest::newRow("kW falls between two rows")
        << "(5, 4, 6, 0.5), (10, 9, 11, 0.4), (20, 7, 20, 0.3), (40, 30, 35, 0.2)"
        << "The RunningKW column of the motor power conversion table does not ascend" << false << true;
    // kVA runs 6, 11, 20, 19, so the check must reach the very last pair.
    QTest::newRow("kVA falls at the last row")
        << "(5, 4, 6, 0.5), (10, 9, 11, 0.4), (20, 16, 20, 0.3), (40, 30, 19, 0.2)"
        << "The RunningKVA column of the motor power conversion table does not ascend" << true << false;
    // 9 kW and 11 kVA each occur twice in a row. The rule is "does not fall", not "rises
    // strictly".
    QTest::newRow("equal neighbours still ascend")
        << "(5, 4, 6, 0.5), (10, 9, 11, 0.4), (20, 9, 11, 0.3), (40, 30, 35, 0.2)"
        << "" << true << true;
}

// Sorted by horsepower, a kW or kVA column that falls somewhere would send the lookups by it
// between the wrong rows without a word; the table is reported like a short one and those
// lookups fail, while the lookups by horsepower still work.
void tst_CMotorPowerTable::columnsThatDoNotAscendAreReported() {
    QFETCH(QString, rows);
    QFETCH(QString, failure);
    QFETCH(bool, byKW);
    QFETCH(bool, byKVA);
    const QString db = MakeDatabase(m_dir, QTest::currentDataTag(),
                                    {kCreate, "INSERT INTO [Motor Power Conversions] VALUES " + rows});
    QCOMPARE(LoadMotorPowerConversions(db).isEmpty(), failure.isEmpty());
    const CMotorPowerTable& t = CMotorPowerTable::Instance();
    QVERIFY2(t.LoadFailure().contains(failure), qPrintable(t.LoadFailure()));
    // All four rows stay loaded even when a column is reported, which is what keeps the horsepower
    // lookups working.
    QCOMPARE(t.Count(), 4);
    // True only for a CError with the expected number. A normal return or a CError with another
    // number gives false, and other exception types escape and fail the test.
    const auto fails = [](auto lookup) {
        try {
            lookup();
            return false;
        } catch (const CError& e) {
            return e.Number() == ObjectError(3);
        }
    };
    // 8 kW and 15 kVA lie away from the repeated values of the equal-neighbours row, so the probes
    // never land on a segment of zero width.
    QCOMPARE(fails([&] { t.HPFromRunningKW(8); }), !byKW);
    QCOMPARE(fails([&] { t.RunningKVAFromRunningKW(8); }), !byKW);
    QCOMPARE(fails([&] { t.HPFromRunningKVA(15); }), !byKVA);
    QCOMPARE(fails([&] { t.RunningKWFromRunningKVA(15); }), !byKVA);
    QVERIFY(!fails([&] { t.RunningKWFromHP(15); }));
    QVERIFY(!fails([&] { t.SPFFromHP(15); }));
    QVERIFY(!fails([&] { t.RunningKVAFromHP(15); }));
}

void tst_CMotorPowerTable::programWideLoader() {
    const QString good = MakeDatabase(m_dir, "loader",
                                      {kCreate, "INSERT INTO [Motor Power Conversions] VALUES "
                                                "(10, 8, 10, 0.4), (20, 16, 19, 0.3)"});
    QCOMPARE(LoadMotorPowerConversions(good), QString());
    // 15 HP is halfway between the two rows, so the result is halfway between 8 and 16 kW.
    QCOMPARE(CMotorPowerTable::Instance().RunningKWFromHP(15), 12.0);
    // A later failed load leaves no stale rows behind and says why.
    QVERIFY(!LoadMotorPowerConversions(MakeConnectString(m_dir.filePath("nowhere"))).isEmpty());
    QCOMPARE(CMotorPowerTable::Instance().Count(), 0);
}

QTEST_GUILESS_MAIN(tst_CMotorPowerTable)
#include "tst_CMotorPowerTable.moc"
