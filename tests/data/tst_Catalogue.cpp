/*
 * Checks the contents of the genset database with SQL and small loops: table layout, keys between
 * tables, value ranges, and the special cases that other code relies on finding. initTestCase()
 * opens m_db once and all tests share that connection, through which they only read. Count()
 * fetches a single number and Selection() fetches gensets as a user's choice would, while Num()
 * reads one numeric column. Queries sort by rowid where the stored order itself carries meaning.
 */
#include "CDbConnection.h"
#include "CError.h"

#include <QCoreApplication>
#include <QSet>
#include <QtTest>

// Integrity of the shipped genset database, opened the way the program opens it: from the
// folder of the executables.
class tst_Catalogue : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void tableShape_data();
    void tableShape();
    void keysResolve();
    void codesKeepTheirMeanings();
    void connectionsInListOrder();
    void derateCurves();
    void reactanceScalingBranches();
    void alternatorModelNumbers();
    void mainDieselLine();
    void figuresInDatasheetProportion();
    void selections_data();
    void selections();
    void everyFuel();
    void lastPropertiesRow();
    void motorPowerConversions();
    void motorCodeLettersInTheirBands();
    void motorStartingMultipliers();

private:
    qint64 Count(const QString& sql, const QVariantList& values = {}) const;
    CDbRows Selection(int freq, int conn, int volts, int fuel) const;

    // Opened once by initTestCase() and used by every test after it.
    CDbConnection m_db;
};

namespace {
const QString kSource = QStringLiteral("tst_Catalogue");

// Reads a column that must hold a number. Where a column may be empty, the tests ask IsMissing
// first and call this only afterwards.
double Num(const QSqlRecord& row, const char* column) {
    return RequiredDouble(row, QLatin1String(column), kSource);
}
} // namespace

void tst_Catalogue::initTestCase() {
    // The folder is known only once an application object exists, which the main macro at the end
    // creates before any test runs.
    m_db.Open(MakeConnectString(QCoreApplication::applicationDirPath()));
}

// Returns the first column of the first row, found by position so that queries need no alias. A
// count always yields a row; another query must be sure to match one, such as the Phases lookup in
// selections().
qint64 tst_Catalogue::Count(const QString& sql, const QVariantList& values) const {
    const CDbRows rows = m_db.Select(sql, values);
    return RequiredLong(rows.Row(0), rows.Row(0).fieldName(0), kSource);
}

// A fuel of 0 means any fuel and leaves the condition out. Gensets come smallest Rating150C first,
// and equal ratings keep their table order through rowid, so the result order is fixed.
CDbRows tst_Catalogue::Selection(int freq, int conn, int volts, int fuel) const {
    QString sql = QStringLiteral(
        "Select * from [Gensets] where Frequency = ? AND WindingConnection = ? AND VoltageLL = ?");
    // Values are bound by position, so their order must follow the question marks in the text;
    // fuel is added to both at the end.
    QVariantList values{freq, conn, volts};
    if (fuel != 0) {
        sql += QStringLiteral(" AND Fuel = ?");
        values << fuel;
    }
    return m_db.Select(sql + QStringLiteral(" ORDER BY Rating150C, rowid"), values);
}

// Columns as "name:kind", kind i (integer), r (number) or t (text); "?" marks a column that may be
// empty. Every other column must hold a value of its kind in every row.
void tst_Catalogue::tableShape_data() {
    QTest::addColumn<QString>("table");
    QTest::addColumn<QStringList>("columns");
    // List the columns in table order, because tableShape() compares the names as an ordered list.
    // An added, removed or moved column must be changed here too.
    QTest::newRow("Gensets") << "Gensets"
                             << QStringList{"Frequency:i",      "WindingConnection:i", "VoltageLL:i",
                                            "Fuel:i",           "GensetModel:t",       "EngineModel:t",
                                            "AltModel:i",       "DerateCode:i",        "Rating80C:r",
                                            "Rating105C:r",     "Rating125C:r",        "Rating130C:r",
                                            "Rating150C:r",     "StartingPower:r",     "LRkVA:r",
                                            "BaseFreqDipKW:r?", "BaseFreqDip:r?",      "ExpC:r?"};
    QTest::newRow("Derate Codes") << "Derate Codes"
                                  << QStringList{"ID:i", "AltDerateBase:r", "AltDerateSlope:r",
                                                 "TempDerateBase:r", "TempDerateSlope:r"};
    QTest::newRow("Alternators") << "Alternators"
                                 << QStringList{"ID:i", "ModelNum:t", "BasekW:r", "BaseVolts:r",
                                                "SubtransReact:r"};
    QTest::newRow("Properties") << "Properties" << QStringList{"ID:i", "Version:t", "Date:t?", "Initials:t?"};
    QTest::newRow("Connections") << "Connections" << QStringList{"ID:i", "Connection Type:t", "Phases:i"};
    QTest::newRow("Motor Power Conversions")
        << "Motor Power Conversions" << QStringList{"HP:r", "RunningKW:r", "RunningKVA:r", "SPF:r"};
    QTest::newRow("Motor Code Letters")
        << "Motor Code Letters" << QStringList{"CodeLetter:t", "LRkVAPerHP:r"};
    QTest::newRow("Motor Starting Multiplier") << "Motor Starting Multiplier" << QStringList{"Multiplier:r"};
}

void tst_Catalogue::tableShape() {
    QFETCH(QString, table);
    QFETCH(QStringList, columns);

    QStringList names;
    for (const QSqlRecord& row : m_db.Select("SELECT name FROM pragma_table_info(?) ORDER BY cid", {table}))
        names << RequiredText(row, "name", kSource);
    QStringList expected;
    for (const QString& c : columns)
        expected << c.section(':', 0, 0);
    QCOMPARE(names, expected);
    // An empty table has no bad rows and would pass all the column checks below, so it is ruled
    // out first.
    QVERIFY2(Count(QStringLiteral("SELECT count(*) FROM [%1]").arg(table)) > 0, qPrintable(table));

    for (const QString& c : columns) {
        const QString name = c.section(':', 0, 0);
        const QString kind = c.section(':', 1);
        // SQLite may store a whole number such as 480 as an integer, so kind r accepts both types.
        // For example, "ExpC:r?" leads to 'integer', 'real', 'null'.
        QString allowed = kind.startsWith('i')   ? "'integer'"
                          : kind.startsWith('r') ? "'integer', 'real'"
                                                 : "'text'";
        if (kind.endsWith('?'))
            allowed += ", 'null'";
        // SQLite gives each value its own type, so the declared column type proves nothing and
        // typeof is applied to every row. Table and column names can't be bound as parameters and
        // are put into the text, in brackets because some contain blanks.
        const qint64 bad = Count(QStringLiteral("SELECT count(*) FROM [%1] WHERE typeof([%2]) NOT IN (%3)")
                                     .arg(table, name, allowed));
        QVERIFY2(
            bad == 0,
            qPrintable(QStringLiteral("%1.%2: %3 rows empty or of another kind").arg(table, name).arg(bad)));
    }
}

// A LEFT JOIN keeps gensets without a partner and fills the other side with NULL, so counting
// those NULLs counts broken keys. An inner join in the program would silently lose such gensets.
void tst_Catalogue::keysResolve() {
    QCOMPARE(Count("SELECT count(*) FROM Gensets g LEFT JOIN [Derate Codes] d ON d.ID = g.DerateCode "
                   "WHERE d.ID IS NULL"),
             0);
    QCOMPARE(Count("SELECT count(*) FROM Gensets g LEFT JOIN Alternators a ON a.ID = g.AltModel "
                   "WHERE a.ID IS NULL"),
             0);
    QCOMPARE(Count("SELECT count(*) FROM Gensets g LEFT JOIN Connections c ON c.ID = g.WindingConnection "
                   "WHERE c.ID IS NULL"),
             0);
    // Every curve and alternator serves some genset: a stray row would hide a typo in a key.
    QCOMPARE(Count("SELECT count(*) FROM [Derate Codes] WHERE ID NOT IN (SELECT DerateCode FROM Gensets)"),
             0);
    // NOT IN is never true once its list contains a NULL, which would hide stray rows.
    // tableShape() makes sure that AltModel and DerateCode are filled in every row.
    QCOMPARE(Count("SELECT count(*) FROM Alternators WHERE ID NOT IN (SELECT AltModel FROM Gensets)"), 0);
}

// The last query compares two conditions, each 0 or 1 in SQLite. It catches both a three-phase
// connection outside 1 and 2 and a 1 or 2 that is not three-phase.
void tst_Catalogue::codesKeepTheirMeanings() {
    QCOMPARE(Count("SELECT count(*) FROM Gensets WHERE Frequency NOT IN (50, 60)"), 0);
    QCOMPARE(Count("SELECT count(*) FROM Gensets WHERE Fuel NOT BETWEEN 1 AND 4"), 0);
    // Voltage distortion is evaluated for 1 and 2 only, so they are the three-phase connections.
    QCOMPARE(Count("SELECT count(*) FROM Gensets g JOIN Connections c ON c.ID = g.WindingConnection "
                   "WHERE (c.Phases = 3) <> (c.ID IN (1, 2))"),
             0);
}

void tst_Catalogue::connectionsInListOrder() {
    QList<int> ids;
    QList<int> phases;
    // Read by rowid and not by ID, because the stored order is what is being checked.
    for (const QSqlRecord& row : m_db.Select("Select * from Connections ORDER BY rowid")) {
        ids << RequiredLong(row, "ID", kSource);
        phases << RequiredLong(row, "Phases", kSource);
        QVERIFY(!RequiredText(row, "Connection Type", kSource).trimmed().isEmpty());
    }
    // No 5 and 4 before 3: the lists must key rows by ID, never by position.
    QCOMPARE(ids, (QList<int>{1, 2, 4, 3, 6}));
    // The phases stand in the same order as the IDs above, so the fourth entry belongs to ID 3.
    QCOMPARE(phases, (QList<int>{3, 3, 1, 1, 1}));
    // A connection without gensets could be chosen but would never give a result.
    for (int id : ids)
        QVERIFY2(Count("SELECT count(*) FROM Gensets WHERE WindingConnection = ?", {id}) > 0,
                 qPrintable(QString::number(id)));
}

void tst_Catalogue::derateCurves() {
    const CDbRows curves = m_db.Select("Select * from [Derate Codes]");
    // A minimum and not an exact number, so further curves can be added without changing the test.
    QVERIFY(curves.Count() >= 4);
    for (const QSqlRecord& row : curves) {
        // The bases may lie on their limits, 0 included, but the slopes must be above 0: a curve
        // with slope 0 would never derate.
        QVERIFY(Num(row, "AltDerateBase") >= 0 && Num(row, "AltDerateBase") <= 4572);
        QVERIFY(Num(row, "AltDerateSlope") > 0 && Num(row, "AltDerateSlope") < 5);
        QVERIFY(Num(row, "TempDerateBase") >= 0 && Num(row, "TempDerateBase") <= 66);
        QVERIFY(Num(row, "TempDerateSlope") > 0 && Num(row, "TempDerateSlope") < 10);
    }
    // Curves differ in both bases, so a site can be below one curve's base and above another's.
    QVERIFY(Count("SELECT count(DISTINCT AltDerateBase) FROM [Derate Codes]") >= 3);
    QVERIFY(Count("SELECT count(DISTINCT TempDerateBase) FROM [Derate Codes]") >= 2);
}

void tst_Catalogue::reactanceScalingBranches() {
    // Three-phase wye rows reach the four pairings of the winding factor (above 240 V or not, for the
    // alternator's voltage and for the system's), an alternator at exactly 240 V, and a base voltage
    // other than the system's where both are above 240 V.
    const QString join =
        "FROM Gensets g JOIN Alternators a ON a.ID = g.AltModel WHERE g.WindingConnection = 1";
    // Each comparison gives 0 or 1, so DISTINCT can return at most four pairs, and a count of 4
    // means each one occurs. A voltage of exactly 240 counts as not above.
    QCOMPARE(
        Count("SELECT count(*) FROM (SELECT DISTINCT a.BaseVolts > 240, g.VoltageLL > 240 " + join + ")"), 4);
    // Exactly 240 V is the edge of that comparison: a change from > to >= would show only on such
    // a row.
    QVERIFY(Count("SELECT count(*) " + join + " AND a.BaseVolts = 240") > 0);
    QVERIFY(Count("SELECT count(*) " + join +
                  " AND a.BaseVolts > 240 AND g.VoltageLL > 240 "
                  "AND a.BaseVolts <> g.VoltageLL") > 0);
    QVERIFY(Count("SELECT count(*) FROM Gensets WHERE WindingConnection = 2") > 0);
    // The limits themselves are refused: a SubtransReact of 0.05 or 0.3 counts as bad, as does a
    // zero BasekW or BaseVolts.
    QCOMPARE(Count("SELECT count(*) FROM Alternators WHERE BasekW <= 0 OR BaseVolts <= 0 "
                   "OR SubtransReact <= 0.05 OR SubtransReact >= 0.3"),
             0);
}

void tst_Catalogue::alternatorModelNumbers() {
    // instr counts from 1 and returns 0 when nothing is found. There must be model numbers with
    // text before the dash and some with no dash at all, but none that starts with one, since its
    // part before the dash would be empty.
    QVERIFY(Count("SELECT count(*) FROM Alternators WHERE instr(ModelNum, '-') > 1") > 0);
    QVERIFY(Count("SELECT count(*) FROM Alternators WHERE instr(ModelNum, '-') = 0") > 0);
    QCOMPARE(Count("SELECT count(*) FROM Alternators WHERE instr(ModelNum, '-') = 1"), 0);
}

void tst_Catalogue::mainDieselLine() {
    const CDbRows rows = Selection(60, 1, 480, 1);
    // More than the recommended and undersized lists hold together (16 + 5).
    QVERIFY2(rows.Count() >= 22, qPrintable(QString::number(rows.Count())));
    // Selection() sorts by Rating150C, so the first row is the smallest genset and the last the
    // largest.
    QVERIFY(Num(rows.Row(0), "Rating150C") <= 25);
    QVERIFY(Num(rows.Last(), "Rating150C") >= 2000);

    // Counts pairs of different models with the same five ratings. Such pairs make the rowid part
    // of the sort order matter.
    int twins = 0;
    // Three states of the frequency dip figures: all present with a positive BaseFreqDipKW, some
    // missing, or all present and zero. The table must contain each, so that code reading it meets
    // them all.
    int complete = 0, partial = 0, zero = 0;
    const char* ratings[] = {"Rating80C", "Rating105C", "Rating125C", "Rating130C", "Rating150C"};
    for (int i = 0; i < rows.Count(); ++i) {
        const QSqlRecord& row = rows.Row(i);
        // Starting at i + 1 compares each pair once and never a row with itself. Three equal
        // gensets would count as three pairs.
        for (int j = i + 1; j < rows.Count(); ++j) {
            bool same = RequiredText(row, "GensetModel", kSource) !=
                        RequiredText(rows.Row(j), "GensetModel", kSource);
            for (const char* r : ratings)
                same = same && Num(row, r) == Num(rows.Row(j), r);
            twins += same;
        }
        // Adds three true or false answers to a number from 0 to 3. A row with all three missing
        // gives 3 and falls into none of the groups.
        const int empty =
            IsMissing(row, "BaseFreqDipKW") + IsMissing(row, "BaseFreqDip") + IsMissing(row, "ExpC");
        // The test for empty == 0 must stand first: it stops the evaluation before Num() is asked
        // for a missing value.
        if (empty == 0 && Num(row, "BaseFreqDipKW") > 0)
            ++complete;
        else if (empty == 0 && Num(row, "BaseFreqDipKW") == 0 && Num(row, "BaseFreqDip") == 0 &&
                 Num(row, "ExpC") == 0)
            ++zero;
        else if (empty > 0 && empty < 3)
            ++partial;
    }
    QVERIFY(twins >= 1);
    QVERIFY(complete >= 1);
    QVERIFY(partial >= 1);
    QVERIFY(zero >= 1);
}

void tst_Catalogue::figuresInDatasheetProportion() {
    // The order from 80C to 150C matters, because the loop below compares each rating with the one
    // before it.
    const char* ratings[] = {"Rating80C", "Rating105C", "Rating125C", "Rating130C", "Rating150C"};
    const CDbRows rows =
        m_db.Select("SELECT g.*, a.BasekW FROM Gensets g JOIN Alternators a ON a.ID = g.AltModel");
    for (const QSqlRecord& row : rows) {
        const QString model = RequiredText(row, "GensetModel", kSource);
        // Each rating must be positive and below the next. This also guarantees a Rating150C above
        // 0 before it is used as a divisor.
        for (int r = 1; r < 5; ++r)
            QVERIFY2(Num(row, ratings[r - 1]) > 0 && Num(row, ratings[r - 1]) < Num(row, ratings[r]),
                     qPrintable(model));
        const double standby = Num(row, "Rating150C");
        // Ratios make one limit fit all sizes: for a Rating150C of 100, StartingPower must lie
        // between 80 and 150 and LRkVA between 200 and 600.
        const double startRatio = Num(row, "StartingPower") / standby;
        const double lrRatio = Num(row, "LRkVA") / standby;
        QVERIFY2(startRatio >= 0.8 && startRatio <= 1.5, qPrintable(model));
        QVERIFY2(lrRatio >= 2 && lrRatio <= 6, qPrintable(model));
        QVERIFY2(Num(row, "BasekW") >= standby, qPrintable(model));
        // The limits on the dip figures apply only where all three are present and BaseFreqDipKW
        // is positive; the partial and zero rows wanted by mainDieselLine() are passed over.
        if (!IsMissing(row, "BaseFreqDipKW") && !IsMissing(row, "BaseFreqDip") && !IsMissing(row, "ExpC") &&
            Num(row, "BaseFreqDipKW") > 0) {
            QVERIFY2(Num(row, "BaseFreqDipKW") <= standby, qPrintable(model));
            QVERIFY2(Num(row, "BaseFreqDip") > 0 && Num(row, "BaseFreqDip") <= 25, qPrintable(model));
            QVERIFY2(Num(row, "ExpC") >= 1 && Num(row, "ExpC") <= 2, qPrintable(model));
        }
    }
}

// One row for each combination that must be available, over both frequencies and all five
// connections. The phases column is the number the Connections table must give for conn.
void tst_Catalogue::selections_data() {
    QTest::addColumn<int>("freq");
    QTest::addColumn<int>("conn");
    QTest::addColumn<int>("volts");
    QTest::addColumn<int>("phases");
    QTest::newRow("208 V wye") << 60 << 1 << 208 << 3;
    QTest::newRow("208 V delta") << 60 << 2 << 208 << 3;
    QTest::newRow("240 V single phase") << 60 << 4 << 240 << 1;
    QTest::newRow("240 V dog-leg") << 60 << 3 << 240 << 1;
    QTest::newRow("240 V zig-zag") << 60 << 6 << 240 << 1;
    QTest::newRow("600 V wye") << 60 << 1 << 600 << 3;
    QTest::newRow("50 Hz 400 V wye") << 50 << 1 << 400 << 3;
    QTest::newRow("50 Hz 230 V single phase") << 50 << 4 << 230 << 1;
}

void tst_Catalogue::selections() {
    QFETCH(int, freq);
    QFETCH(int, conn);
    QFETCH(int, volts);
    QFETCH(int, phases);
    QVERIFY(Selection(freq, conn, volts, 0).Count() >= 2);
    // Used here to fetch a stored value and not a count; the ID exists because
    // connectionsInListOrder() requires it.
    QCOMPARE(Count("SELECT Phases FROM Connections WHERE ID = ?", {conn}), phases);
    // DISTINCT leaves at most one row for a voltage, so the result is 1 if it is in the list and 0
    // if not.
    QVERIFY(Count("SELECT count(*) FROM (Select distinct VoltageLL from [Gensets]) WHERE VoltageLL = ?",
                  {volts}) == 1);
}

void tst_Catalogue::everyFuel() {
    QSet<int> fuels;
    for (const QSqlRecord& row : Selection(60, 1, 480, 0))
        fuels << RequiredLong(row, "Fuel", kSource);
    // Set equality works both ways: each of the four fuels must occur and no other may.
    QCOMPARE(fuels, (QSet<int>{1, 2, 3, 4}));
    const CDbRows gas = Selection(60, 1, 480, 2);
    QVERIFY(gas.Count() >= 2);
    for (const QSqlRecord& row : gas)
        QCOMPARE(RequiredLong(row, "Fuel", kSource), 2);
    // A voltage that no genset has gives an empty result and no error.
    QCOMPARE(Selection(60, 1, 999, 0).Count(), 0);
}

void tst_Catalogue::lastPropertiesRow() {
    // Sorted by rowid so that Last() is a defined row; without ORDER BY the database may return
    // rows in any order.
    const CDbRows rows = m_db.Select("Select * from [Properties] ORDER BY rowid");
    QVERIFY(rows.Count() >= 2);
    const QString last = RequiredText(rows.Last(), "Version", kSource);
    QVERIFY(!last.trimmed().isEmpty());
    // The first and last versions must differ, or code that read the first row by mistake would go
    // unnoticed.
    QVERIFY(last != RequiredText(rows.Row(0), "Version", kSource));
}

void tst_Catalogue::motorPowerConversions() {
    // Equal counts mean that no horsepower is listed twice, so a lookup by HP finds one row.
    QVERIFY(Count("SELECT count(*) FROM [Motor Power Conversions]") ==
            Count("SELECT count(DISTINCT HP) FROM [Motor Power Conversions]"));
    const CDbRows rows = m_db.Select("Select * from [Motor Power Conversions] ORDER BY HP");
    QVERIFY(rows.Count() >= 2);
    QVERIFY(Num(rows.Row(0), "HP") <= 0.5);
    QVERIFY(Num(rows.Last(), "HP") >= 1000);
    for (int i = 0; i < rows.Count(); ++i) {
        const QSqlRecord& row = rows.Row(i);
        const double hp = Num(row, "HP"), kw = Num(row, "RunningKW"), kva = Num(row, "RunningKVA");
        const QString at = QString::number(hp);
        // Output over input, with 0.746 kW to the horsepower: a 10 HP motor drawing 8.3 kW gives
        // 7.46 / 8.3, about 0.90. A result of 1 or more would mean a motor that delivers more than
        // it takes in.
        const double efficiency = hp * 0.746 / kw;
        QVERIFY2(efficiency > 0.5 && efficiency < 1, qPrintable(at));
        // Apparent power must exceed real power, which keeps the running power factor below 1.
        QVERIFY2(kva > kw, qPrintable(at));
        QVERIFY2(Num(row, "SPF") > 0 && Num(row, "SPF") < 1, qPrintable(at));
        // The dialogs also look horsepower up from kW and kVA: both must rise with horsepower.
        if (i > 0) {
            QVERIFY2(kw > Num(rows.Row(i - 1), "RunningKW"), qPrintable(at));
            QVERIFY2(kva > Num(rows.Row(i - 1), "RunningKVA"), qPrintable(at));
        }
    }
}

void tst_Catalogue::motorCodeLettersInTheirBands() {
    // Locked-rotor kVA per horsepower of each code letter: from the lower bound, below the next.
    struct Band {
        QString letter;
        // from belongs to the band and below does not, so 3.15 is a B and not an A.
        double from, below;
    };
    // Each band ends where the next begins, which leaves no gap and no overlap. The letters I, O
    // and Q do not occur, and 1e9 leaves the last band open at the top.
    const QList<Band> bands{{"A", 0, 3.15},    {"B", 3.15, 3.55}, {"C", 3.55, 4.0},  {"D", 4.0, 4.5},
                            {"E", 4.5, 5.0},   {"F", 5.0, 5.6},   {"G", 5.6, 6.3},   {"H", 6.3, 7.1},
                            {"J", 7.1, 8.0},   {"K", 8.0, 9.0},   {"L", 9.0, 10.0},  {"M", 10.0, 11.2},
                            {"N", 11.2, 12.5}, {"P", 12.5, 14.0}, {"R", 14.0, 16.0}, {"S", 16.0, 18.0},
                            {"T", 18.0, 20.0}, {"U", 20.0, 22.4}, {"V", 22.4, 1e9}};
    const CDbRows rows = m_db.Select("Select * from [Motor Code Letters] ORDER BY rowid");
    // Must come before the loop, which uses the row number as an index into bands.
    QCOMPARE(rows.Count(), bands.size());
    for (int i = 0; i < rows.Count(); ++i) {
        QCOMPARE(RequiredText(rows.Row(i), "CodeLetter", kSource), bands[i].letter);
        const double v = Num(rows.Row(i), "LRkVAPerHP");
        QVERIFY2(v >= bands[i].from && v < bands[i].below, qPrintable(bands[i].letter));
    }
}

void tst_Catalogue::motorStartingMultipliers() {
    // Keeps the multipliers in stored order, because their position in the list is what tells the
    // starting methods apart.
    QList<double> m;
    for (const QSqlRecord& row :
         m_db.Select("Select Multiplier from [Motor Starting Multiplier] ORDER BY rowid"))
        m << Num(row, "Multiplier");
    // Across the line, autotransformer 80 % and 65 % taps, part winding, wye-delta, solid state.
    QCOMPARE(m.size(), 6);
    // The first method is the full-voltage reference with no reduction; the next four must all lie
    // strictly between 0 and 1.
    QCOMPARE(m[0], 1.0);
    for (int i = 1; i <= 4; ++i)
        QVERIFY2(m[i] > 0 && m[i] < 1, qPrintable(QString::number(i)));
    // The 80 % tap must have a larger multiplier than the 65 % tap, and wye-delta a smaller one
    // than part winding. Two swapped rows would show here.
    QVERIFY(m[1] > m[2]);
    QVERIFY(m[4] < m[3]);
}

// This variant creates the QCoreApplication that initTestCase() needs for the folder of the
// executables.
QTEST_GUILESS_MAIN(tst_Catalogue)
#include "tst_Catalogue.moc"
