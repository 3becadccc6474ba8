#include "CDesigner.h"
#include "SizingFixtures.h"
#include "mdlLog.h"

#include <QRandomGenerator>
#include <QtTest>
#include <functional>
#include <limits>
#include <memory>

class CDesignerTestAccess {
public:
    static qint32 AllowedDip(const CDesigner& d, qint32 step, qint32 systemMaxDip) {
        return d.GetAllowedVoltageDip(step, systemMaxDip);
    }
};

namespace {

// A catalogue, a power system and a profile; the designer is made on the first run.
struct Scenario {
    FixtureCatalogue cat;
    FixturePowerSystem ps;
    FixtureProfile profile;
    std::unique_ptr<CDesigner> d;
    qint32 minLoading = 0;
    qint32 maxLoading = 100;

    CDesigner& Designer() {
        if (!d) {
            d = std::make_unique<CDesigner>(cat.ConnectString());
            d->SetPowerSystem(&ps);
            d->SetLoadProfile(&profile);
        }
        return *d;
    }
    qint32 Run() {
        CDesigner& designer = Designer();
        designer.SetMinLoading(minLoading);
        designer.SetMaxLoading(maxLoading);
        designer.SelectGensets();
        return designer.ChooseSets();
    }
    // The bits of the one genset: 0 when it is recommended, -1 when it is in no list.
    qint32 Bits() {
        Run();
        if (d->NumChosenSets() == 1 && d->NumRejectedSets() == 0)
            return 0;
        if (d->NumChosenSets() == 0 && d->NumRejectedSets() == 1)
            return d->RejectionReason(0);
        return -1;
    }
};

using Setup = std::function<void(Scenario&)>;

GensetRow Set(double ratingKW) {
    return GensetRow().Model("S").Rating(ratingKW);
}

// Ballasts of 5 kW a phase with 9 kW of 12-pulse rectifiers on a 3 kW, 0.02 pu alternator:
// 7 % on every phase after the ballast correction.
Setup Distorting(qint32 connectCode, qint32 limit, double basekW = 3, double baseVolts = 480,
                 double react = 0.02) {
    return Setup([=](Scenario& s) {
        s.ps.connectCode = connectCode;
        s.ps.maxHarmonicsEnabled = true;
        s.ps.maxHarmonics = limit;
        s.cat.AddAlternator(3, "TINY", basekW, baseVolts, react);
        GensetRow r = Set(500);
        r.WindingConnection = connectCode;
        r.AltModel = 3;
        s.cat.AddGenset(r);
        FixtureStep& step = s.profile.Add().Run(10);
        step.elecBallastKW = {0, 5, 5, 5};
        step.twelvePulseKW = 9;
    });
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class tst_ChooseSets : public QObject {
    Q_OBJECT
private slots:
    void init() { ClearPendingLogLines(); }
    void stepTests_data();
    void stepTests();
    void allowedVoltageDip_data();
    void allowedVoltageDip();
    void recordOfOneGenset();
    void frequencyDipCurveAbsent_data();
    void frequencyDipCurveAbsent();
    void withoutStartingKVA();
    void distortionOfOnePhase_data();
    void distortionOfOnePhase();
    void alternatorWithoutBaseFigures_data();
    void alternatorWithoutBaseFigures();
    void rowsThatCannotBeJudged_data();
    void rowsThatCannotBeJudged();
    void everyRowLeftOutForAMissingColumn();
    void wholeNumberColumnsRoundHalfToEven_data();
    void wholeNumberColumnsRoundHalfToEven();
    void failingStepLeavesLastResults();
    void sortedAndCappedThroughTheDatabase();
    void sampleCatalogue();
    void randomisedInvariants();
};

void tst_ChooseSets::stepTests_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<qint32>("bits");

    // Test 2 at its edge: single phase, so phase A carries the whole step.
    QTest::newRow("running kW equal to the rating passes") << Setup([](Scenario& s) {
        s.ps.phases = 1;
        s.cat.AddGenset(Set(100));
        s.profile.Add().RunOnPhase(1, 100);
    }) << 0;
    QTest::newRow("0.01 kW more fails rating, loading and phase") << Setup([](Scenario& s) {
        s.ps.phases = 1;
        s.cat.AddGenset(Set(100));
        s.profile.Add().RunOnPhase(1, 100.01);
    }) << (CDesigner::RejGensetRating | CDesigner::RejMaxLoading | CDesigner::RejPhaseOverload);
    QTest::newRow("80 kW at 80 % of 100 kW passes") << Setup([](Scenario& s) {
        s.maxLoading = 80;
        s.cat.AddGenset(Set(100));
        s.profile.Add().Run(80);
    }) << 0;
    QTest::newRow("80.5 kW at 80 % of 100 kW: loading only") << Setup([](Scenario& s) {
        s.maxLoading = 80;
        s.cat.AddGenset(Set(100));
        s.profile.Add().Run(80.5);
    }) << qint32(CDesigner::RejMaxLoading);
    // 90 kW of 120, but 41 kW on phase B against a third of 120.
    QTest::newRow("phase A above its share") << Setup([](Scenario& s) {
        s.maxLoading = 80;
        s.cat.AddGenset(Set(120));
        s.profile.Add().RunOnPhase(1, 41).RunOnPhase(2, 24.5).RunOnPhase(3, 24.5);
    }) << qint32(CDesigner::RejPhaseOverload);
    QTest::newRow("phase B above its share") << Setup([](Scenario& s) {
        s.maxLoading = 80;
        s.cat.AddGenset(Set(120));
        s.profile.Add().RunOnPhase(1, 24.5).RunOnPhase(2, 41).RunOnPhase(3, 24.5);
    }) << qint32(CDesigner::RejPhaseOverload);
    QTest::newRow("phase C above its share") << Setup([](Scenario& s) {
        s.maxLoading = 80;
        s.cat.AddGenset(Set(120));
        s.profile.Add().RunOnPhase(1, 24.5).RunOnPhase(2, 24.5).RunOnPhase(3, 41);
    }) << qint32(CDesigner::RejPhaseOverload);
    QTest::newRow("starting power equal to the step's starting kW") << Setup([](Scenario& s) {
        GensetRow r = Set(500);
        r.StartingPower = 200.0;
        s.cat.AddGenset(r);
        s.profile.Add().Run(50);
        s.profile.Add().Start(150);
    }) << 0;
    QTest::newRow("starting power short of earlier running plus own start") << Setup([](Scenario& s) {
        GensetRow r = Set(500);
        r.StartingPower = 199.99;
        s.cat.AddGenset(r);
        s.profile.Add().Run(50);
        s.profile.Add().Start(150);
    }) << qint32(CDesigner::RejStartingPower);
    // Curve 100 kW, 10 %, exponent 1; the step's own loads start 150 kW: 15 %.
    QTest::newRow("above the one-step load, limit off") << Setup([](Scenario& s) {
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 1.0));
        s.profile.Add().Start(150);
    }) << qint32(CDesigner::RejOneStepLoad);
    QTest::newRow("15 % frequency dip over a 12 % limit") << Setup([](Scenario& s) {
        s.ps.maxFreqDipEnabled = true;
        s.ps.maxFreqDip = 12;
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 1.0));
        s.profile.Add().Start(150);
    }) << (CDesigner::RejOneStepLoad | CDesigner::RejFreqDip);
    QTest::newRow("15 % frequency dip at a 15 % limit") << Setup([](Scenario& s) {
        s.ps.maxFreqDipEnabled = true;
        s.ps.maxFreqDip = 15;
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 1.0));
        s.profile.Add().Start(150);
    }) << qint32(CDesigner::RejOneStepLoad);
    // The running load of step 1 is part of step 2's starting kW but not of its frequency dip.
    QTest::newRow("frequency dip from the step's own start only") << Setup([](Scenario& s) {
        s.ps.maxFreqDipEnabled = true;
        s.ps.maxFreqDip = 12;
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 1.0));
        s.profile.Add().Run(90);
        s.profile.Add().Start(100);
    }) << 0;
    // A flat curve still gives its dip at every load: 10 % over an 8 % limit.
    QTest::newRow("exponent 0: the dip at the curve's step") << Setup([](Scenario& s) {
        s.ps.maxFreqDipEnabled = true;
        s.ps.maxFreqDip = 8;
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 0.0));
        s.profile.Add().Start(150);
    }) << (CDesigner::RejOneStepLoad | CDesigner::RejFreqDip);
    QTest::newRow("parallel sets keep the curve of one") << Setup([](Scenario& s) {
        s.ps.parallel = 2;
        s.cat.AddGenset(Set(500).FreqDipCurve(100.0, 10.0, 1.0));
        s.profile.Add().Start(150);
    }) << qint32(CDesigner::RejOneStepLoad);
    // LRkVA 500, starting 250 kVA, frequency dip 10 %: 17.5 + 4 = 21.5 % against 20 %, while
    // 20 / 35 x 500 = 285.7 kVA can still be started.
    QTest::newRow("voltage dip over the allowed dip, kVA within") << Setup([](Scenario& s) {
        s.ps.maxVoltageDip = 20;
        GensetRow r = Set(500).FreqDipCurve(250.0, 10.0, 1.0);
        r.LRkVA = 500.0;
        s.cat.AddGenset(r);
        s.profile.Add().Start(250);
    }) << qint32(CDesigner::RejVoltageDip);
    QTest::newRow("starting kVA over the allowed") << Setup([](Scenario& s) {
        s.ps.maxVoltageDip = 20;
        GensetRow r = Set(500);
        r.LRkVA = 500.0;
        s.cat.AddGenset(r);
        s.profile.Add().Start(300);
    }) << (CDesigner::RejAlternatorKVA | CDesigner::RejVoltageDip);
    // Step 1 starts 95 kW on a 90 kW engine (test 1); step 3 starts 50 kW and 557.5 kvar: 559.7 kVA
    // is within 20 / 35 x 1000, but 19.59 + 0.4 x 5 = 21.59 % is over 20 % (test 8).
    QTest::newRow("bits collected over the steps") << Setup([](Scenario& s) {
        s.ps.maxVoltageDip = 20;
        GensetRow r = Set(500).FreqDipCurve(100.0, 10.0, 1.0);
        r.StartingPower = 90.0;
        s.cat.AddGenset(r);
        s.profile.Add().Start(95);
        s.profile.Add();
        s.profile.Add().Start(50, 557.5);
    }) << (CDesigner::RejStartingPower | CDesigner::RejVoltageDip);
    QTest::newRow("distortion at the limit") << Distorting(1, 7) << 0;
    QTest::newRow("distortion above the limit") << Distorting(1, 6) << qint32(CDesigner::RejVTHD);
    QTest::newRow("connection 3: no distortion evaluated") << Distorting(3, 6) << 0;
    // 1000 kW at 30 % is 300 kW: above a 250 kW profile, not above a 300 kW one.
    QTest::newRow("below the minimum loading: dropped") << Setup([](Scenario& s) {
        s.minLoading = 30;
        s.cat.AddGenset(Set(1000));
        s.profile.Add().Run(250);
    }) << -1;
    QTest::newRow("at the minimum loading: recommended") << Setup([](Scenario& s) {
        s.minLoading = 30;
        s.cat.AddGenset(Set(1000));
        s.profile.Add().Run(300);
    }) << 0;
    QTest::newRow("too large but failing: undersized") << Setup([](Scenario& s) {
        s.minLoading = 30;
        GensetRow r = Set(1000);
        r.StartingPower = 100.0;
        s.cat.AddGenset(r);
        s.profile.Add().Run(250).Start(150);
    }) << qint32(CDesigner::RejStartingPower);
    QTest::newRow("derated to nothing fails the rating") << Setup([](Scenario& s) {
        s.ps.ambTemp = 66;
        s.cat.AddDerateCode(2, 10000, 0, 40, 50);
        GensetRow r = Set(1000);
        r.DerateCode = 2;
        s.cat.AddGenset(r);
        s.profile.Add().RunOnPhase(1, 0.001);
    }) << (CDesigner::RejGensetRating | CDesigner::RejMaxLoading | CDesigner::RejPhaseOverload);
}

void tst_ChooseSets::stepTests() {
    QFETCH(Setup, setup);
    QFETCH(qint32, bits);
    Scenario s;
    setup(s);
    QCOMPARE(s.Bits(), bits);
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_ChooseSets::allowedVoltageDip_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<qint32>("systemMaxDip");
    QTest::addColumn<qint32>("allowed");
    QTest::newRow("fire pump") << Setup([](Scenario& s) {
        s.profile.Add().firePump = true;
        s.profile.steps[0].maxVoltageDipOverride = 30;
    }) << 20 << 15;
    QTest::newRow("loaded motor on a 65 % tap")
        << Setup([](Scenario& s) { s.profile.Add().loadedMotorTap65 = true; }) << 35 << 15;
    QTest::newRow("loaded motor") << Setup([](Scenario& s) { s.profile.Add().loadedMotor = true; }) << 35
                                  << 25;
    QTest::newRow("loaded motor and a medical load allowing 10 %") << Setup([](Scenario& s) {
        FixtureStep& step = s.profile.Add();
        step.loadedMotor = true;
        step.medical = true;
        step.smallestMedicalDip = 10;
    }) << 35 << 10;
    QTest::newRow("neither motor nor medical load")
        << Setup([](Scenario& s) { s.profile.Add(); }) << 35 << 35;
    QTest::newRow("the step's override")
        << Setup([](Scenario& s) { s.profile.Add().maxVoltageDipOverride = 8; }) << 20 << 8;
    QTest::newRow("the power system's limit")
        << Setup([](Scenario& s) { s.profile.Add().loadedMotor = true; }) << 12 << 12;
    QTest::newRow("a medical limit above the rest") << Setup([](Scenario& s) {
        FixtureStep& step = s.profile.Add();
        step.medical = true;
        step.smallestMedicalDip = 30;
    }) << 20 << 20;
}

void tst_ChooseSets::allowedVoltageDip() {
    QFETCH(Setup, setup);
    QFETCH(qint32, systemMaxDip);
    QFETCH(qint32, allowed);
    Scenario s;
    setup(s);
    QCOMPARE(CDesignerTestAccess::AllowedDip(s.Designer(), 1, systemMaxDip), allowed);
}

void tst_ChooseSets::recordOfOneGenset() {
    // Two 200 kW gensets (derated to 190 kW each at 50 C on curve 3) in parallel share a
    // 100 kW step after a 60 kW one; LRkVA 400 each, curve 100 kW / 10 % / exponent 2.
    Scenario s;
    s.ps.parallel = 2;
    s.ps.ambTemp = 50;
    s.ps.fuel = 0;
    s.ps.maxVoltageDip = 30;
    s.cat.AddDerateCode(3, 10000, 0, 40, 5);
    s.cat.AddAlternator(5, "HC534-D-311", 200, 480, 0.1);
    GensetRow r = GensetRow().Model("DQ200").Rating(200).FreqDipCurve(100.0, 10.0, 2.0);
    r.EngineModel = "QSL9";
    r.Fuel = 3;
    r.DerateCode = 3;
    r.AltModel = 5;
    r.LRkVA = 400.0;
    s.cat.AddGenset(r);
    s.profile.Add().Run(60).Start(60);
    s.profile.Add().Start(100);
    QCOMPARE(s.Run(), 1);
    CDesigner& d = *s.d;
    QCOMPARE(d.SetModelNum(0), QString("DQ200"));
    QCOMPARE(d.SetEngineNum(0), QString("QSL9"));
    QCOMPARE(d.SetAltNum(0), QString("HC534"));
    QCOMPARE(d.SetFuelType(0), 3);
    // One genset's figures, not those of the two together.
    QCOMPARE(d.SetNominalRating(0), 200.0);
    QCOMPARE(d.SetDeratedRating(0), 190.0);
    QCOMPARE(d.SetStartKVA35(0), 400.0);
    // Step 1: 60 kVA / 800 x 35 = 2.625, dip 10 x 0.6^2 = 3.6, 2.625 + 1.44.
    // Step 2: 160 kVA / 800 x 35 = 7, own start 100 kW: dip 10, 7 + 4.
    const CStepValues freq = d.FreqDips(0);
    QCOMPARE(freq.UBound(), 2);
    QVERIFY(qAbs(freq(1) - 3.6) < 1e-12);
    QVERIFY(qAbs(freq(2) - 10.0) < 1e-12);
    const CStepValues volt = d.VoltageDips(0);
    QVERIFY(qAbs(volt(1) - 4.065) < 1e-12);
    QVERIFY(qAbs(volt(2) - 11.0) < 1e-12);
    QVERIFY(qAbs(d.MaxStepVoltDip(0) - 11.0) < 1e-12);
    QVERIFY(qAbs(d.MaxStepFreqDip(0) - 10.0) < 1e-12);
    QVERIFY(d.FreqDipAvail(0));
    QCOMPARE(d.StepVTHD_A(0)(2), 0.0);
    QCOMPARE(d.MaxStepVTHD(0), 0.0);
    QCOMPARE(d.TotalRunningKW(), 60.0);
}

// Without a curve the figures of the other columns are not judged, falling or not.
void tst_ChooseSets::frequencyDipCurveAbsent_data() {
    QTest::addColumn<QVariant>("baseKW");
    QTest::addColumn<QVariant>("dip");
    QTest::addColumn<QVariant>("exp");
    QTest::newRow("exponent empty") << QVariant(100.0) << QVariant(10.0) << QVariant();
    QTest::newRow("step kW empty") << QVariant() << QVariant(10.0) << QVariant(1.0);
    QTest::newRow("step kW 0") << QVariant(0.0) << QVariant(10.0) << QVariant(1.0);
    QTest::newRow("step kW 0, dip below 0") << QVariant(0.0) << QVariant(-10.0) << QVariant(1.0);
    QTest::newRow("step kW below 0, exponent below 0") << QVariant(-50.0) << QVariant(10.0) << QVariant(-1.0);
    QTest::newRow("exponent empty, dip below 0") << QVariant(100.0) << QVariant(-10.0) << QVariant();
}

void tst_ChooseSets::frequencyDipCurveAbsent() {
    QFETCH(QVariant, baseKW);
    QFETCH(QVariant, dip);
    QFETCH(QVariant, exp);
    Scenario s;
    s.ps.maxFreqDipEnabled = true;
    s.ps.maxFreqDip = 5;
    s.cat.AddGenset(Set(500).FreqDipCurve(baseKW, dip, exp));
    s.profile.Add().Start(150);
    QCOMPARE(s.Bits(), 0);
    QVERIFY(!s.d->FreqDipAvail(0));
    QCOMPARE(s.d->FreqDips(0)(1), 0.0);
    QCOMPARE(s.d->MaxStepFreqDip(0), 0.0);
    // 150 kVA / 1000 x 35, no frequency term.
    QVERIFY(qAbs(s.d->VoltageDips(0)(1) - 5.25) < 1e-12);
    QCOMPARE(s.d->NumLeftOutRows(), 0);
}

void tst_ChooseSets::withoutStartingKVA() {
    Scenario s;
    GensetRow r = Set(500);
    r.LRkVA = 0.0;
    s.cat.AddGenset(r);
    s.profile.Add().Run(50);
    s.profile.Add().Run(50);
    QCOMPARE(s.Bits(), CDesigner::RejAlternatorKVA | CDesigner::RejVoltageDip);
    QCOMPARE(s.d->VoltageDipsRej(0)(1), 100.0);
    QCOMPARE(s.d->VoltageDipsRej(0)(2), 100.0);
    // The report must not show the largest dip as 0, a pass.
    QCOMPARE(s.d->MaxStepVoltDipRej(0), 100.0);
}

// Electronic ballasts of 5 kW on one phase only, on a 3 kW, 0.02 pu alternator: that phase's
// harmonic impedance is 5 x 0.02 / (3 / 3) = 0.1 and its load all ballast (fB = 1), so the low
// table's last row gives 13.311 + 32.234 - 35.332 = 10.213 %; the other phases carry nothing.
void tst_ChooseSets::distortionOfOnePhase_data() {
    QTest::addColumn<int>("phase");
    QTest::newRow("phase A") << 1;
    QTest::newRow("phase B") << 2;
    QTest::newRow("phase C") << 3;
}

void tst_ChooseSets::distortionOfOnePhase() {
    QFETCH(int, phase);
    const auto run = [phase](qint32 limit, Scenario& s) {
        s.ps.maxHarmonicsEnabled = true;
        s.ps.maxHarmonics = limit;
        s.cat.AddAlternator(3, "TINY", 3, 480, 0.02);
        GensetRow r = Set(500);
        r.AltModel = 3;
        s.cat.AddGenset(r);
        s.profile.Add().RunOnPhase(phase, 10).elecBallastKW[phase] = 5;
        return s.Bits();
    };
    Scenario over;
    QCOMPARE(run(10, over), qint32(CDesigner::RejVTHD));
    const CStepValues byPhase[] = {over.d->StepVTHD_A_Rej(0), over.d->StepVTHD_B_Rej(0),
                                   over.d->StepVTHD_C_Rej(0)};
    for (int p = 1; p <= 3; ++p) {
        const double expected = p == phase ? 10.213 : 0.0;
        QVERIFY2(qAbs(byPhase[p - 1](1) - expected) < 1e-9, qPrintable(QString("phase %1").arg(p)));
    }
    QVERIFY(qAbs(over.d->MaxStepVTHDRej(0) - 10.213) < 1e-9);
    Scenario within;
    QCOMPARE(run(11, within), 0);
}

// An alternator without base kW or base volts is not evaluated: its distortions stay 0 and the
// genset stays a candidate, where the same load distorts a 3 kW alternator to 7 % (above 6 %).
void tst_ChooseSets::alternatorWithoutBaseFigures_data() {
    QTest::addColumn<Setup>("setup");
    QTest::newRow("base kW 0") << Distorting(1, 6, 0, 480, 0.02);
    QTest::newRow("base kW negative") << Distorting(1, 6, -3, 480, 0.02);
    QTest::newRow("base volts 0") << Distorting(1, 6, 3, 0, 0.02);
    QTest::newRow("base kW 0 and no reactance") << Distorting(2, 6, 0, 480, 0);
}

void tst_ChooseSets::alternatorWithoutBaseFigures() {
    QFETCH(Setup, setup);
    Scenario s;
    setup(s);
    QCOMPARE(s.Bits(), 0);
    QVERIFY(s.d->VTHD_CalcsValid());
    QCOMPARE(s.d->MaxStepVTHD(0), 0.0);
    QCOMPARE(s.d->StepVTHD_A(0)(1), 0.0);
    QCOMPARE(s.d->StepVTHD_C(0)(1), 0.0);
    QCOMPARE(s.d->NumLeftOutRows(), 0);
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_ChooseSets::rowsThatCannotBeJudged_data() {
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("logged");
    const auto row = [](std::function<void(GensetRow&)> change) {
        return Setup([change](Scenario& s) {
            GensetRow r = Set(300).Model("BAD");
            change(r);
            s.cat.AddGenset(r);
        });
    };
    QTest::newRow("rating of the rise/duty code missing")
        << row([](GensetRow& r) { r.Rating130C = QVariant(); }) << "Rating130C";
    QTest::newRow("LRkVA missing") << row([](GensetRow& r) { r.LRkVA = QVariant(); }) << "LRkVA";
    QTest::newRow("starting power missing")
        << row([](GensetRow& r) { r.StartingPower = QVariant(); }) << "StartingPower";
    QTest::newRow("derate code missing")
        << row([](GensetRow& r) { r.DerateCode = QVariant(); }) << "DerateCode";
    QTest::newRow("derate code without a row") << row([](GensetRow& r) { r.DerateCode = 77; }) << "77";
    QTest::newRow("alternator missing") << row([](GensetRow& r) { r.AltModel = QVariant(); }) << "AltModel";
    QTest::newRow("alternator without a row") << row([](GensetRow& r) { r.AltModel = 88; }) << "88";
    QTest::newRow("model text missing")
        << row([](GensetRow& r) { r.GensetModel = QVariant(); }) << "(no model)";
    const auto alternator = [](double basekW, double baseVolts, double react) {
        return Setup([=](Scenario& s) {
            s.cat.AddAlternator(9, "X9", basekW, baseVolts, react);
            GensetRow r = Set(300).Model("BAD");
            r.AltModel = 9;
            s.cat.AddGenset(r);
        });
    };
    QTest::newRow("reactance 0") << alternator(100, 480, 0) << "reactance";
    QTest::newRow("negative reactance") << alternator(100, 480, -0.1) << "reactance";
    QTest::newRow("text in a required column") << row([](GensetRow& r) { r.LRkVA = "ample"; }) << "error 13";
    QTest::newRow("infinity in a required column")
        << row([](GensetRow& r) { r.StartingPower = std::numeric_limits<double>::infinity(); }) << "error 13";
    // A curve that raised 1200 kW to 1638 kW at 50 C and 3000 m.
    const auto slopes = [](double altSlope, double tempSlope) {
        return Setup([=](Scenario& s) {
            s.ps.ambTemp = 50;
            s.ps.altitude = 3000;
            s.cat.AddDerateCode(5, 1000, altSlope, 40, tempSlope);
            GensetRow r = Set(300).Model("BAD");
            r.DerateCode = 5;
            s.cat.AddGenset(r);
        });
    };
    QTest::newRow("negative altitude slope") << slopes(-1.5, 3) << "negative slope";
    QTest::newRow("negative temperature slope") << slopes(3, -10) << "negative slope";
    // A curve below 0 passes every frequency-dip limit and lowers the voltage dip; one whose
    // exponent is below 0 dips less the more a step starts (on a step that starts nothing,
    // without end).
    QTest::newRow("dip below 0 at the curve's step")
        << row([](GensetRow& r) { r.FreqDipCurve(100.0, -10.0, 1.0); })
        << "Genset BAD has a frequency-dip curve that falls with load (BaseFreqDip -10, ExpC 1).";
    QTest::newRow("exponent below 0") << row([](GensetRow& r) { r.FreqDipCurve(100.0, 10.0, -1.0); })
                                      << "Genset BAD has a frequency-dip curve that falls with load "
                                         "(BaseFreqDip 10, ExpC -1).";
    QTest::newRow("flat curve below 0") << row([](GensetRow& r) { r.FreqDipCurve(100.0, -0.5, 0.0); })
                                        << "Genset BAD has a frequency-dip curve that falls with load "
                                           "(BaseFreqDip -0.5, ExpC 0).";
    // (100 kW / 1E-300 kW)^2 has no finite value.
    QTest::newRow("infinite frequency dip") << Setup([](Scenario& s) {
        s.profile.Add().Start(100);
        s.cat.AddGenset(Set(300).Model("BAD").FreqDipCurve(1e-300, 10.0, 2.0));
    }) << "finite";
}

void tst_ChooseSets::rowsThatCannotBeJudged() {
    QFETCH(Setup, setup);
    QFETCH(QString, logged);
    Scenario s;
    s.cat.AddGenset(Set(200).Model("GOOD1"));
    setup(s);
    s.cat.AddGenset(Set(400).Model("GOOD2"));
    s.profile.Add().Run(100);
    QCOMPARE(s.Run(), 2);
    QCOMPARE(s.d->SetModelNum(0), QString("GOOD1"));
    QCOMPARE(s.d->SetModelNum(1), QString("GOOD2"));
    QCOMPARE(s.d->NumRejectedSets(), 0);
    const QStringList lines = PendingLogLines();
    QCOMPARE(lines.size(), 1);
    QVERIFY2(lines[0].contains(logged), qPrintable(lines[0]));
    if (logged != "(no model)")
        QVERIFY2(lines[0].startsWith("Genset BAD left out of the sizing: "), qPrintable(lines[0]));
    // The engineer is told as well, not only the log.
    QCOMPARE(s.d->NumLeftOutRows(), 1);
    const QString reason = s.d->FirstLeftOutReason();
    QVERIFY2(reason.startsWith(logged == "(no model)" ? "(no model), " : "BAD, "), qPrintable(reason));
    if (!logged.startsWith("error"))
        QVERIFY2(reason.contains(logged), qPrintable(reason));
}

// A catalogue whose Gensets table lacks a column the run needs: every row is left out, which is
// not the same as no genset meeting the limits, and the run says so.
void tst_ChooseSets::everyRowLeftOutForAMissingColumn() {
    Scenario s;
    s.cat.AddGenset(Set(200).Model("G1"));
    s.cat.AddGenset(Set(400).Model("G2"));
    s.cat.Exec("ALTER TABLE Gensets RENAME COLUMN LRkVA TO Spare");
    s.profile.Add().Run(100);
    QCOMPARE(s.Run(), 0);
    QCOMPARE(s.d->NumRejectedSets(), 0);
    QCOMPARE(s.d->NumLeftOutRows(), 2);
    QCOMPARE(s.d->FirstLeftOutReason(), QString("G1, Item cannot be found: LRkVA"));
    QCOMPARE(PendingLogLines().size(), 2);

    // The next run counts afresh: a selection without rows leaves nothing out.
    s.ps.voltage = 208;
    QCOMPARE(s.Run(), 0);
    QCOMPARE(s.d->NumLeftOutRows(), 0);
    QCOMPARE(s.d->FirstLeftOutReason(), QString());
}

// Whole-number columns stored as REAL round half to even when read, as every conversion to a
// whole number does: a rounding half away from zero would read 2.5 as 3.
void tst_ChooseSets::wholeNumberColumnsRoundHalfToEven_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<qint32>("read");
    QTest::newRow("2.6") << 2.6 << 3;
    QTest::newRow("-2.6") << -2.6 << -3;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("3.5") << 3.5 << 4;
    QTest::newRow("-2.5") << -2.5 << -2;
}

void tst_ChooseSets::wholeNumberColumnsRoundHalfToEven() {
    QFETCH(double, stored);
    QFETCH(qint32, read);
    Scenario s;
    s.ps.fuel = 0;
    GensetRow r = Set(200);
    r.Fuel = stored; // SQLite keeps a REAL that is not whole as REAL in an INTEGER column
    s.cat.AddGenset(r);
    s.profile.Add().Run(100);
    QCOMPARE(s.Run(), 1);
    QCOMPARE(s.d->SetFuelType(0), read);
}

void tst_ChooseSets::failingStepLeavesLastResults() {
    Scenario s;
    s.cat.AddGenset(Set(200).Model("A"));
    s.cat.AddGenset(Set(50).Model("B"));
    s.profile.Add().Run(100).Start(100);
    QCOMPARE(s.Run(), 1);
    QCOMPARE(s.d->NumRejectedSets(), 1);

    // A load that fails while the second run asks the step.
    s.profile.Add().Run(500);
    s.profile.steps[1].onAsk = [] { throw CError(ObjectError(9), "CMtrLoad::StartingRealPower", "broken"); };
    try {
        s.Run();
        QFAIL("the run hid the step's error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(9));
        QCOMPARE(e.Source(), QString("CMtrLoad::StartingRealPower"));
    }
    QCOMPARE(s.d->NumChosenSets(), 1);
    QCOMPARE(s.d->SetModelNum(0), QString("A"));
    QCOMPARE(s.d->NumRejectedSets(), 1);
    QCOMPARE(s.d->SetModelNumRej(0), QString("B"));
    QCOMPARE(s.d->TotalRunningKW(), 100.0);
    QCOMPARE(s.d->PeakStartingKVA(), 100.0);

    // A 6-pulse total below 0 is refused by the calculator: the profile, not a genset, is wrong.
    s.profile.steps[1].onAsk = nullptr;
    s.profile.steps[1].sixPulseKW = -5;
    try {
        s.Run();
        QFAIL("the run took a negative rectifier load");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(1));
        QCOMPARE(e.Source(), QString("CVTHD::RectifierPwr6P"));
    }
    QCOMPARE(s.d->NumChosenSets(), 1);
}

void tst_ChooseSets::sortedAndCappedThroughTheDatabase() {
    Scenario s;
    const double ratings[] = {300, 100, 200, 100, 500, 400, 250};
    for (int i = 0; i < 7; ++i)
        s.cat.AddGenset(Set(ratings[i]).Model(QString("R%1").arg(i)));
    const double under[] = {50, 80, 80, 20};
    for (int i = 0; i < 4; ++i) {
        GensetRow r = Set(under[i] + 1000).Model(QString("U%1").arg(i));
        r.Rating130C = under[i];
        s.cat.AddGenset(r);
    }
    s.profile.Add().Run(90);
    s.Designer().SetMaxSetsRecommended(4);
    QCOMPARE(s.Run(), 4);
    QStringList chosen, rejected;
    for (int i = 0; i < s.d->NumChosenSets(); ++i)
        chosen << s.d->SetModelNum(i);
    for (int i = 0; i < s.d->NumRejectedSets(); ++i)
        rejected << s.d->SetModelNumRej(i);
    QCOMPARE(chosen, (QStringList{"R1", "R3", "R2", "R6"}));
    QCOMPARE(rejected, (QStringList{"U1", "U2", "U0", "U3"}));
}

// A small catalogue, worked by hand. Power system: 480 V, connection 1, three phases, diesel,
// 130C standby, one genset, 30 C (below every base), MaxVoltageDip 25, frequency-dip limit 10 %
// on, distortion limit 10 % on; options MinLoading 30, MaxLoading 80, 3 recommended, 2 undersized.
//
// Profile: step 1 runs 60 kW / 30 kvar and starts 60 kW / 30 kvar (own kVA 67.08); step 2 runs
// 60 kW more and starts 120 kW / 90 kvar of its own. Step 2 also holds 30 kW of 6-pulse rectifiers.
//   StartKVA(1) = 67.08; StartKW(2) = 120 + 60 = 180, StartKVAR(2) = 90 + 30 = 120,
//   StartKVA(2) = 216.33; running at the end 120 kW, 40 kW a phase. Allowed dip 25 everywhere.
// Alternators: 1 "A1-X" 100 kW 480 V 0.1 pu; 2 "BIG-7" 1000 kW 480 V 0.05 pu.
//   Distortion at step 2 (10 kW of rectifier a phase, low table, f6 = 1, R = 3.02, 4.71, 9.627):
//   alternator 1: Z = 10 x 0.1 / 33.33 = 0.03, 7.1685 %; alternator 2: Z = 0.0015, 0.9060 %.
//
//   P150: 150 kW, start 250, LRkVA 600, curve 200/8/1, alt 2. Tests: 120 <= 150, 0.8 x 150 = 120
//         not below 120, 40 <= 50; own start 120 <= 200; dip 8 x 0.6 = 4.8; kVA: 25/35 x 600 =
//         428.6; voltage dip 216.33 / 600 x 35 + 1.92 = 14.54. 30 % of 150 = 45 <= 120: recommended.
//   P200: 200 kW, start 300, LRkVA 800, no curve, alt 2: recommended (60 <= 120).
//   P400: 400 kW, start 500, LRkVA 1500, no curve, alt 2: 30 % of 400 = 120, not above 120:
//         recommended.
//   P500: 500 kW: 150 > 120, dropped.
//   U100: 100 kW, start 400, LRkVA 400, curve 100/10/1, alt 1: rating 0x002 and loading 0x008
//         and phase 0x004 at step 2; own start 120 > 100: 0x100; dip 12 > 10: 0x080;
//         216.33 / 400 x 35 = 18.93 + 4.8 = 23.73 <= 25 and 285.7 kVA >= 216.33; distortion
//         7.17 <= 10. Bits 0x18E.
//   U140: 140 kW, start 150, LRkVA 300, no curve, alt 1: StartKW(2) 180 > 150: 0x001; 0.8 x 140
//         = 112 < 120: 0x008; 25/35 x 300 = 214.3 < 216.33: 0x010; 216.33 / 300 x 35 = 25.24 > 25:
//         0x200. Bits 0x219.
//   U90:  90 kW, every other figure ample, alt 2: 0x00E.
//   P160: 160 kW, start 400, LRkVA 1000, alt 1: 0.8 x 160 = 128, distortion 7.17 <= 10:
//         recommended.
//   Recommended by rating: P150, P160, P200, P400, cut to three; undersized largest first:
//   U140, U100, U90, cut to two.
void tst_ChooseSets::sampleCatalogue() {
    Scenario s;
    s.minLoading = 30;
    s.maxLoading = 80;
    s.ps.ambTemp = 30;
    s.ps.maxVoltageDip = 25;
    s.ps.maxFreqDipEnabled = true;
    s.ps.maxFreqDip = 10;
    s.ps.maxHarmonicsEnabled = true;
    s.ps.maxHarmonics = 10;
    s.cat.AddDerateCode(2, 1000, 4, 40, 5);
    s.cat.AddAlternator(2, "BIG-7", 1000, 480, 0.05);
    const auto add = [&](const char* model, double kW, double start, double lrkva, QVariant curveKW,
                         QVariant curveDip, qint32 alt) {
        GensetRow r = GensetRow().Model(model).Rating(kW).FreqDipCurve(curveKW, curveDip, 1.0);
        r.StartingPower = start;
        r.LRkVA = lrkva;
        r.AltModel = alt;
        r.DerateCode = 2;
        s.cat.AddGenset(r);
    };
    add("P500", 500, 600, 2000, {}, {}, 2);
    add("U100", 100, 400, 400, 100.0, 10.0, 1);
    add("P200", 200, 300, 800, {}, {}, 2);
    add("U90", 90, 400, 2000, {}, {}, 2);
    add("P150", 150, 250, 600, 200.0, 8.0, 2);
    add("U140", 140, 150, 300, {}, {}, 1);
    add("P400", 400, 500, 1500, {}, {}, 2);
    add("P160", 160, 400, 1000, {}, {}, 1);
    s.profile.Add().Run(60, 30).Start(60, 30);
    FixtureStep& step2 = s.profile.Add().Run(60).Start(120, 90);
    step2.sixPulseKW = 30;
    s.Designer().SetMaxSetsRecommended(3);
    s.Designer().SetMaxSetsUndersized(2);

    QCOMPARE(s.Run(), 3);
    CDesigner& d = *s.d;
    QCOMPARE(d.SetModelNum(0), QString("P150"));
    QCOMPARE(d.SetModelNum(1), QString("P160"));
    QCOMPARE(d.SetModelNum(2), QString("P200"));
    QCOMPARE(d.NumRejectedSets(), 2);
    QCOMPARE(d.SetModelNumRej(0), QString("U140"));
    QCOMPARE(d.RejectionReason(0), 0x219);
    QCOMPARE(d.SetModelNumRej(1), QString("U100"));
    QCOMPARE(d.RejectionReason(1), 0x18E);
    QVERIFY(d.VTHD_CalcsValid());
    QCOMPARE(d.TotalRunningKW(), 120.0);
    QVERIFY(qAbs(d.PeakStartingKVA() - 216.333077) < 1e-6);

    QVERIFY(qAbs(d.MaxStepVoltDip(0) - (std::hypot(180.0, 120.0) / 600 * 35 + 0.4 * 4.8)) < 1e-9);
    QVERIFY(qAbs(d.MaxStepFreqDip(0) - 4.8) < 1e-12);
    QVERIFY(qAbs(d.StepVTHD_B(0)(2) - 0.906) < 1e-9);
    QCOMPARE(d.StepVTHD_B(0)(1), 0.0);
    QVERIFY(qAbs(d.MaxStepVTHDRej(1) - 7.1685) < 1e-9);
    QVERIFY(qAbs(d.MaxStepVoltDipRej(0) - std::hypot(180.0, 120.0) / 300 * 35) < 1e-9);
    QVERIFY(!d.FreqDipAvailRej(0));
    QCOMPARE(d.SetAltNumRej(1), QString("A1"));
    QVERIFY(PendingLogLines().isEmpty());
}

void tst_ChooseSets::randomisedInvariants() {
    for (quint32 seed = 1; seed <= 12; ++seed) {
        QRandomGenerator rng(seed);
        const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
        Scenario s;
        s.minLoading = rng.bounded(0, 60);
        s.maxLoading = rng.bounded(50, 101);
        s.ps.connectCode = rng.bounded(1, 4);
        s.ps.parallel = rng.bounded(1, 4);
        s.ps.phases = rng.bounded(2) ? 3 : 1;
        s.ps.fuel = 0;
        s.ps.ambTemp = uniform(-40, 66);
        s.ps.altitude = uniform(-500, 4572);
        s.ps.maxVoltageDip = rng.bounded(5, 36);
        s.ps.maxFreqDipEnabled = rng.bounded(2);
        s.ps.maxFreqDip = rng.bounded(5, 26);
        s.ps.maxHarmonicsEnabled = rng.bounded(2);
        s.ps.maxHarmonics = rng.bounded(5, 21);
        s.cat.AddDerateCode(2, uniform(0, 2000), uniform(0, 10), uniform(20, 50), uniform(0, 20));
        for (int a = 2; a <= 4; ++a)
            s.cat.AddAlternator(a, QString("ALT%1-X").arg(a), uniform(20, 2000), rng.bounded(2) ? 480 : 208,
                                uniform(0.05, 0.3));
        for (int g = 0; g < 40; ++g) {
            GensetRow r = GensetRow().Model(QString("G%1").arg(g)).Rating(uniform(20, 2000));
            r.Fuel = rng.bounded(1, 5);
            r.WindingConnection = s.ps.connectCode;
            r.StartingPower = uniform(10, 3000);
            r.LRkVA = rng.bounded(10) == 0 ? 0.0 : uniform(50, 6000);
            r.AltModel = rng.bounded(1, 5);
            r.DerateCode = rng.bounded(1, 3);
            if (rng.bounded(3))
                r.FreqDipCurve(uniform(10, 1500), uniform(2, 30), uniform(0.5, 2));
            s.cat.AddGenset(r);
        }
        const int steps = rng.bounded(1, 6);
        for (int st = 0; st < steps; ++st) {
            FixtureStep& step = s.profile.Add();
            step.Run(uniform(0, 400), uniform(0, 200)).Start(uniform(0, 600), uniform(0, 400));
            step.RunOnPhase(rng.bounded(1, 4), uniform(0, 50));
            step.sixPulseKW = uniform(0, 60);
            step.twelvePulseKW = uniform(0, 60);
            step.sixPulseFilteredKW = rng.bounded(2) ? uniform(0, 30) : 0;
            step.twelvePulseFilteredKW = rng.bounded(2) ? uniform(0, 30) : 0;
            step.elecBallastKW = {0, uniform(0, 20), uniform(0, 20), uniform(0, 20)};
            step.magBallastKW = {0, uniform(0, 20), 0, uniform(0, 20)};
            step.singlePhaseRectKW = {0, 0, uniform(0, 20), 0};
            step.firePump = rng.bounded(5) == 0;
            step.loadedMotor = rng.bounded(3) == 0;
            step.maxVoltageDipOverride = rng.bounded(5, 36);
        }
        s.Designer().SetMaxSetsRecommended(rng.bounded(0, 8));
        s.Designer().SetMaxSetsUndersized(rng.bounded(0, 8));
        s.Run();
        const CDesigner& d = *s.d;
        const QString where = QString("seed %1").arg(seed);
        QVERIFY2(d.NumChosenSets() <= d.MaxSetsRecommended(), qPrintable(where));
        QVERIFY2(d.NumRejectedSets() <= d.MaxSetsUndersized(), qPrintable(where));
        const auto finiteArrays = [&](const QList<CStepValues>& arrays) {
            for (const CStepValues& a : arrays) {
                QCOMPARE(a.UBound(), steps);
                for (qint32 st = 1; st <= steps; ++st)
                    QVERIFY2(std::isfinite(a(st)) && a(st) >= 0, qPrintable(where));
            }
        };
        const double total = d.TotalRunningKW();
        for (qint32 i = 0; i < d.NumChosenSets(); ++i) {
            if (i > 0)
                QVERIFY2(d.SetDeratedRating(i - 1) <= d.SetDeratedRating(i), qPrintable(where));
            // Nothing failed: the rating carries the load, the dips stay within the limits, and
            // the genset is not too large.
            const double ratingTotal = d.SetDeratedRating(i) * s.ps.parallel;
            QVERIFY2(ratingTotal >= total, qPrintable(where));
            QVERIFY2(s.minLoading * ratingTotal / 100 <= total, qPrintable(where));
            QVERIFY2(d.MaxStepVoltDip(i) <= s.ps.maxVoltageDip, qPrintable(where));
            if (s.ps.maxHarmonicsEnabled)
                QVERIFY2(d.MaxStepVTHD(i) <= s.ps.maxHarmonics, qPrintable(where));
            finiteArrays(
                {d.VoltageDips(i), d.FreqDips(i), d.StepVTHD_A(i), d.StepVTHD_B(i), d.StepVTHD_C(i)});
        }
        for (qint32 i = 0; i < d.NumRejectedSets(); ++i) {
            if (i > 0)
                QVERIFY2(d.SetDeratedRatingRej(i - 1) >= d.SetDeratedRatingRej(i), qPrintable(where));
            const qint32 bits = d.RejectionReason(i);
            QVERIFY2(bits != 0 && (bits & CDesigner::RejUnderMinLoading) == 0 && (bits & ~0x3FF) == 0,
                     qPrintable(where));
            finiteArrays({d.VoltageDipsRej(i), d.FreqDipsRej(i), d.StepVTHD_A_Rej(i), d.StepVTHD_B_Rej(i),
                          d.StepVTHD_C_Rej(i)});
        }
        if (s.ps.connectCode == 3) {
            for (qint32 i = 0; i < d.NumRejectedSets(); ++i)
                QVERIFY2((d.RejectionReason(i) & CDesigner::RejVTHD) == 0, qPrintable(where));
        }
    }
}

QTEST_GUILESS_MAIN(tst_ChooseSets)
#include "tst_ChooseSets.moc"
