/*
 * Checks an air-conditioner load from its entered sizes through to the powers derived from them.
 * Most tests are data-driven: a table of rows is fetched column by column, a new load is filled
 * through its setters, and the getters, report strings or the raised CError are compared. Loads
 * are not shared between tests, but the motor table is a process-wide singleton, so the compressor
 * tests put it in force with a scoped fixture and rely on its being cleared afterwards. Refused
 * values matter as much as accepted ones: after an error the load must still hold its earlier
 * figures.
 */
#include "CAirCondLoad.h"
#include "LoadTestSupport.h"

#include <QtTest>
#include <cmath>

// Qt Test runs each private slot as a test, except init and the slots ending in _data. A _data
// slot fills the row table for the slot that has the same name without the suffix, so the two must
// be renamed together, or the test finds no columns to fetch.
class tst_CAirCondLoad : public QObject {
    Q_OBJECT
private slots:
    void init();
    void newLoad();
    void setterLimits_data();
    void setterLimits();
    void dataEntryMethodResetsUnusedEntries_data();
    void dataEntryMethodResetsUnusedEntries();
    void summary_data();
    void summary();
    void props_data();
    void props();
    void derivedPowers_data();
    void derivedPowers();
    void derivedPowerErrors_data();
    void derivedPowerErrors();
    void harmonicCategoriesAreZero();
    void compressorPowersFromTable_data();
    void compressorPowersFromTable();
    void compressorPowersAllOrNothing();
};

namespace {

// Lets a data row pick the setter by name. The final branch takes every unmatched name, so a
// misspelt member in a row would quietly exercise SetStartingAppPower instead of failing here.
void SetMember(CAirCondLoad& load, const QString& member, double value) {
    if (member == QLatin1String("HP"))
        load.SetHP(value);
    else if (member == QLatin1String("BTU"))
        load.SetBTU(value);
    else if (member == QLatin1String("Tonnage"))
        load.SetTonnage(value);
    else if (member == QLatin1String("RunningRealPower"))
        load.SetRunningRealPower(value);
    else if (member == QLatin1String("RunningAppPower"))
        load.SetRunningAppPower(value);
    else
        load.SetStartingAppPower(value);
}

// Must test the same names in the same way as SetMember, fallback included, so that a value is
// read back from the member it was written to.
double GetMember(const CAirCondLoad& load, const QString& member) {
    if (member == QLatin1String("HP"))
        return load.HP();
    if (member == QLatin1String("BTU"))
        return load.BTU();
    if (member == QLatin1String("Tonnage"))
        return load.Tonnage();
    if (member == QLatin1String("RunningRealPower"))
        return load.RunningRealPower();
    if (member == QLatin1String("RunningAppPower"))
        return load.RunningAppPower();
    return load.StartingAppPower();
}

// Rows 10, 20 and 30 hp: running kW, running kVA, starting power factor.
CMotorPowerTable::Rows SmallTable() {
    // The columns are filled by position, so swapping two of them would still compile. Power is a
    // straight line throughout, 0.75 kW per hp and 1.12 kVA per kW, which keeps values outside the
    // rows easy to work out by hand: 40 hp would give 30.5 kW. The power factor is not linear: it
    // falls by 0.10 and then by 0.02.
    return {{10, 20, 30}, {8.0, 15.5, 23.0}, {9.6, 18.0, 26.4}, {0.40, 0.30, 0.28}};
}

} // namespace

// Qt Test calls this before every test function and every data row. Pinning the default locale
// keeps a machine with a decimal comma from changing text formatted through it, such as an
// expected "7.5".
void tst_CAirCondLoad::init() {
    QLocale::setDefault(QLocale::c());
}

void tst_CAirCondLoad::newLoad() {
    CAirCondLoad load;
    QCOMPARE(load.DataEntryMethod(), 0);
    // The three sizes start at -10, outside the range their setters accept, so it can stand for
    // "no entry" without being mistaken for a real size. The powers start at 0 instead.
    QCOMPARE(load.HP(), -10.0);
    QCOMPARE(load.BTU(), -10.0);
    QCOMPARE(load.Tonnage(), -10.0);
    QCOMPARE(load.RunningRealPower(), 0.0);
    QCOMPARE(load.RunningAppPower(), 0.0);
    QCOMPARE(load.StartingAppPower(), 0.0);
    QCOMPARE(load.StartingPF(), 0.0);
    // With both running powers at 0 the derived value is 0, not an error, so an untouched load can
    // be asked for it.
    QCOMPARE(load.RunningImgPower(), 0.0);
    QCOMPARE(load.Summary(), QStringLiteral("3 phase air conditioner"));
}

// Limits are probed in pairs, the limit itself and a value just past it: 798000 W is taken, 798001
// W is refused. The member text also serves as the tail of the expected error source, so it has to
// match the setter's name exactly.
void tst_CAirCondLoad::setterLimits_data() {
    QTest::addColumn<QString>("member");
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("error"); // 0: accepted
    QTest::addColumn<QString>("description");

    const QString hpLow = "Horsepower must be greater than 0.";
    const QString hpHigh = "Horsepower must be less than 1000.0.";
    QTest::newRow("HP 1000 accepted") << "HP" << 1000.0 << 0 << "";
    QTest::newRow("HP 0.01 accepted") << "HP" << 0.01 << 0 << "";
    QTest::newRow("HP 1000.1") << "HP" << 1000.1 << 15 << hpHigh;
    QTest::newRow("HP 0") << "HP" << 0.0 << 15 << hpLow;
    QTest::newRow("HP negative") << "HP" << -10.0 << 15 << hpLow;
    // NaN compares false with everything, so a test of the form "value <= 0" would let it through.
    // This row demands that it be refused with the lower-limit message.
    QTest::newRow("HP NaN") << "HP" << std::nan("") << 15 << hpLow;

    QTest::newRow("BTU 6250000 accepted") << "BTU" << 6250000.0 << 0 << "";
    QTest::newRow("BTU 6250001") << "BTU" << 6250001.0 << 20 << "BTU/hr must be less than 6250000.";
    QTest::newRow("BTU 0") << "BTU" << 0.0 << 20 << "BTU/hr must be greater than 0.";

    QTest::newRow("Tonnage 500 accepted") << "Tonnage" << 500.0 << 0 << "";
    QTest::newRow("Tonnage 500.5") << "Tonnage" << 500.5 << 21 << "A/C tonnage must be less than 500.00.";
    QTest::newRow("Tonnage -1") << "Tonnage" << -1.0 << 21 << "A/C tonnage must be greater than 0.";

    const QString running = "Running real power out of range.";
    QTest::newRow("RunningRealPower 798000 accepted") << "RunningRealPower" << 798000.0 << 0 << "";
    QTest::newRow("RunningRealPower 798001") << "RunningRealPower" << 798001.0 << 17 << running;
    QTest::newRow("RunningRealPower 0") << "RunningRealPower" << 0.0 << 17 << running;

    // Running and starting apparent power share error number 18; only the source and the
    // description tell them apart, which is why the test compares all three.
    QTest::newRow("RunningAppPower 887000 accepted") << "RunningAppPower" << 887000.0 << 0 << "";
    QTest::newRow("RunningAppPower 887001")
        << "RunningAppPower" << 887001.0 << 18 << "Running apparent power (VA) out of range.";
    QTest::newRow("RunningAppPower 0")
        << "RunningAppPower" << 0.0 << 18 << "Running apparent power (VA) out of range.";

    QTest::newRow("StartingAppPower 5300000 accepted") << "StartingAppPower" << 5300000.0 << 0 << "";
    QTest::newRow("StartingAppPower 5300001")
        << "StartingAppPower" << 5300001.0 << 18 << "Starting apparent power (VA) out of range.";
    QTest::newRow("StartingAppPower -10")
        << "StartingAppPower" << -10.0 << 18 << "Starting apparent power (VA) out of range.";
}

void tst_CAirCondLoad::setterLimits() {
    QFETCH(QString, member);
    QFETCH(double, value);
    QFETCH(int, error);
    QFETCH(QString, description);

    CAirCondLoad load;
    // 7.0 lies inside the range of every member used in the rows, so this first call must succeed.
    // It gives a known old value that differs from the fresh load's, so the last comparison can
    // tell "kept" from "reset".
    SetMember(load, member, 7.0);
    if (error == 0) {
        SetMember(load, member, value);
        QCOMPARE(GetMember(load, member), value);
        return;
    }
    const CError e = CaughtError([&] { SetMember(load, member, value); });
    QCOMPARE(e.Number(), error);
    QCOMPARE(e.Source(), "CAirCondLoad::" + member);
    QCOMPARE(e.Description(), description);
    QCOMPARE(GetMember(load, member), 7.0);
}

void tst_CAirCondLoad::dataEntryMethodResetsUnusedEntries_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<double>("hp");
    QTest::addColumn<double>("btu");
    QTest::addColumn<double>("tons");
    QTest::newRow("BTU per hour keeps BTU") << 0 << -10.0 << 30000.0 << -10.0;
    QTest::newRow("tons keeps tonnage") << 1 << -10.0 << -10.0 << 2.5;
    QTest::newRow("horsepower keeps HP") << 2 << 5.0 << -10.0 << -10.0;
    // A method outside 0 to 2 is stored as given and resets nothing, so no entered size is lost to
    // an unrecognised number.
    QTest::newRow("unknown method keeps all three") << 3 << 5.0 << 30000.0 << 2.5;
}

void tst_CAirCondLoad::dataEntryMethodResetsUnusedEntries() {
    QFETCH(int, method);
    QFETCH(double, hp);
    QFETCH(double, btu);
    QFETCH(double, tons);

    CAirCondLoad load;
    // All three sizes are entered before the method is chosen, because the reset happens inside
    // SetDataEntryMethod. With method 1, for example, HP 5 and BTU 30000 become -10 while the 2.5
    // tons stay.
    load.SetHP(5);
    load.SetBTU(30000);
    load.SetTonnage(2.5);
    load.SetRunningRealPower(4000);
    load.SetDataEntryMethod(method);
    QCOMPARE(load.DataEntryMethod(), method);
    QCOMPARE(load.HP(), hp);
    QCOMPARE(load.BTU(), btu);
    QCOMPARE(load.Tonnage(), tons);
    QCOMPARE(load.RunningRealPower(), 4000.0); // the powers are never reset
}

// Phase code 0 means three-phase, while 1 and 2 mean a single phase, A or B, and give the same
// wording. The plural follows the quantity alone, so each row varies both inputs.
void tst_CAirCondLoad::summary_data() {
    QTest::addColumn<int>("phases");
    QTest::addColumn<int>("quantity");
    QTest::addColumn<QString>("summary");
    QTest::newRow("one on phase B") << 2 << 1 << "1 phase air conditioner";
    QTest::newRow("four three-phase") << 0 << 4 << "3 phase air conditioners";
    QTest::newRow("two on phase A") << 1 << 2 << "1 phase air conditioners";
}

void tst_CAirCondLoad::summary() {
    QFETCH(int, phases);
    QFETCH(int, quantity);
    QFETCH(QString, summary);
    CAirCondLoad load;
    load.SetPhases(phases);
    load.SetQuantity(quantity);
    QCOMPARE(load.Summary(), summary);
}

void tst_CAirCondLoad::props_data() {
    QTest::addColumn<int>("method");
    QTest::addColumn<QString>("methodRow");
    QTest::addColumn<QString>("sizeRow");
    QTest::newRow("10 tons") << 1 << "Data Entry Method\tTons"
                             << "Tons\t10";
    QTest::newRow("36000 BTU/hr") << 0 << "Data Entry Method\tBTU/hr"
                                  << "BTU/hr\t36000";
    QTest::newRow("7.5 hp") << 2 << "Data Entry Method\tHP"
                            << "HP\t7.5";
    QTest::newRow("unknown method") << 9 << "Data Entry Method\tERROR"
                                    << "---\t---";
}

void tst_CAirCondLoad::props() {
    QFETCH(int, method);
    QFETCH(QString, methodRow);
    QFETCH(QString, sizeRow);

    CAirCondLoad load;
    // The method comes first here, since setting it later would wipe the sizes it does not use.
    // With all three sizes present, the size row can only be right if it is picked by the method.
    load.SetDataEntryMethod(method);
    load.SetTonnage(10);
    load.SetBTU(36000);
    load.SetHP(7.5);
    load.SetStartingPF(0.45);
    load.SetStartingAppPower(44625);

    QStringList pairs;
    qint32 count = 0;
    load.GetProps(pairs, count);
    QCOMPARE(count, 8);
    // The first four of the eight entries are skipped and the rest must match in order. Starting
    // power is entered in VA but listed in kVA, so 44625 appears as 44.625.
    QCOMPARE(pairs.mid(4), QStringList({methodRow, sizeRow, "Starting PF\t0.45", "Starting kVA\t44.625"}));
}

// Running reactive power is the third side of the power triangle: 10000 VA and 8000 W give the
// square root of 10000² - 8000², which is 6000 var. The starting figures come from apparent power
// and power factor instead.
void tst_CAirCondLoad::derivedPowers_data() {
    QTest::addColumn<double>("runningReal");
    QTest::addColumn<double>("runningApp");
    QTest::addColumn<double>("startingApp");
    QTest::addColumn<double>("startingPF");
    QTest::addColumn<double>("runningImg");
    QTest::addColumn<double>("startingReal");
    QTest::addColumn<double>("startingImg");
    // 200,000 VA at pf 0.5: 100,000 W and 200,000 x sin 60 deg var.
    QTest::newRow("pf 0.5") << 8000.0 << 10000.0 << 200000.0 << 0.5 << 6000.0 << 100000.0 << 173205.08;
    QTest::newRow("pf 1 has no starting reactive power")
        << 9000.0 << 9000.0 << 50000.0 << 1.0 << 0.0 << 50000.0 << 0.0;
    // 3-4-5 triangle at pf 0.6: 0.8 of the apparent power is reactive.
    QTest::newRow("pf 0.6") << 15000.0 << 25000.0 << 100000.0 << 0.6 << 20000.0 << 60000.0 << 80000.0;
}

void tst_CAirCondLoad::derivedPowers() {
    QFETCH(double, runningReal);
    QFETCH(double, runningApp);
    QFETCH(double, startingApp);
    QFETCH(double, startingPF);
    QFETCH(double, runningImg);
    QFETCH(double, startingReal);
    QFETCH(double, startingImg);

    CAirCondLoad load;
    load.SetRunningRealPower(runningReal);
    load.SetRunningAppPower(runningApp);
    load.SetStartingAppPower(startingApp);
    load.SetStartingPF(startingPF);
    // Expected figures are rounded to two decimals, such as 173205.08 for 173205.0808, so plain
    // QCOMPARE, with its much tighter relative tolerance, would reject a correct result.
    QCOMPARE_NEAR(load.RunningImgPower(), runningImg);
    QCOMPARE_NEAR(load.StartingRealPower(), startingReal);
    QCOMPARE_NEAR(load.StartingImgPower(), startingImg);
}

// A power factor of 0 has its own error, 11, while values outside the valid range give 5. In the
// last row each power is acceptable alone; only together do they fail, as 8000² - 10000² is
// negative and has no real square root.
void tst_CAirCondLoad::derivedPowerErrors_data() {
    QTest::addColumn<double>("runningReal");
    QTest::addColumn<double>("runningApp");
    QTest::addColumn<double>("startingPF");
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("error");
    QTest::newRow("starting pf 0 divides by zero") << 8000.0 << 10000.0 << 0.0 << "StartingImgPower" << 11;
    QTest::newRow("starting pf above 1") << 8000.0 << 10000.0 << 1.2 << "StartingImgPower" << 5;
    QTest::newRow("starting pf not entered") << 8000.0 << 10000.0 << -10.0 << "StartingImgPower" << 5;
    QTest::newRow("real power above apparent") << 10000.0 << 8000.0 << 0.5 << "RunningImgPower" << 5;
}

// Where the formulas have no value the load raises an error rather than hand a NaN to a total.
void tst_CAirCondLoad::derivedPowerErrors() {
    QFETCH(double, runningReal);
    QFETCH(double, runningApp);
    QFETCH(double, startingPF);
    QFETCH(QString, member);
    QFETCH(int, error);

    CAirCondLoad load;
    // These setters run outside CaughtError, so they have to accept every row's figures, a power
    // factor of 1.2 or -10 included. The error is expected only when the reactive power is asked
    // for.
    load.SetRunningRealPower(runningReal);
    load.SetRunningAppPower(runningApp);
    load.SetStartingAppPower(60000);
    load.SetStartingPF(startingPF);
    const CError e = CaughtError([&] {
        if (member == QLatin1String("StartingImgPower"))
            load.StartingImgPower();
        else
            load.RunningImgPower();
    });
    QCOMPARE(e.Number(), error);
    QCOMPARE(e.Source(), "CAirCondLoad::" + member);
}

void tst_CAirCondLoad::harmonicCategoriesAreZero() {
    CAirCondLoad load;
    // A non-zero real power on a single phase makes the zeros below meaningful: an idle load would
    // report 0 in any category.
    load.SetRunningRealPower(8000);
    load.SetPhases(1);
    QCOMPARE(load.ThreePhaseSixPulseRectPower(), 0.0);
    QCOMPARE(load.ThreePhaseTwelvePulseRectPower(), 0.0);
    QCOMPARE(load.ThreePhaseSixPulseRectFilteredPower(), 0.0);
    QCOMPARE(load.ThreePhaseTwelvePulseRectFilteredPower(), 0.0);
    QCOMPARE(load.ThreePhaseSixPulsePPCRectPower(), 0.0);
    // Code 0 and the three phase numbers are all asked for, including phase 1, which this load is
    // on.
    for (qint32 phase = 0; phase <= 3; ++phase) {
        QCOMPARE(load.SinglePhaseRectPower(phase), 0.0);
        QCOMPARE(load.SinglePhaseElectBallastPower(phase), 0.0);
        QCOMPARE(load.SinglePhaseMagBallastPower(phase), 0.0);
    }
}

// Running kVA is looked up from the kW just found, not from the horsepower. The starting kVA per
// hp is not interpolated between rows: 15 and 20 hp both use 5.3, 7.5 hp uses 5.95.
void tst_CAirCondLoad::compressorPowersFromTable_data() {
    QTest::addColumn<double>("hp");
    QTest::addColumn<double>("runningReal");
    QTest::addColumn<double>("runningApp");
    QTest::addColumn<double>("startingApp");
    QTest::addColumn<double>("startingPF");
    // On a row: 15.5 kW, its kVA 18.0, pf 0.30; starting 20 hp x 5.3 kVA/hp.
    QTest::newRow("20 hp on a row") << 20.0 << 15500.0 << 18000.0 << 106000.0 << 0.30;
    // Between rows: 11.75 kW; its kVA interpolated over kW 8.0..15.5 is 13.8; 15 hp x 5.3 kVA/hp.
    QTest::newRow("15 hp between rows") << 15.0 << 11750.0 << 13800.0 << 79500.0 << 0.35;
    // Below the first row, extrapolated: 7.5 hp -> 6.125 kW, 7.5 kVA, pf 0.425; 7.5 x 5.95 kVA/hp.
    QTest::newRow("7.5 hp extrapolated") << 7.5 << 6125.0 << 7500.0 << 44625.0 << 0.425;
}

void tst_CAirCondLoad::compressorPowersFromTable() {
    QFETCH(double, hp);
    QFETCH(double, runningReal);
    QFETCH(double, runningApp);
    QFETCH(double, startingApp);
    QFETCH(double, startingPF);

    // The table has to be in force before SetCompressorPowers looks anything up; the fixture
    // clears it again when the row ends, even if a comparison fails and returns early.
    MotorTableFixture table(SmallTable());
    CAirCondLoad load;
    SetCompressorPowers(load, hp);
    QCOMPARE_NEAR(load.RunningRealPower(), runningReal);
    QCOMPARE_NEAR(load.RunningAppPower(), runningApp);
    QCOMPARE_NEAR(load.StartingAppPower(), startingApp);
    // The default tolerance of 0.005 would be too coarse for a power factor, as 0.354 would pass
    // for 0.35. A tiny margin still allows for rounding in the interpolation.
    QVERIFY(Near(load.StartingPF(), startingPF, 1e-12));
}

// The load outlives the inner block on purpose: the figures set for 10 hp must survive two
// different failures, first a result over a limit and then a lookup without a table.
void tst_CAirCondLoad::compressorPowersAllOrNothing() {
    CAirCondLoad load;
    {
        MotorTableFixture table(SmallTable());
        SetCompressorPowers(load, 10);
        // 1100 hp extrapolates to 825.5 kW, beyond the running real power limit.
        const CError e = CaughtError([&] { SetCompressorPowers(load, 1100); });
        // 17 is the running real power setter's own error, so the refusal comes from the load's
        // limit and not from the table lookup. The four checks below then show that none of the 10
        // hp figures was replaced; 59500 is 10 hp x 5.95 kVA/hp in VA.
        QCOMPARE(e.Number(), 17);
        QCOMPARE(load.RunningRealPower(), 8000.0);
        QCOMPARE(load.RunningAppPower(), 9600.0);
        QCOMPARE(load.StartingAppPower(), 59500.0);
        QCOMPARE(load.StartingPF(), 0.40);
    }
    // No table loaded: the lookup fails as on empty lists, and nothing changes.
    const CError e = CaughtError([&] { SetCompressorPowers(load, 20); });
    // Leaving the block destroyed the fixture and emptied the table, so even 20 hp, which was a
    // row of it, can no longer be found.
    QCOMPARE(e.Number(), ObjectError(3));
    QCOMPARE(load.RunningRealPower(), 8000.0);
    QCOMPARE(load.StartingPF(), 0.40);
}

// Provides main with a core application only, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_CAirCondLoad)
#include "tst_CAirCondLoad.moc"
