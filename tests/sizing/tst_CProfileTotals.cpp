/*
 * Checks how CProfileTotals turns a profile of load steps into figures per step and for the whole
 * profile. The tests fill a FixtureProfile step by step, hand it to the constructor, then read the
 * results through Step(), which counts from 1. Running and harmonic kW accumulate from step to
 * step, while a step's starting figure is its own starting load on top of what earlier steps run.
 * A profile must be complete before the constructor sees it, because steps added later need a new
 * CProfileTotals.
 */
#include "CProfileTotals.h"
#include "SizingFixtures.h"

#include <QtTest>
#include <limits>

// Qt Test finds the private slots through the meta-object and runs them in order of declaration. A
// slot ending in _data is not a test: it supplies the rows for the slot of the same name without
// that ending.
class tst_CProfileTotals : public QObject {
    Q_OBJECT
private slots:
    void startingOnTopOfEarlierRunning();
    void stepWithoutLoads();
    void cumulativeRunningPerPhase();
    void nonlinearPerPhase_data();
    void nonlinearPerPhase();
    void peakAndTotal();
    void noSteps();
    void stepFailures_data();
    void stepFailures();
};

void tst_CProfileTotals::startingOnTopOfEarlierRunning() {
    // Step 1 runs 100 kW and 60 kvar; step 2 starts 200 kW and 150 kvar of its own.
    FixtureProfile profile;
    profile.Add().Run(100, 60).Start(120, 90);
    profile.Add().Start(200, 150);
    const CProfileTotals totals(profile);
    const CStepTotals& s1 = totals.Step(1);
    // The step's own 100 kW of running load stays out of its starting figure, or this would be
    // 220.
    QCOMPARE(s1.StartKW, 120.0);
    QCOMPARE(s1.StartKVAR, 90.0);
    QCOMPARE(s1.StartKVA, 150.0);
    const CStepTotals& s2 = totals.Step(2);
    // 100 kW already running plus 200 kW starting. Carrying step 1's starting 120 kW instead would
    // give 320.
    QCOMPARE(s2.StartKW, 300.0);
    QCOMPARE(s2.StartKVAR, 210.0);
    // The expected value is rounded to six decimals, too coarse for the relative comparison
    // QCOMPARE makes on doubles.
    QVERIFY(qAbs(s2.StartKVA - 366.196668) < 1e-6); // sqrt(300^2 + 210^2)
    // Its own starting kW is that of its own loads only; earlier starting figures are not carried.
    QCOMPARE(s2.StepStartingKW, 200.0);
    QCOMPARE(s1.StepStartingKW, 120.0);
}

void tst_CProfileTotals::stepWithoutLoads() {
    FixtureProfile profile;
    profile.Add().Run(50, 20).Start(80);
    profile.Add();
    const CProfileTotals totals(profile);
    const CStepTotals& s2 = totals.Step(2);
    QCOMPARE(s2.StepRunKW[0], 50.0);
    QCOMPARE(s2.StepRunKVAR, 20.0);
    // With nothing to start, the starting figure falls back to the load already running; the 80 kW
    // started in step 1 is gone.
    QCOMPARE(s2.StartKW, 50.0);
    QCOMPARE(s2.StartKVAR, 20.0);
    QCOMPARE(s2.StepStartingKW, 0.0);
}

void tst_CProfileTotals::cumulativeRunningPerPhase() {
    // A three-phase 30 kW load in step 1, a 3 kW load on phase B in step 2.
    FixtureProfile profile;
    profile.Add().Run(30);
    profile.Add().RunOnPhase(2, 3);
    const CProfileTotals totals(profile);
    const CStepTotals& s2 = totals.Step(2);
    // Element 0 is the total and 1 to 3 are phases A to C: 30 + 3 here, and 30 / 3 + 3 = 13 on
    // phase B.
    QCOMPARE(s2.StepRunKW[0], 33.0);
    QCOMPARE(s2.StepRunKW[1], 10.0);
    QCOMPARE(s2.StepRunKW[2], 13.0);
    QCOMPARE(s2.StepRunKW[3], 10.0);
    // Step 1 keeps its 10 kW, so accumulating must not write back into earlier steps.
    QCOMPARE(totals.Step(1).StepRunKW[2], 10.0);
}

void tst_CProfileTotals::nonlinearPerPhase_data() {
    QTest::addColumn<double>("sixPulse");
    QTest::addColumn<double>("sixPulseFiltered");
    QTest::addColumn<double>("twelvePulse");
    QTest::addColumn<double>("ppc");
    QTest::addColumn<double>("nlA");
    QTest::addColumn<double>("nlB");
    // Every row adds 2 kW of electronic ballast on phase A.
    QTest::newRow("6-pulse rectifier, a third per phase") << 30.0 << 0.0 << 0.0 << 0.0 << 12.0 << 10.0;
    // The filtered kW stays out of NonlinearKW, leaving just the 2 kW ballast on phase A, but is
    // still reported in SixPulseFilteredKW.
    QTest::newRow("filtered 6-pulse is no non-linear load") << 0.0 << 30.0 << 0.0 << 0.0 << 2.0 << 0.0;
    QTest::newRow("12-pulse and phase-controlled count too") << 0.0 << 0.0 << 15.0 << 15.0 << 12.0 << 10.0;
}

void tst_CProfileTotals::nonlinearPerPhase() {
    QFETCH(double, sixPulse);
    QFETCH(double, sixPulseFiltered);
    QFETCH(double, twelvePulse);
    QFETCH(double, ppc);
    QFETCH(double, nlA);
    QFETCH(double, nlB);
    FixtureProfile profile;
    FixtureStep& step = profile.Add();
    step.sixPulseKW = sixPulse;
    step.sixPulseFilteredKW = sixPulseFiltered;
    step.twelvePulseKW = twelvePulse;
    step.ppcKW = ppc;
    step.elecBallastKW[1] = 2;
    const CProfileTotals totals(profile);
    const CStepTotals& s = totals.Step(1);
    QCOMPARE(s.NonlinearKW[1], nlA);
    // nlB serves phases B and C alike, since the ballast sits on phase A and the rectifier kW is
    // split evenly.
    QCOMPARE(s.NonlinearKW[2], nlB);
    QCOMPARE(s.NonlinearKW[3], nlB);
    QCOMPARE(s.BallastKW[1], 2.0);
    QCOMPARE(s.SixPulseFilteredKW, sixPulseFiltered);
}

void tst_CProfileTotals::peakAndTotal() {
    // Starting kVA 80 at step 1, 120 at step 2, then a step that starts less: peak 120.
    FixtureProfile profile;
    profile.Add().Start(80);
    profile.Add().Run(40).Start(120);
    FixtureStep& s3 = profile.Add();
    s3.magBallastKW = {0, 1, 2, 3};
    s3.RunOnPhase(3, 5);
    const CProfileTotals totals(profile);
    QCOMPARE(totals.PeakStartingKVA(), 120.0);
    // Step 3 starts nothing, so this is the 40 kW from step 2; its own 5 kW on phase C counts only
    // in the running total of 45.
    QCOMPARE(totals.Step(3).StartKW, 40.0);
    QCOMPARE(totals.TotalRunningKW(), 45.0);
    QCOMPARE(totals.Step(3).MagBallastKW[3], 3.0);
    // The harmonic totals add up over the steps like the running ones.
    profile.Add().magBallastKW = {0, 1, 1, 1};
    QCOMPARE(CProfileTotals(profile).Step(4).MagBallastKW[3], 4.0);
    QVERIFY_THROWS_EXCEPTION(CError, totals.Step(0));
    // The profile has four steps by now, but this object was built when it had three.
    QVERIFY_THROWS_EXCEPTION(CError, totals.Step(4));
}

void tst_CProfileTotals::noSteps() {
    // The temporary profile is gone after this line, so the queries below must not need it. The
    // braces also keep this from being parsed as a function declaration.
    const CProfileTotals totals{FixtureProfile()};
    QCOMPARE(totals.NumSteps(), 0);
    QCOMPARE(totals.TotalRunningKW(), 0.0);
    QCOMPARE(totals.PeakStartingKVA(), 0.0);
}

void tst_CProfileTotals::stepFailures_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<qint32>("number");
    QTest::newRow("a load member's error passes unchanged") << 0 << ObjectError(7);
    QTest::newRow("a NaN answer is refused") << 1 << ErrNum::Overflow;
    QTest::newRow("an infinite answer is refused") << 2 << ErrNum::Overflow;
}

void tst_CProfileTotals::stepFailures() {
    QFETCH(int, kind);
    QFETCH(qint32, number);
    FixtureProfile profile;
    profile.Add().Run(10);
    // The first step is sound, so one bad later step is enough to make the whole construction
    // fail.
    FixtureStep& bad = profile.Add();
    if (kind == 0)
        bad.onAsk = [] { throw CError(ObjectError(7), "CMtrLoad::RunningRealPower", "broken"); };
    else
        bad.runKVAR[0] =
            kind == 1 ? std::numeric_limits<double>::quiet_NaN() : std::numeric_limits<double>::infinity();
    try {
        // The constructor itself must throw; QFAIL returns from the test and is not caught below.
        CProfileTotals totals(profile);
        QFAIL("the failing step was read");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), number);
    }
}

// Supplies a main() without an application object, as the tests need no event loop.
QTEST_APPLESS_MAIN(tst_CProfileTotals)
#include "tst_CProfileTotals.moc"
