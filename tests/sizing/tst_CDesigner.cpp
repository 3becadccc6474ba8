/*
 * Checks the genset designer from its single calculations up to whole runs, against small
 * catalogues whose results can be worked out by hand. An access class opens the internal routines,
 * so that selection, ratings, derating, reactance scaling, distortion corrections and list
 * building are each tried alone. The last tests go through the public sequence: set the power
 * system and load profile, call SelectGensets(), then ChooseSets(), then read the results. Data
 * tables name the boundary cases, and wrong input is expected to raise CError.
 */
#include "CDesigner.h"
#include "SizingFixtures.h"

#include <QtTest>
#include <limits>

// Reaches the designer's own routines, which the sizing run calls on rows and steps.
class CDesignerTestAccess {
public:
    using RunSettings = CDesigner::RunSettings;
    using Phases3 = CDesigner::Phases3;
    // Candidates are the rows of the latest SelectGensets(), counted from 0; the row-based helpers
    // below take the same index.
    static qint32 NumCandidates(const CDesigner& d) { return d.m_rsGensets.Count(); }
    static QString CandidateModel(const CDesigner& d, int i) {
        return d.m_rsGensets.Value(i, d.m_rsGensets.Column("GensetModel")).toString();
    }
    static double NominalRating(const CDesigner& d, int i) { return d.GetNominalRating(i); }
    static double Derate(const CDesigner& d, double rating, qint32 code) {
        return d.DerateRating(rating, code);
    }
    static double StartingPower(const CDesigner& d, int i) { return d.GetEngineStartingPower(i); }
    static AlternatorInfo Alternator(const CDesigner& d, qint32 id) { return d.GetAlternatorData(id); }
    static qint32 WindingFactor(double v) { return CDesigner::WindingVoltageFactor(v); }
    static double Scale(double x, double va, double vs, bool flag) {
        return CDesigner::ScaleSubtransientReactance(x, va, vs, flag);
    }
    // Works in place on thd. The load figures nl and bl are per phase, whereas f6, f12 and r12 are
    // totals over three phases, of which a third belongs to each.
    static void Correct(Phases3& thd, const Phases3& hz, const Phases3& nl, const Phases3& bl, double f6,
                        double f12, double r12) {
        CDesigner::ApplyCorrections(thd, hz, CDesigner::MakeCorrectionTerms(nl, bl, f6, f12, r12));
    }
    static bool Generator(const RunSettings& run, const AlternatorInfo& alt, double& power,
                          double& impedance) {
        return CDesigner::DistortionGenerator(run, alt, power, impedance);
    }
    // The distortion of step 1 for a genset, as the run works it out.
    static bool StepDistortion(CDesigner& d, const RunSettings& run, const ISizingLoadProfile& profile,
                               const AlternatorInfo& alt, Phases3& thd) {
        // Returns true when the distortion is above an active limit. If the generator cannot be
        // evaluated it returns false and leaves thd at zero, whatever the caller had in it.
        double power = 0, impedance = 0;
        thd = {0, 0, 0};
        if (!Generator(run, alt, power, impedance))
            return false;
        const CProfileTotals totals(profile);
        // Prepared steps are indexed from 0, so [0] is load step 1.
        return CDesigner::StepDistortion(run, d.PrepareStepDistortion(totals)[0], power, impedance, thd);
    }
    // The lists as the run builds them from records in visiting order.
    static void BuildLists(QVector<ChosenSetInfo>& chosen, QVector<RejectedSetInfo>& rejected,
                           qint32 capChosen, qint32 capRejected) {
        // Each record goes through the same insertion as in a run, with the cap applied at every
        // call and not once at the end. The parameters serve as input and output: their records
        // are moved out and the finished lists put back.
        QVector<ChosenSetInfo> c;
        for (ChosenSetInfo& set : chosen)
            CDesigner::AddChosenSet(c, std::move(set), capChosen);
        QVector<RejectedSetInfo> r;
        for (RejectedSetInfo& set : rejected)
            CDesigner::AddRejectedSet(r, std::move(set), capRejected);
        chosen = c;
        rejected = r;
    }
    // Puts records straight into the designer, so the result getters can be tested without a
    // catalogue row or a run.
    static void SetLists(CDesigner& d, QVector<ChosenSetInfo> chosen, QVector<RejectedSetInfo> rejected) {
        d.m_aChosenSets = std::move(chosen);
        d.m_aRejectedSets = std::move(rejected);
    }
};

using Access = CDesignerTestAccess;
using Phases3 = CDesignerTestAccess::Phases3;
Q_DECLARE_METATYPE(Phases3)

class tst_CDesigner : public QObject {
    Q_OBJECT
private slots:
    void versionOfLastPropertiesRow();
    void cannotBeMade_data();
    void cannotBeMade();
    void selection_data();
    void selection();
    void secondSelectionReplacesFirst();
    void alternatorData();
    void trimModelNum_data();
    void trimModelNum();
    void nominalRating_data();
    void nominalRating();
    void derating_data();
    void derating();
    void deratingFailures();
    void engineStartingPower_data();
    void engineStartingPower();
    void options();
    void resultsBeforeFirstRun();
    void sortsAndCaps_data();
    void sortsAndCaps();
    void resultArraysAreCopies();
    void reactanceScaling_data();
    void reactanceScaling();
    void corrections_data();
    void corrections();
    void distortionOfAStep();
    void distortionNotEvaluated_data();
    void distortionNotEvaluated();
    void runFigures();
    void runPreconditions();
};

// The row read last decides, not the highest ID or the position of ID 3: the result is 2.7, from
// ID 1. The catalogue is bare so that no default version row comes first.
void tst_CDesigner::versionOfLastPropertiesRow() {
    FixtureCatalogue cat(true);
    cat.AddProperties(3, "2.1");
    cat.AddProperties(1, "2.7");
    CDesigner d(cat.ConnectString());
    QCOMPARE(d.DatabaseVersion(), QString("2.7"));
}

void tst_CDesigner::cannotBeMade_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("no database file") << 0;
    QTest::newRow("no Properties row") << 1;
    QTest::newRow("last version missing") << 2;
}

// Kind 1 needs no code of its own, since a bare catalogue has no Properties row. In kind 2 the
// first row holds a good version, and construction must still fail because the last one is NULL.
void tst_CDesigner::cannotBeMade() {
    QFETCH(int, kind);
    FixtureCatalogue cat(true);
    QString connect = cat.ConnectString();
    if (kind == 0)
        connect = MakeConnectString(QDir::tempPath() + "/no-such-ampello-folder");
    if (kind == 2) {
        cat.AddProperties(1, "1.0");
        cat.AddProperties(2, QVariant());
    }
    QVERIFY_THROWS_EXCEPTION(CError, CDesigner d(connect));
}

void tst_CDesigner::selection_data() {
    QTest::addColumn<qint32>("fuel");
    QTest::addColumn<qint32>("voltage");
    QTest::addColumn<QStringList>("models");
    // Fuel 0 means no filter on fuel. The other conditions still apply, which is why three of the
    // six rows stay out.
    QTest::newRow("any fuel, in table order") << 0 << 480 << QStringList{"D1", "N1", "D2"};
    QTest::newRow("natural gas only") << 2 << 480 << QStringList{"N1"};
    QTest::newRow("no row matches") << 3 << 480 << QStringList{};
    QTest::newRow("other voltage") << 0 << 208 << QStringList{"D208"};
}

void tst_CDesigner::selection() {
    QFETCH(qint32, fuel);
    QFETCH(qint32, voltage);
    QFETCH(QStringList, models);
    FixtureCatalogue cat;
    // F50, C2 and D208 each differ from D1 in a single column, so a filter that stopped working
    // would let exactly its own row through. They stand between N1 and D2, so the test also shows
    // that table order survives the gaps.
    GensetRow r;
    cat.AddGenset(GensetRow(r).Model("D1"));
    GensetRow gas = GensetRow(r).Model("N1");
    gas.Fuel = 2;
    cat.AddGenset(gas);
    GensetRow fifty = GensetRow(r).Model("F50");
    fifty.Frequency = 50;
    cat.AddGenset(fifty);
    GensetRow star = GensetRow(r).Model("C2");
    star.WindingConnection = 2;
    cat.AddGenset(star);
    GensetRow low = GensetRow(r).Model("D208");
    low.VoltageLL = 208;
    cat.AddGenset(low);
    cat.AddGenset(GensetRow(r).Model("D2"));

    FixturePowerSystem ps;
    ps.fuel = fuel;
    ps.voltage = voltage;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    d.SelectGensets();
    QStringList got;
    for (int i = 0; i < Access::NumCandidates(d); ++i)
        got << Access::CandidateModel(d, i);
    QCOMPARE(got, models);
}

void tst_CDesigner::secondSelectionReplacesFirst() {
    FixtureCatalogue cat;
    cat.AddGenset(GensetRow().Model("D1"));
    GensetRow gas = GensetRow().Model("N1");
    gas.Fuel = 2;
    cat.AddGenset(gas);
    FixturePowerSystem ps;
    ps.fuel = 0;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    d.SelectGensets();
    QCOMPARE(Access::NumCandidates(d), 2);
    // The designer keeps the address of ps, so the new fuel takes effect at the next
    // SelectGensets() without another SetPowerSystem(). The count drops from 2 to 1, which shows
    // that the second selection does not add to the first.
    ps.fuel = 2;
    d.SelectGensets();
    QCOMPARE(Access::NumCandidates(d), 1);
    QCOMPARE(Access::CandidateModel(d, 0), QString("N1"));
}

// The model is cut at its first hyphen, LSA-46.2-M5 to LSA, while the numbers come through
// unchanged. An unknown ID (42) and a NULL in a needed column (ID 9, base kW) both raise an error
// instead of giving a zero alternator.
void tst_CDesigner::alternatorData() {
    FixtureCatalogue cat;
    cat.AddAlternator(7, "LSA-46.2-M5", 250.5, 400, 0.14);
    cat.AddAlternator(8, "HC5D", 300, 480, 0.12);
    cat.AddAlternator(9, "HC6", QVariant(), 480, 0.12);
    CDesigner d(cat.ConnectString());
    const AlternatorInfo a = Access::Alternator(d, 7);
    QCOMPARE(a.ID, 7);
    QCOMPARE(a.ModelNum, QString("LSA"));
    QCOMPARE(a.BasekW, 250.5);
    QCOMPARE(a.BaseVolts, 400.0);
    QCOMPARE(a.SubtransReact, 0.14);
    QCOMPARE(Access::Alternator(d, 8).ModelNum, QString("HC5D"));
    QVERIFY_THROWS_EXCEPTION(CError, Access::Alternator(d, 42));
    QVERIFY_THROWS_EXCEPTION(CError, Access::Alternator(d, 9));
}

void tst_CDesigner::trimModelNum_data() {
    QTest::addColumn<QString>("full");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no hyphen") << "HC5D"
                               << "HC5D";
    QTest::newRow("first hyphen only") << "UC-274-E"
                                       << "UC";
    // The cut falls before the first character, so nothing is left; this is a valid result and not
    // an error.
    QTest::newRow("leading hyphen") << "-274"
                                    << "";
    QTest::newRow("empty") << ""
                           << "";
}

void tst_CDesigner::trimModelNum() {
    QFETCH(QString, full);
    QFETCH(QString, shown);
    QCOMPARE(CDesigner::TrimModelNum(full), shown);
}

void tst_CDesigner::nominalRating_data() {
    QTest::addColumn<qint32>("code");
    QTest::addColumn<double>("kW");
    QTest::newRow("80C continuous") << 0 << 80.0;
    QTest::newRow("105C prime") << 1 << 105.0;
    QTest::newRow("125C prime") << 2 << 125.0;
    QTest::newRow("130C standby") << 3 << 130.0;
    QTest::newRow("150C standby") << 4 << 150.0;
    // Codes outside 0 to 4 choose no column and give a rating of 0 without an error.
    QTest::newRow("code 5 reads no column") << 5 << 0.0;
    QTest::newRow("code -1 reads no column") << -1 << 0.0;
}

void tst_CDesigner::nominalRating() {
    QFETCH(qint32, code);
    QFETCH(double, kW);
    FixtureCatalogue cat;
    GensetRow r;
    // Every column has its own value, so a code that read the wrong one would show.
    r.Rating80C = 80.0;
    r.Rating105C = 105.0;
    r.Rating125C = 125.0;
    r.Rating130C = 130.0;
    r.Rating150C = 150.0;
    cat.AddGenset(r);
    // A row with NULL in all five ratings separates the two outcomes: codes 0 to 4 read a column
    // and must throw, whereas codes 5 and -1 read none and still give 0.
    GensetRow empty;
    empty.Rating80C = empty.Rating105C = empty.Rating125C = empty.Rating130C = empty.Rating150C = QVariant();
    cat.AddGenset(empty);
    FixturePowerSystem ps;
    ps.riseDutyCode = code;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    d.SelectGensets();
    QCOMPARE(Access::NominalRating(d, 0), kW);
    if (code >= 0 && code <= 4)
        QVERIFY_THROWS_EXCEPTION(CError, Access::NominalRating(d, 1));
    else
        QCOMPARE(Access::NominalRating(d, 1), 0.0);
}

void tst_CDesigner::derating_data() {
    QTest::addColumn<double>("temp");
    QTest::addColumn<double>("altitude");
    QTest::addColumn<double>("tempBase");
    QTest::addColumn<double>("tempSlope");
    QTest::addColumn<double>("altBase");
    QTest::addColumn<double>("altSlope");
    QTest::addColumn<double>("derated");
    // tf = (100 - 10 x 5 / 10) / 100 = 0.95, af = (100 - 500 x 4 / 100) / 100 = 0.8.
    QTest::newRow("both factors: 100 kW to 76 kW") << 50.0 << 1000.0 << 40.0 << 5.0 << 500.0 << 4.0 << 76.0;
    // At 40 degrees the temperature factor is exactly 1, which leaves the altitude factor alone:
    // 100 x 0.8 = 80.
    QTest::newRow("temperature at its base") << 40.0 << 1000.0 << 40.0 << 5.0 << 500.0 << 4.0 << 80.0;
    QTest::newRow("altitude at its base") << 50.0 << 500.0 << 40.0 << 5.0 << 500.0 << 4.0 << 95.0;
    // Conditions better than the base give no bonus. Without that floor the factors would be 1.1
    // and 1.4, and 100 kW would become 154 kW.
    QTest::newRow("below both bases") << 20.0 << -500.0 << 40.0 << 5.0 << 500.0 << 4.0 << 100.0;
    // tf = (100 - 26 x 50 / 10) / 100 = -0.3 would give a negative rating.
    QTest::newRow("beyond the temperature curve: nothing left")
        << 66.0 << 0.0 << 40.0 << 50.0 << 500.0 << 4.0 << 0.0;
    // tf = -0.5 and af = (100 - 4000 x 3.8 / 100) / 100 = -0.52 would multiply into +26 kW.
    QTest::newRow("two negative factors stay at nothing")
        << 55.0 << 4500.0 << 40.0 << 100.0 << 500.0 << 3.8 << 0.0;
}

void tst_CDesigner::derating() {
    QFETCH(double, temp);
    QFETCH(double, altitude);
    QFETCH(double, tempBase);
    QFETCH(double, tempSlope);
    QFETCH(double, altBase);
    QFETCH(double, altSlope);
    QFETCH(double, derated);
    FixtureCatalogue cat;
    cat.AddDerateCode(4, altBase, altSlope, tempBase, tempSlope);
    FixturePowerSystem ps;
    ps.ambTemp = temp;
    ps.altitude = altitude;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    QVERIFY(qAbs(Access::Derate(d, 100, 4) - derated) < 1e-9);
}

// Code 99 has no curve and code 5 has a NULL altitude slope. The fixture's altitude of 0 lies
// below the base of 500, where the slope would not matter, yet the missing value must still raise
// an error.
void tst_CDesigner::deratingFailures() {
    FixtureCatalogue cat;
    cat.AddDerateCode(5, 500, QVariant(), 40, 5);
    FixturePowerSystem ps;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    QVERIFY_THROWS_EXCEPTION(CError, Access::Derate(d, 100, 99));
    QVERIFY_THROWS_EXCEPTION(CError, Access::Derate(d, 100, 5));
}

void tst_CDesigner::engineStartingPower_data() {
    QTest::addColumn<qint32>("systemFuel");
    QTest::addColumn<qint32>("rowFuel");
    QTest::addColumn<double>("kW");
    // Natural gas keeps 90 percent of the starting power, 200 x 0.9 = 180. The fuel of the genset
    // row decides, not that of the power system, which may be 0 for any fuel.
    QTest::newRow("natural gas reduced") << 2 << 2 << 180.0;
    QTest::newRow("natural gas reduced under any fuel") << 0 << 2 << 180.0;
    QTest::newRow("diesel under any fuel") << 0 << 1 << 200.0;
    QTest::newRow("diesel") << 1 << 1 << 200.0;
}

void tst_CDesigner::engineStartingPower() {
    QFETCH(qint32, systemFuel);
    QFETCH(qint32, rowFuel);
    QFETCH(double, kW);
    FixtureCatalogue cat;
    GensetRow r;
    r.Fuel = rowFuel;
    r.StartingPower = 200.0;
    cat.AddGenset(r);
    FixturePowerSystem ps;
    ps.fuel = systemFuel;
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    d.SelectGensets();
    QCOMPARE(Access::StartingPower(d, 0), kW);
}

void tst_CDesigner::options() {
    FixtureCatalogue cat;
    CDesigner d(cat.ConnectString());
    QCOMPARE(d.MinLoading(), 30);
    QCOMPARE(d.MaxLoading(), 80);
    QCOMPARE(d.MaxSetsRecommended(), 16);
    QCOMPARE(d.MaxSetsUndersized(), 5);

    // Each limit is checked on one side only: a minimum of 150 and a maximum of -10 are accepted,
    // whereas -1 and 101 are refused below. The two are not compared with each other either, as
    // 150 is taken while the maximum is 80.
    d.SetMinLoading(150);
    QCOMPARE(d.MinLoading(), 150);
    d.SetMinLoading(0);
    d.SetMaxLoading(-10);
    QCOMPARE(d.MaxLoading(), -10);
    d.SetMaxLoading(100);
    // QFAIL returns from the test when no exception comes, so the handler's checks cannot be
    // skipped unnoticed.
    try {
        d.SetMinLoading(-1);
        QFAIL("accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 13);
        QCOMPARE(e.Source(), QString("CDesigner::MinLoading"));
        QCOMPARE(e.Description(), QString("Invalid minimum loading level."));
    }
    try {
        d.SetMaxLoading(101);
        QFAIL("accepted");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 13);
        QCOMPARE(e.Source(), QString("CDesigner::MaxLoading"));
        QCOMPARE(e.Description(), QString("Invalid maximum loading level."));
    }
    // A refused value changes nothing: the last accepted 0 and 100 are still in force.
    QCOMPARE(d.MinLoading(), 0);
    QCOMPARE(d.MaxLoading(), 100);
    // The list caps take zero and negative numbers as they are; sortsAndCaps() shows that both
    // then keep the list empty.
    d.SetMaxSetsRecommended(0);
    d.SetMaxSetsUndersized(-3);
    QCOMPARE(d.MaxSetsRecommended(), 0);
    QCOMPARE(d.MaxSetsUndersized(), -3);
}

void tst_CDesigner::resultsBeforeFirstRun() {
    FixtureCatalogue cat;
    CDesigner d(cat.ConnectString());
    QCOMPARE(d.NumChosenSets(), 0);
    QCOMPARE(d.NumRejectedSets(), 0);
    QVERIFY(!d.VTHD_CalcsValid());
    QCOMPARE(d.TotalRunningKW(), 0.0);
    QCOMPARE(d.PeakStartingKVA(), 0.0);
    // Wrapped in lambdas so that one loop can check getters of different return types. With both
    // lists empty, index 0 is already out of range, and each getter must say so with the same
    // error number.
    for (auto call : std::initializer_list<std::function<void()>>{
             [&] { d.SetModelNum(0); }, [&] { d.SetDeratedRatingRej(0); }, [&] { d.VoltageDips(0); },
             [&] { d.RejectionReason(0); }, [&] { d.StepVTHD_C_Rej(0); }}) {
        try {
            call();
            QFAIL("read a genset of an empty list");
        } catch (const CError& e) {
            QCOMPARE(e.Number(), ErrNum::SubscriptOutOfRange);
        }
    }
}

namespace {
// The model is set to the position in the input, so records with equal ratings can still be told
// apart after sorting.
template <typename T> QVector<T> Sets(const QList<double>& ratings) {
    QVector<T> sets;
    for (int i = 0; i < ratings.size(); ++i) {
        T set;
        set.DeratedKW = ratings[i];
        set.GensetModel = QString::number(i);
        sets.append(set);
    }
    return sets;
}
template <typename T> QStringList Order(const QVector<T>& sets) {
    QStringList order;
    for (const T& s : sets)
        order << s.GensetModel;
    return order;
}
} // namespace

void tst_CDesigner::sortsAndCaps_data() {
    QTest::addColumn<QList<double>>("chosenRatings");
    QTest::addColumn<qint32>("chosenCap");
    QTest::addColumn<QStringList>("chosenOrder");
    QTest::addColumn<QList<double>>("rejectedRatings");
    QTest::addColumn<qint32>("rejectedCap");
    QTest::addColumn<QStringList>("rejectedOrder");
    // Positions name the order in which the run appended them; ties keep it.
    QTest::newRow("smallest adequate first, largest undersized first")
        << QList<double>{300, 100, 200, 100, 500, 400, 250} << 4 << QStringList{"1", "3", "2", "6"}
        << QList<double>{50, 80, 80, 20} << 5 << QStringList{"1", "2", "0", "3"};
    // With no room at all, a record must be dropped at once, even as the first to arrive.
    QTest::newRow("cap 0 empties the list")
        << QList<double>{100, 200} << 0 << QStringList{} << QList<double>{10} << 0 << QStringList{};
    QTest::newRow("a negative cap keeps nothing")
        << QList<double>{100} << -1 << QStringList{} << QList<double>{10} << -5 << QStringList{};
    // A list exactly as long as its cap loses nothing, and equal ratings stay in arrival order:
    // 30, 40, 30 becomes 40, 30, 30 with positions 1, 0, 2.
    QTest::newRow("at the cap nothing is cut")
        << QList<double>{100, 100} << 2 << QStringList{"0", "1"} << QList<double>{30, 40, 30} << 3
        << QStringList{"1", "0", "2"};
}

void tst_CDesigner::sortsAndCaps() {
    QFETCH(QList<double>, chosenRatings);
    QFETCH(qint32, chosenCap);
    QFETCH(QStringList, chosenOrder);
    QFETCH(QList<double>, rejectedRatings);
    QFETCH(qint32, rejectedCap);
    QFETCH(QStringList, rejectedOrder);
    // In the first case the chosen list is full with 100, 100, 200 and 300 once 500 and 400 are
    // turned away. Then 250 arrives last and pushes 300 out, so positions 1, 3, 2, 6 remain. A cap
    // that merely stopped accepting records would fail here.
    QVector<ChosenSetInfo> chosen = Sets<ChosenSetInfo>(chosenRatings);
    QVector<RejectedSetInfo> rejected = Sets<RejectedSetInfo>(rejectedRatings);
    Access::BuildLists(chosen, rejected, chosenCap, rejectedCap);
    QCOMPARE(Order(chosen), chosenOrder);
    QCOMPARE(Order(rejected), rejectedOrder);
}

void tst_CDesigner::resultArraysAreCopies() {
    FixtureCatalogue cat;
    CDesigner d(cat.ConnectString());
    ChosenSetInfo set;
    // Step values are indexed from 1, like the load steps: with a size of 2, indices 1 and 2
    // exist, and 0 and 3 throw.
    set.VoltDips = CStepValues(2);
    set.VoltDips.Set(1, 12.5);
    RejectedSetInfo rej;
    rej.VTHD_B = CStepValues(2);
    rej.VTHD_B.Set(2, 4.0);
    rej.RejectionReason = 0x201;
    Access::SetLists(d, {set}, {rej});

    CStepValues first = d.VoltageDips(0);
    // Writes to the returned values only. The second read still gives 12.5, so callers cannot
    // alter the designer's stored results this way.
    first.Set(1, 99);
    const CStepValues second = d.VoltageDips(0);
    QCOMPARE(second(1), 12.5);
    QCOMPARE(second.LBound(), 1);
    QCOMPARE(second.UBound(), 2);
    QVERIFY_THROWS_EXCEPTION(CError, second(0));
    QVERIFY_THROWS_EXCEPTION(CError, second(3));
    CStepValues b = d.StepVTHD_B_Rej(0);
    b.Set(2, 0);
    QCOMPARE(d.StepVTHD_B_Rej(0)(2), 4.0);
    QCOMPARE(d.RejectionReason(0), 0x201);
    // The count itself is the first invalid index, because gensets are numbered from 0.
    QVERIFY_THROWS_EXCEPTION(CError, d.SetModelNum(d.NumChosenSets()));
}

void tst_CDesigner::reactanceScaling_data() {
    QTest::addColumn<double>("altVolts");
    QTest::addColumn<double>("sysVolts");
    QTest::addColumn<bool>("deltaScale");
    QTest::addColumn<double>("factor");
    // For these voltages the general rule would give (1 / 2)^2 x (600 / 120)^2 = 6.25, far from
    // 1.33, so the row proves that the flag overrides them.
    QTest::newRow("connection 2: (240/208)^2 whatever the voltages")
        << 600.0 << 120.0 << true << 1.3313609467;
    QTest::newRow("same voltage") << 480.0 << 480.0 << false << 1.0;
    // The ratio of voltage factors is squared along with the ratio of voltages: (1 / 2)^2 x (480 /
    // 208)^2 = 0.25 x 5.325 = 1.331.
    QTest::newRow("480 V alternator at 208 V: factors 1 and 2") << 480.0 << 208.0 << false << 1.3313609467;
    QTest::newRow("240 V alternator at 208 V: both factor 2") << 240.0 << 208.0 << false << 1.3313609467;
    QTest::newRow("600 V alternator at 480 V") << 600.0 << 480.0 << false << 1.5625;
    // The step at 240 V is large: 240 V gives about 1.33 at 208 V, but 240.5 V only about 0.33,
    // because the alternator's factor falls from 2 to 1.
    QTest::newRow("just above 240 counts as factor 1")
        << 240.5 << 208.0 << false << 0.25 * (240.5 / 208) * (240.5 / 208);
}

void tst_CDesigner::reactanceScaling() {
    QFETCH(double, altVolts);
    QFETCH(double, sysVolts);
    QFETCH(bool, deltaScale);
    QFETCH(double, factor);
    QVERIFY(qAbs(Access::Scale(0.12, altVolts, sysVolts, deltaScale) - 0.12 * factor) < 1e-9);
    QCOMPARE(Access::WindingFactor(240), 2);
    QCOMPARE(Access::WindingFactor(240.0001), 1);
    // The system voltage is the divisor, so 0 must raise an error and not give an infinite
    // reactance.
    QVERIFY_THROWS_EXCEPTION(CError, Access::Scale(0.12, 480, 0, false));
}

void tst_CDesigner::corrections_data() {
    QTest::addColumn<double>("thd");
    QTest::addColumn<double>("hz");
    QTest::addColumn<double>("nl");
    QTest::addColumn<double>("bl");
    QTest::addColumn<double>("f6");
    QTest::addColumn<double>("f12");
    QTest::addColumn<double>("r12");
    QTest::addColumn<double>("expected");
    // 1: filtered 6-pulse only, 2 x (30 / 3) / 20 = 1.
    QTest::newRow("filtered 6-pulse lowers by 1") << 5.0 << 0.05 << 20.0 << 0.0 << 30.0 << 0.0 << 0.0 << 4.0;
    // 2: filtered 12-pulse only; a = 4 / 20 = 0.2, b = 15 / 20 = 0.75, c = 0.05: minus 0.5.
    QTest::newRow("filtered 12-pulse, few ballasts")
        << 6.0 << 0.05 << 20.0 << 4.0 << 0.0 << 45.0 << 0.0 << 5.5;
    // a = 0.6 and c = 0.05: 10.4 - 0.4 x 8, whatever b.
    QTest::newRow("filtered 12-pulse, mostly ballasts")
        << 6.0 << 0.05 << 20.0 << 12.0 << 0.0 << 45.0 << 0.0 << 7.2;
    // Same loads as the row above, but with an HZ of 0.1 the filtered 12-pulse correction does not
    // apply and 6.0 stays as it is.
    QTest::newRow("filtered 12-pulse, high impedance")
        << 6.0 << 0.1 << 20.0 << 12.0 << 0.0 << 45.0 << 0.0 << 6.0;
    // 3: HZ 0.1, BL / NL 0.75, (12 / 3) / 20 = 0.2: 8.5 - 0.25 x 4.
    QTest::newRow("ballasts with some 12-pulse") << 9.0 << 0.1 << 20.0 << 15.0 << 0.0 << 0.0 << 12.0 << 7.5;
    // The ballast correction needs a value below 10.4, so exactly 10.4 passes through unchanged.
    QTest::newRow("ballasts with some 12-pulse, at 10.4")
        << 10.4 << 0.1 << 20.0 << 15.0 << 0.0 << 0.0 << 12.0 << 10.4;
    // (2.25 / 3) / 25 is 0.03 exactly: not above it.
    QTest::newRow("12-pulse share at 0.03") << 9.0 << 0.1 << 25.0 << 18.75 << 0.0 << 0.0 << 2.25 << 9.0;
    // 3 runs after 1: 11 - 1 = 10 is then below 10.4.
    QTest::newRow("after the filtered 6-pulse correction")
        << 11.0 << 0.1 << 20.0 << 15.0 << 30.0 << 0.0 << 12.0 << 7.5;
    // 4: both filtered kinds, 1 + (15 / 3) / 20.
    QTest::newRow("both filtered kinds") << 6.0 << 0.05 << 20.0 << 0.0 << 30.0 << 15.0 << 0.0 << 4.75;
    // The filtered 6-pulse correction takes off 1, and 0.7 - 1 = -0.3 is raised to 0.
    QTest::newRow("below 0 becomes 0") << 0.7 << 0.05 << 20.0 << 0.0 << 30.0 << 0.0 << 0.0 << 0.0;
    // No correction applies to this load, yet the negative value still becomes 0: the floor does
    // not depend on a correction having run.
    QTest::newRow("small negative from the calculator")
        << -0.3 << 0.0 << 0.005 << 0.0 << 0.0 << 0.0 << 0.0 << 0.0;
}

void tst_CDesigner::corrections() {
    QFETCH(double, thd);
    QFETCH(double, hz);
    QFETCH(double, nl);
    QFETCH(double, bl);
    QFETCH(double, f6);
    QFETCH(double, f12);
    QFETCH(double, r12);
    QFETCH(double, expected);
    // Phase A carries the case; phase B has no non-linear load, so nothing may be divided by
    // it: its value stays as it came, whatever the filtered totals are.
    Phases3 v{thd, 3.25, 0};
    Access::Correct(v, {hz, 0, 0}, {nl, 0, 0}, {bl, 0, 0}, f6, f12, r12);
    QVERIFY2(qAbs(v[0] - expected) < 1e-12, qPrintable(QString::number(v[0], 'g', 17)));
    QCOMPARE(v[1], 3.25);
    QCOMPARE(v[2], 0.0);
}

namespace {
// 5 kW of electronic ballast on every phase and 9 kW of 12-pulse rectifiers: NL = 8 per phase,
// BL / NL = 0.625, (9 / 3) / 8 = 0.375. With BasekW 3 and a reactance of 0.02, HZ = 0.16 and the
// calculator gives 5.76, below 10.4, so the ballast correction makes it 8.5 - 0.375 x 4 = 7.
FixtureProfile BallastStep() {
    FixtureProfile profile;
    // The reference is used up before the profile is returned, and no second step is added that
    // could move it.
    FixtureStep& s = profile.Add();
    s.elecBallastKW = {0, 5, 5, 5};
    s.twelvePulseKW = 9;
    return profile;
}
AlternatorInfo Alt(double basekW, double baseVolts, double react) {
    AlternatorInfo a;
    a.BasekW = basekW;
    a.BaseVolts = baseVolts;
    a.SubtransReact = react;
    return a;
}
CDesignerTestAccess::RunSettings Run(qint32 connectCode, bool limitOn, double limit) {
    CDesignerTestAccess::RunSettings run;
    run.ConnectCode = connectCode;
    // Mirrors the rule that distortion is worked out for connections 1 and 2 only; with connection
    // 3 the helper marks the figures as not valid.
    run.VTHD_CalcsValid = connectCode == 1 || connectCode == 2;
    run.Voltage = 480;
    run.HarmonicsLimitOn = limitOn;
    run.MaxHarmonics = limit;
    return run;
}
} // namespace

void tst_CDesigner::distortionOfAStep() {
    FixtureCatalogue cat;
    CDesigner d(cat.ConnectString());
    const FixtureProfile step = BallastStep();
    Phases3 thd{};
    // The limit itself is still allowed: a distortion of 7 against a limit of 7 does not fail,
    // against 6 it does. With the limit switched off nothing fails, but the figures are worked out
    // all the same.
    QVERIFY(!Access::StepDistortion(d, Run(1, true, 7), step, Alt(3, 480, 0.02), thd));
    for (double v : thd)
        QVERIFY(qAbs(v - 7.0) < 1e-12);
    QVERIFY(Access::StepDistortion(d, Run(1, true, 6), step, Alt(3, 480, 0.02), thd));
    QVERIFY(!Access::StepDistortion(d, Run(1, false, 6), step, Alt(3, 480, 0.02), thd));
    QVERIFY(qAbs(thd[2] - 7.0) < 1e-12);

    // Gensets in parallel add their alternators' base kW; connection 2 scales the reactance
    // by (240 / 208)^2 whatever the voltages.
    CDesignerTestAccess::RunSettings run = Run(2, false, 0);
    run.Parallel = 2;
    double power = 0, impedance = 0;
    // Two alternators of 500 kW make 1000 kW, while the reactance is only scaled and not changed
    // by their number: 0.12 x 1.33136 = 0.15976.
    QVERIFY(Access::Generator(run, Alt(500, 600, 0.12), power, impedance));
    QCOMPARE(power, 1000.0);
    QVERIFY(qAbs(impedance - 0.159763314) < 1e-9);
    run.ConnectCode = 1;
    QVERIFY(Access::Generator(run, Alt(500, 600, 0.12), power, impedance));
    QVERIFY(qAbs(impedance - 0.12 * 1.5625) < 1e-12); // 600 V alternator on a 480 V system
}

void tst_CDesigner::distortionNotEvaluated_data() {
    QTest::addColumn<qint32>("connectCode");
    QTest::addColumn<double>("basekW");
    QTest::addColumn<double>("baseVolts");
    QTest::newRow("connection 3") << 3 << 3.0 << 480.0;
    QTest::newRow("alternator without base kW") << 1 << 0.0 << 480.0;
    QTest::newRow("alternator without base volts") << 1 << 3.0 << 0.0;
}

void tst_CDesigner::distortionNotEvaluated() {
    QFETCH(qint32, connectCode);
    QFETCH(double, basekW);
    QFETCH(double, baseVolts);
    FixtureCatalogue cat;
    CDesigner d(cat.ConnectString());
    // The step would reach 7 on a working generator, above the limit of 5. A false answer
    // therefore means that no distortion was evaluated, and not that the step passed; the nines
    // must be replaced by zeros.
    Phases3 thd{9, 9, 9};
    QVERIFY(!Access::StepDistortion(d, Run(connectCode, true, 5), BallastStep(), Alt(basekW, baseVolts, 0.02),
                                    thd));
    QCOMPARE(thd, (Phases3{0, 0, 0}));
}

void tst_CDesigner::runFigures() {
    FixtureCatalogue cat;
    cat.AddGenset(GensetRow().Model("A"));
    FixturePowerSystem ps;
    FixtureProfile profile;
    profile.Add().Run(100, 60).Start(80);
    profile.Add().Start(200, 150);
    CDesigner d(cat.ConnectString());
    d.SetPowerSystem(&ps);
    d.SetLoadProfile(&profile);

    d.SelectGensets();
    d.ChooseSets();
    // Step 2 starts on top of what step 1 left running: 100 + 200 kW and 60 + 150 kvar, and the
    // root of 300^2 + 210^2 is 366.197. The starting 80 kW of step 1 is over by then and does not
    // count towards the total running kW.
    QVERIFY(qAbs(d.PeakStartingKVA() - 366.196668) < 1e-6);
    QCOMPARE(d.TotalRunningKW(), 100.0);
    QVERIFY(d.VTHD_CalcsValid());

    // Connection 3 has no distortion evaluated, even with the limit on.
    ps.connectCode = 3;
    ps.maxHarmonicsEnabled = true;
    // Added after the designer was made: each selection reads the table again, so the new row is
    // found.
    cat.AddGenset([] {
        GensetRow r = GensetRow().Model("C3");
        r.WindingConnection = 3;
        return r;
    }());
    d.SelectGensets();
    d.ChooseSets();
    QVERIFY(!d.VTHD_CalcsValid());

    // A selection without a genset leaves the figures of the last run that had one.
    ps.connectCode = 2;
    // Raises the running load to 150 kW. The total below still reads 100, which shows that a run
    // without candidates stops before it works out new figures.
    profile.steps[0].Run(50);
    d.SelectGensets();
    QCOMPARE(d.ChooseSets(), 0);
    QCOMPARE(d.NumChosenSets(), 0);
    QCOMPARE(d.NumRejectedSets(), 0);
    // Also left from the run on connection 3; a real run on connection 2 would have set it to
    // true.
    QVERIFY(!d.VTHD_CalcsValid());
    QCOMPARE(d.TotalRunningKW(), 100.0);
    // The empty selection stays open for another run.
    QCOMPARE(d.ChooseSets(), 0);
}

// Walks through the required order one step at a time: a power system before SelectGensets(), then
// a load profile and a selection before ChooseSets(). After a run that had candidates a new
// selection is needed, unlike the empty one in runFigures(), which can be run again.
void tst_CDesigner::runPreconditions() {
    FixtureCatalogue cat;
    cat.AddGenset(GensetRow());
    FixturePowerSystem ps;
    FixtureProfile profile;
    profile.Add().Run(10);
    CDesigner d(cat.ConnectString());
    try {
        d.SelectGensets();
        QFAIL("selected without a power system");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), 91);
    }
    d.SetPowerSystem(&ps);
    // Neither a load profile nor a selection exists yet; the next call has the profile and must
    // still fail for want of a selection.
    QVERIFY_THROWS_EXCEPTION(CError, d.ChooseSets());
    d.SetLoadProfile(&profile);
    QVERIFY_THROWS_EXCEPTION(CError, d.ChooseSets()); // nothing selected yet
    d.SelectGensets();
    d.ChooseSets();
    QVERIFY_THROWS_EXCEPTION(CError, d.ChooseSets()); // the run closed its selection
}

// No widgets are involved, so the tests run on a QCoreApplication and need no display.
QTEST_GUILESS_MAIN(tst_CDesigner)
#include "tst_CDesigner.moc"
