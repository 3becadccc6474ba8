/*
 * Fills CLoadStep objects with loads and checks the power totals, load IDs, moves between steps,
 * queries and errors that result. The helpers build misc, motor and medical loads with known
 * figures, and FixedLoad supplies the rectifier and ballast figures directly. Loads are handed
 * over as unique_ptr, so the step owns them until they are taken, moved or deleted. Totals take a
 * phase number, where 0 means the whole step and 1 to 3 mean phases A to C; they weight each load
 * by its quantity. Errors are checked by number and source, because the source shows which method
 * refused.
 */
#include "CError.h"
#include "CLoadStep.h"
#include "CMedEquipLoad.h"
#include "CMiscLoad.h"
#include "CMtrLoad.h"

#include <QLocale>
#include <QtTest>
#include <array>
#include <cmath>

namespace {

// A load with a set figure in every member, standing in for the rectifier and lighting kinds.
class FixedLoad : public CLoad {
public:
    // Serves as both real and apparent power with no reactive part, so the figures agree with each
    // other at unity power factor.
    double power = 0.0;
    std::array<double, 5> threePhase{}; // six-pulse, twelve-pulse, the two filtered, PPC
    std::array<double, 3> singleRect{}; // phases A to C
    std::array<double, 3> electBallast{};
    std::array<double, 3> magBallast{};

    qint32 LoadType() const override { return LoadTypeCode::UPS; }
    QString Summary() const override { return "fixed"; }
    QString ClassName() const override { return "FixedLoad"; }
    double RunningRealPower() const override { return power; }
    double RunningAppPower() const override { return power; }
    double RunningImgPower() const override { return 0; }
    double StartingRealPower() const override { return power; }
    double StartingAppPower() const override { return power; }
    double StartingImgPower() const override { return 0; }
    double ThreePhaseSixPulseRectPower() const override { return threePhase[0]; }
    double ThreePhaseTwelvePulseRectPower() const override { return threePhase[1]; }
    double ThreePhaseSixPulseRectFilteredPower() const override { return threePhase[2]; }
    double ThreePhaseTwelvePulseRectFilteredPower() const override { return threePhase[3]; }
    double ThreePhaseSixPulsePPCRectPower() const override { return threePhase[4]; }
    // Phases 1 to 3 map to elements 0 to 2. The index is not checked here, so the caller must have
    // refused any other phase, including 0.
    double SinglePhaseRectPower(qint32 p) const override { return singleRect[size_t(p - 1)]; }
    double SinglePhaseElectBallastPower(qint32 p) const override { return electBallast[size_t(p - 1)]; }
    double SinglePhaseMagBallastPower(qint32 p) const override { return magBallast[size_t(p - 1)]; }

protected:
    QStringList KindProps() const override { return {}; }
};

// Phase code 0 is three-phase and 1 to 3 are single phases A to C. The default power factor of 1
// makes apparent power equal real power, so one expected figure serves for both.
std::unique_ptr<CMiscLoad> Misc(double watts, int qty, int phases, double pf = 1.0) {
    auto l = std::make_unique<CMiscLoad>();
    l->SetRunningRealPower(watts);
    l->SetRunningPowerFactor(pf);
    l->SetQuantity(qty);
    l->SetPhases(phases);
    return l;
}

// Per motor, 40 kW and 50 kVA leave sqrt(50^2 - 40^2) = 30 kvar when running. Starting draws 300
// kVA at 0.35, which is 105 kW.
std::unique_ptr<CMtrLoad> Motor(bool loaded, int method, bool firePump) {
    auto m = std::make_unique<CMtrLoad>();
    m->SetRunningRealPower(40000);
    m->SetRunningAppPower(50000);
    m->SetStartingAppPower(300000);
    m->SetStartingPF(0.35);
    m->SetStartsLoaded(loaded);
    m->SetStartingMethod(method);
    m->SetFirePump(firePump);
    return m;
}

// Sets only the permitted dip; the power figures keep their defaults, which noNaNReachesATotal
// relies on for its starting total of 0.
std::unique_ptr<CMedEquipLoad> Medical(int dip) {
    auto m = std::make_unique<CMedEquipLoad>();
    m->SetMaxPeakDemandVoltDip(dip);
    return m;
}

// Calls one total for the whole step and then phases A, B and C. Passing the total as a member
// pointer lets the same expected list be held against several totals.
QVector<double> ByPhase(const CLoadStep& s, double (CLoadStep::*total)(qint32) const) {
    return {(s.*total)(0), (s.*total)(1), (s.*total)(2), (s.*total)(3)};
}

// The absolute tolerance of 1e-6 allows for rounding in thirds, products and square roots, where
// an exact comparison could fail.
bool Near(const QVector<double>& a, const QVector<double>& b) {
    for (qsizetype i = 0; i < a.size(); ++i)
        if (qAbs(a[i] - b[i]) > 1e-6)
            return false;
    return a.size() == b.size();
}

} // namespace

// Watts, quantity and phase code of each load.
using LoadRows = QVector<std::array<double, 3>>;

// Which loads a query row puts into the step.
enum class QueryLoads { None, LoadedTap65, LoadedTap80, UnloadedFirePumpTap65, Medical8And6, Medical120 };
// Lets the enum travel through the test table as a QVariant, for addColumn and QFETCH. The macro
// has to stand outside any namespace.
Q_DECLARE_METATYPE(QueryLoads)

class tst_CLoadStep : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs init before every test function and data row. The C locale gives numbers
    // formatted through the default QLocale a decimal point, as the expected texts have, on any
    // machine.
    void init() { QLocale::setDefault(QLocale::c()); }
    void emptyStep();
    void perPhaseTotals_data();
    void perPhaseTotals();
    void apparentTotalsCombineTheSums();
    void startingTotals();
    void harmonicTotalsApplyQuantity();
    void phaseOutOfRange();
    void loadIDs();
    void loadLimitCountsIDsNotLoads();
    void takeLoadMovesItToAnotherStep();
    void refusedMoveKeepsTheLoad();
    void voltageDipOverride_data();
    void voltageDipOverride();
    void queries_data();
    void queries();
    void noNaNReachesATotal();
};

void tst_CLoadStep::emptyStep() {
    const CLoadStep s;
    for (int p = 0; p <= 3; ++p) {
        QCOMPARE(s.TotalRunningRealPower(p), 0.0);
        QCOMPARE(s.TotalStartingApparentPower(p), 0.0);
    }
    QCOMPARE(s.TotalSixPulseRectPower(), 0.0);
    QCOMPARE(s.TotalMagBallastRealPower(3), 0.0);
    QVERIFY(!s.HasFirePump());
    QVERIFY(!s.HasLoadedMotor());
    QVERIFY(!s.HasLoadedMotorWithTap65());
    QVERIFY(!s.HasMedicalImageLoad());
    // With no medical load the result is 100, which is also the most this query returns; see the
    // 120% row in queries_data.
    QCOMPARE(s.GetSmallestMedicalDip(), 100);
    QStringList rows;
    qint32 n = 0;
    s.GetProps(rows, n);
    // The count goes up by one for each row added, from 0 to 7 here. Each row is a name, a tab and
    // a value.
    QCOMPARE(n, 7);
    QCOMPARE(rows, QStringList({"Step ID\t0", "Description\t", "Voltage Dip Override\t0", "Running kW\t0.000",
                                "Running kVA\t0.000", "Starting kW\t0.000", "Starting kVA\t0.000"}));
}

void tst_CLoadStep::perPhaseTotals_data() {
    QTest::addColumn<LoadRows>("loads");           // watts, quantity, phase code
    QTest::addColumn<QVector<double>>("expected"); // whole step, A, B, C
    QTest::newRow("three-phase 3000 W x 2")
        << LoadRows{{3000, 2, 0}} << QVector<double>{6000, 2000, 2000, 2000};
    QTest::newRow("phase B 1000 W x 3") << LoadRows{{1000, 3, 2}} << QVector<double>{3000, 0, 3000, 0};
    // Whole step: 6000 + 3000 + 500 + 2800 = 12300. The three-phase load gives 2000 to each phase,
    // so A is 2000 + 500, B is 2000 + 3000 and C is 2000 + 2800.
    QTest::newRow("mixed") << LoadRows{{3000, 2, 0}, {1000, 3, 2}, {500, 1, 1}, {700, 4, 3}}
                           << QVector<double>{12300, 2500, 5000, 4800};
}

void tst_CLoadStep::perPhaseTotals() {
    QFETCH(LoadRows, loads);
    QFETCH(QVector<double>, expected);
    CLoadStep s;
    // All three row values are stored as double, so quantity and phase code are cast back to int.
    for (const auto& [watts, qty, phase] : loads)
        s.AddLoad(Misc(watts, int(qty), int(phase)));
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalRunningRealPower), expected));
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalStartingRealPower), expected));
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalRunningApparentPower), expected)); // unity pf
}

void tst_CLoadStep::apparentTotalsCombineTheSums() {
    CLoadStep s;
    s.SetMaxVoltageDipOverride(15);
    s.SetDescription("Chillers");
    s.SetStepID(4);
    s.AddLoad(Misc(10000, 1, 0, 1.0)); // 10 kVA, 0 kvar
    s.AddLoad(Misc(10000, 1, 0, 0.8)); // 12.5 kVA, 7.5 kvar
    // sqrt(20^2 + 7.5^2) = 21.360 kVA, not 10 + 12.5.
    QVERIFY(qAbs(s.TotalRunningApparentPower(0) - std::sqrt(20000.0 * 20000 + 7500.0 * 7500)) < 1e-6);
    QStringList rows;
    qint32 n = 0;
    s.GetProps(rows, n);
    // Powers are held in watts and printed in thousands with three decimals. The starting rows
    // repeat the running ones because these misc loads start at their running power.
    QCOMPARE(rows, QStringList({"Step ID\t4", "Description\tChillers", "Voltage Dip Override\t15",
                                "Running kW\t20.000", "Running kVA\t21.360", "Starting kW\t20.000",
                                "Starting kVA\t21.360"}));
}

void tst_CLoadStep::startingTotals() {
    CLoadStep s;
    auto m = Motor(true, 1, false);
    m->SetQuantity(2);
    // On a single phase the whole load falls on A, so the total for phase A equals the total for
    // the step and B and C stay at 0.
    m->SetPhases(LoadPhaseCode::PhaseA);
    s.AddLoad(std::move(m));
    // Per motor: 300 kVA at 0.35 = 105 kW; 300 * sqrt(1 - 0.35^2) kvar. Running 40 kW, 30 kvar.
    const double q = 300000 * std::sqrt(1 - 0.35 * 0.35);
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalStartingRealPower), {210000, 210000, 0, 0}));
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalStartingImgPower), {2 * q, 2 * q, 0, 0}));
    // Both motors have the same power factor, so combining the summed real and reactive parts
    // gives back exactly 2 x 300 kVA. With differing power factors it would be less than the plain
    // sum.
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalStartingApparentPower), {600000, 600000, 0, 0}));
    QVERIFY(Near(ByPhase(s, &CLoadStep::TotalRunningImgPower), {60000, 60000, 0, 0}));
}

void tst_CLoadStep::harmonicTotalsApplyQuantity() {
    CLoadStep s;
    auto rect = std::make_unique<FixedLoad>();
    rect->power = 6000;
    // The figures differ in size from kind to kind, so a total that asked the load for the wrong
    // kind would show.
    rect->threePhase = {5000, 1000, 200, 30, 4};
    rect->singleRect = {100, 200, 300};
    rect->electBallast = {10, 20, 30};
    rect->magBallast = {1, 2, 3};
    rect->SetQuantity(4);
    s.AddLoad(std::move(rect));
    auto other = std::make_unique<FixedLoad>();
    other->threePhase = {500, 0, 0, 0, 0};
    other->singleRect = {0, 0, 7};
    s.AddLoad(std::move(other));
    s.AddLoad(Motor(true, 1, false)); // adds nothing
    // Four identical 5 kW rectifiers distort like 20 kW.
    QCOMPARE(s.TotalSixPulseRectPower(), 20500.0);
    QCOMPARE(s.TotalTwelvePulseRectPower(), 4000.0);
    QCOMPARE(s.TotalSixPulseRectFilteredPower(), 800.0);
    QCOMPARE(s.TotalTwelvePulseRectFilteredPower(), 120.0);
    QCOMPARE(s.TotalSixPulsePPCPower(), 16.0);
    // Phase C is 4 x 300 + 7 = 1207; the second load has nothing on A and B.
    QCOMPARE((QVector<double>{s.TotalSinglePhaseRectPower(1), s.TotalSinglePhaseRectPower(2),
                              s.TotalSinglePhaseRectPower(3)}),
             (QVector<double>{400, 800, 1207}));
    QCOMPARE(s.TotalElectBallastRealPower(2), 80.0);
    QCOMPARE(s.TotalMagBallastRealPower(3), 12.0);
    // The second FixedLoad keeps power 0, so only the four rectifiers and the motor count.
    QCOMPARE(s.TotalRunningRealPower(0), 4 * 6000.0 + 40000);
}

void tst_CLoadStep::phaseOutOfRange() {
    CLoadStep s;
    s.AddLoad(Misc(1000, 1, 0));
    const auto expectError = [](auto call, const QString& source) {
        try {
            call();
            QFAIL("no error");
        } catch (const CError& e) {
            QCOMPARE(e.Number(), ErrNum::SubscriptOutOfRange);
            QCOMPARE(e.Source(), source);
        }
    };
    expectError([&] { s.TotalRunningRealPower(4); }, "CLoadStep::TotalRunningRealPower");
    expectError([&] { s.TotalStartingImgPower(-1); }, "CLoadStep::TotalStartingImgPower");
    // The apparent total works out the real total first, and that call refuses the phase, so the
    // source names the real total.
    expectError([&] { s.TotalRunningApparentPower(4); }, "CLoadStep::TotalRunningRealPower");
    // The single-phase harmonic totals take only 1 to 3. Phase 0, the whole step in the running
    // and starting totals, is refused here.
    expectError([&] { s.TotalSinglePhaseRectPower(0); }, "CLoadStep::TotalSinglePhaseRectPower");
    expectError([&] { s.TotalElectBallastRealPower(4); }, "CLoadStep::TotalElectBallastRealPower");
    expectError([&] { s.TotalMagBallastRealPower(0); }, "CLoadStep::TotalMagBallastRealPower");
}

void tst_CLoadStep::loadIDs() {
    CLoadStep s;
    auto first = Misc(1000, 1, 0);
    // AddLoad must overwrite an ID the load already carries, so 77 becomes 0.
    first->SetID(77);
    // Ownership passes to the step, so this pointer is good only until DeleteLoad(0) and must not
    // be read after that.
    CLoad* firstPtr = first.get();
    QCOMPARE(s.AddLoad(std::move(first)), 0);
    QCOMPARE(firstPtr->ID(), 0);
    QCOMPARE(s.AddLoad(Misc(2000, 1, 0)), 1);
    QCOMPARE(s.LoadItem(0), firstPtr);
    s.DeleteLoad(0);
    QCOMPARE(s.LoadItem(0), nullptr);
    // ID 0 is free again but is not handed out a second time.
    QCOMPARE(s.AddLoad(Misc(3000, 1, 0)), 2);
    s.DeleteLoad(0); // already gone: nothing happens
    s.DeleteLoad(99);
    QCOMPARE(s.NumLoads(), 2);
    QList<qint32> order;
    for (const CLoad& l : s.Loads())
        order << l.ID();
    QCOMPARE(order, QList<qint32>({1, 2}));
    QCOMPARE(s.TotalRunningRealPower(0), 5000.0);
}

void tst_CLoadStep::loadLimitCountsIDsNotLoads() {
    CLoadStep s;
    // IDs 0 to 256 are accepted, 257 in all. Deleting the even ones leaves 128 loads, yet the next
    // add is refused because it would need ID 257.
    for (int i = 0; i <= 256; ++i) {
        QCOMPARE(s.AddLoad(Misc(10, 1, 0)), i);
        if (i % 2 == 0)
            s.DeleteLoad(i);
    }
    const qint32 held = s.NumLoads();
    try {
        s.AddLoad(Misc(10, 1, 0));
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(3));
        QCOMPARE(e.Source(), QString("CLoadStep::AddLoad"));
        QCOMPARE(e.Description(), QString("Maximum number of loads per step exceeded."));
    }
    QCOMPARE(s.NumLoads(), held);
}

void tst_CLoadStep::takeLoadMovesItToAnotherStep() {
    CLoadStep from;
    CLoadStep to;
    from.AddLoad(Misc(1000, 1, 0));
    to.AddLoad(Misc(1000, 1, 0));
    to.AddLoad(Misc(1000, 1, 0));
    // TakeLoad hands ownership to the caller and gives nullptr once the ID is gone. The target
    // then assigns its own next ID, here 2, whatever the load had before.
    std::unique_ptr<CLoad> moved = from.TakeLoad(0);
    QVERIFY(moved);
    QCOMPARE(from.NumLoads(), 0);
    QCOMPARE(from.TakeLoad(0), nullptr);
    QCOMPARE(to.AddLoad(std::move(moved)), 2);
    QCOMPARE(to.TotalRunningRealPower(0), 3000.0);
}

// A full target must not cost the load: it stays in its step under its old ID.
void tst_CLoadStep::refusedMoveKeepsTheLoad() {
    CLoadStep from;
    CLoadStep full;
    from.AddLoad(Misc(1000, 1, 0));
    from.AddLoad(Misc(2000, 1, 0));
    for (int i = 0; i <= 256; ++i)
        full.AddLoad(Misc(10, 1, 0));
    // Leaves 256 loads but frees no ID, so the target still refuses the move.
    full.DeleteLoad(0);
    try {
        from.MoveLoad(1, full);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ObjectError(3));
        QCOMPARE(e.Description(), QString("Maximum number of loads per step exceeded."));
    }
    // The refusal must come before the load leaves its step; taking it out first would lose it
    // when the target throws.
    QVERIFY(from.LoadItem(1));
    QCOMPARE(from.TotalRunningRealPower(0), 3000.0);
    QCOMPARE(full.NumLoads(), 256);

    CLoadStep other;
    other.AddLoad(Misc(10, 1, 0));
    // The result is the ID in the target, which holds one load with ID 0. That it equals the old
    // ID is chance, so the 2000 W figure identifies the load.
    QCOMPARE(from.MoveLoad(1, other), 1);
    QCOMPARE(from.LoadItem(1), nullptr);
    QCOMPARE(other.LoadItem(1)->RunningRealPower(), 2000.0);
    // An unknown ID is an error here, unlike in TakeLoad and DeleteLoad, which let it pass.
    QVERIFY_THROWS_EXCEPTION(CError, from.MoveLoad(7, other));
}

// Both limits, 5 and 35, are themselves allowed; 4 and 36 are the nearest refused values.
void tst_CLoadStep::voltageDipOverride_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("ok");
    QTest::newRow("5") << 5 << true;
    QTest::newRow("35") << 35 << true;
    QTest::newRow("4") << 4 << false;
    QTest::newRow("36") << 36 << false;
}

void tst_CLoadStep::voltageDipOverride() {
    QFETCH(int, value);
    QFETCH(bool, ok);
    CLoadStep s;
    // A valid value set first lets the refused rows show that the old setting survives the error.
    s.SetMaxVoltageDipOverride(20);
    try {
        s.SetMaxVoltageDipOverride(value);
        QVERIFY(ok);
        QCOMPARE(s.MaxVoltageDipOverride(), value);
    } catch (const CError& e) {
        QVERIFY(!ok);
        QCOMPARE(e.Number(), ObjectError(1));
        QCOMPARE(e.Source(), QString("CLoadStep::MaxVoltageDipOverride"));
        QCOMPARE(e.Description(), QString("Voltage dip override out of range."));
        QCOMPARE(s.MaxVoltageDipOverride(), 20);
    }
}

void tst_CLoadStep::queries_data() {
    QTest::addColumn<QueryLoads>("loads");
    QTest::addColumn<bool>("firePump");
    QTest::addColumn<bool>("loadedMotor");
    QTest::addColumn<bool>("tap65");
    QTest::addColumn<bool>("medical");
    QTest::addColumn<int>("smallestDip");
    QTest::newRow("misc only") << QueryLoads::None << false << false << false << false << 100;
    QTest::newRow("loaded motor, 65% tap")
        << QueryLoads::LoadedTap65 << false << true << true << false << 100;
    QTest::newRow("loaded motor, 80% tap")
        << QueryLoads::LoadedTap80 << false << true << false << false << 100;
    // The tap query needs a motor that starts loaded as well as the 65% tap, so this one does not
    // count, while the fire pump query ignores loading.
    QTest::newRow("unloaded fire pump, 65% tap")
        << QueryLoads::UnloadedFirePumpTap65 << true << false << false << false << 100;
    QTest::newRow("medical 8% and 6%") << QueryLoads::Medical8And6 << false << false << false << true << 6;
    // The load counts as medical, but its 120 is above the ceiling of 100, so 100 is returned.
    QTest::newRow("medical 120%") << QueryLoads::Medical120 << false << false << false << true << 100;
}

void tst_CLoadStep::queries() {
    QFETCH(QueryLoads, loads);
    QFETCH(bool, firePump);
    QFETCH(bool, loadedMotor);
    QFETCH(bool, tap65);
    QFETCH(bool, medical);
    QFETCH(int, smallestDip);
    CLoadStep s;
    // Each row has a misc load too, so the queries must pass over a load that has none of these
    // properties.
    s.AddLoad(Misc(1000, 1, 0));
    switch (loads) {
    case QueryLoads::None:
        break;
    case QueryLoads::LoadedTap65:
        s.AddLoad(Motor(true, StartingMethodCode::Autotransformer65, false));
        break;
    case QueryLoads::LoadedTap80:
        s.AddLoad(Motor(true, StartingMethodCode::Autotransformer80, false));
        break;
    case QueryLoads::UnloadedFirePumpTap65:
        s.AddLoad(Motor(false, StartingMethodCode::Autotransformer65, true));
        break;
    case QueryLoads::Medical8And6:
        s.AddLoad(Medical(8));
        s.AddLoad(Medical(6));
        break;
    case QueryLoads::Medical120:
        s.AddLoad(Medical(120));
        break;
    }
    QCOMPARE(s.HasFirePump(), firePump);
    QCOMPARE(s.HasLoadedMotor(), loadedMotor);
    QCOMPARE(s.HasLoadedMotorWithTap65(), tap65);
    QCOMPARE(s.HasMedicalImageLoad(), medical);
    QCOMPARE(s.GetSmallestMedicalDip(), smallestDip);
}

void tst_CLoadStep::noNaNReachesATotal() {
    // A stored NaN (the medical setters take any value) stops the total with an error.
    CLoadStep s;
    auto med = Medical(6);
    // Affects the running figures only, which is why the starting total further down still
    // succeeds.
    med->SetContVA(qQNaN());
    s.AddLoad(std::move(med));
    try {
        s.TotalRunningRealPower(0);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::InvalidArgument);
        QCOMPARE(e.Source(), QString("CLoadStep::TotalRunningRealPower"));
    }
    QVERIFY_THROWS_EXCEPTION(CError, s.TotalRunningApparentPower(1));
    QCOMPARE(s.TotalStartingRealPower(0), 0.0); // the peak figures are sound

    // An infinity is an overflow.
    CLoadStep inf;
    auto fixed = std::make_unique<FixedLoad>();
    // An infinite sum is reported as Overflow, a different number from the InvalidArgument given
    // for NaN.
    fixed->threePhase[0] = qInf();
    inf.AddLoad(std::move(fixed));
    try {
        inf.TotalSixPulseRectPower();
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::Overflow);
    }

    // A load's own failure reaches the caller unchanged.
    CLoadStep motorStep;
    auto m = Motor(true, 1, false);
    // The setter takes 1.5, but the reactive part needs sqrt(1 - 1.5^2), the root of -1.25, so the
    // motor itself throws. Its own source must survive and not be replaced by the step's.
    m->SetStartingPF(1.5);
    motorStep.AddLoad(std::move(m));
    try {
        motorStep.TotalStartingImgPower(0);
        QFAIL("no error");
    } catch (const CError& e) {
        QCOMPARE(e.Number(), ErrNum::InvalidArgument);
        QCOMPARE(e.Source(), QString("CMtrLoad::StartingImgPower"));
    }
}

QTEST_GUILESS_MAIN(tst_CLoadStep)
#include "tst_CLoadStep.moc"
