/*
 * Builds one load step from nine loads and checks its totals against sums taken over the loads
 * themselves. initTestCase() fills the shared motor power table and the step once, both tests only
 * read them, and cleanupTestCase() empties the table. The second test adds a step of lights alone
 * and compares totals returned as arrays with those asked for phase by phase.
 */
#include "CAirCondLoad.h"
#include "CBatChrgLoad.h"
#include "CLightLoad.h"
#include "CLoadStep.h"
#include "CMedEquipLoad.h"
#include "CMiscLoad.h"
#include "CMotorPowerTable.h"
#include "CMtrLoad.h"
#include "COfficeLoad.h"
#include "CUPSLoad.h"
#include "CVFDLoad.h"

#include <QtTest>
#include <cmath>
#include <functional>
#include <vector>

// A step holding one of each kind, on different phases and in quantities above one, must total
// every kind exactly once per unit and share three-phase loads evenly.
class tst_LoadStepAllKinds : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { CMotorPowerTable::Instance().Clear(); }
    void totalsCoverEveryKind();
    void onePassTotalsEqualThePhaseMembers();

private:
    CLoadStep m_step;
    // Non-owning pointers to the loads held by m_step, valid only while the step keeps them.
    QVector<const CLoad*> m_loads;
};

void tst_LoadStepAllKinds::initTestCase() {
    // The table is one shared instance, filled before any load is given a horsepower so that a
    // lookup finds rows.
    CMotorPowerTable::Instance().SetRows({{1, 10, 100}, {0.9, 8.2, 78}, {1.2, 9.6, 88}, {0.45, 0.35, 0.25}});
    std::vector<std::unique_ptr<CLoad>> loads;

    auto ac = std::make_unique<CAirCondLoad>();
    ac->SetDataEntryMethod(2);
    ac->SetHP(7.5);
    SetCompressorPowers(*ac, 7.5);
    loads.push_back(std::move(ac));

    auto charger = std::make_unique<CBatChrgLoad>();
    charger->SetBatteryVoltage(48);
    charger->SetChargeCurrent(50);
    charger->SetPhases(2);
    loads.push_back(std::move(charger));

    auto light = std::make_unique<CLightLoad>();
    light->SetRunningRealPower(4000);
    light->SetRunningPowerFactor(0.9);
    light->SetStartingRealPower(4000);
    light->SetStartingPowerFactor(0.9);
    loads.push_back(std::move(light));

    auto med = std::make_unique<CMedEquipLoad>();
    med->SetPeakVA(50000);
    med->SetPeakPowerFactor(0.8);
    med->SetContVA(5000);
    med->SetContPowerFactor(0.85);
    // This is the only medical load in the step, so the same 10 must come back from
    // GetSmallestMedicalDip().
    med->SetMaxPeakDemandVoltDip(10);
    loads.push_back(std::move(med));

    auto misc = std::make_unique<CMiscLoad>();
    misc->SetRunningRealPower(10000);
    misc->SetRunningPowerFactor(0.8);
    misc->SetPhases(3);
    loads.push_back(std::move(misc));

    auto motor = std::make_unique<CMtrLoad>();
    motor->SetDataEntryMethod(0);
    motor->SetHP(25);
    motor->SetRunningRealPower(20000);
    motor->SetRunningAppPower(24000);
    motor->SetStartingAppPower(150000);
    motor->SetStartingPF(0.35);
    motor->SetStartingMethod(1);
    loads.push_back(std::move(motor));

    auto office = std::make_unique<COfficeLoad>();
    office->SetNumPCs(20);
    office->SetNumPrinters(2);
    loads.push_back(std::move(office));

    auto ups = std::make_unique<CUPSLoad>();
    ups->SetFamily(1);
    ups->SetInputType(1);
    ups->SetOutputRating(40000);
    ups->SetLoading(75);
    ups->SetCharging(10);
    loads.push_back(std::move(ups));

    auto vfd = std::make_unique<CVFDLoad>();
    vfd->SetInputType(2);
    vfd->SetMtrRating(10);
    vfd->SetEfficiency(90);
    vfd->SetKVALimit(100);
    loads.push_back(std::move(vfd));

    qint32 quantity = 1;
    for (auto& load : loads) {
        // The increment comes first, so quantities run from 2 for the air conditioner to 10 for
        // the drive. As they all differ, a missing or swapped quantity shows in the totals.
        load->SetQuantity(++quantity);
        // The pointer is taken before the move below, which leaves load empty. Moving a unique_ptr
        // does not move the object, so the address stays good.
        m_loads.append(load.get());
        m_step.AddLoad(std::move(load));
    }
    QCOMPARE(m_step.NumLoads(), 9);
}

void tst_LoadStepAllKinds::totalsCoverEveryKind() {
    // Computes the reference total independently of the step: a member value of 10000 on a load
    // with quantity 6 adds 60000.
    const auto sum = [&](const std::function<double(const CLoad&)>& member) {
        double total = 0;
        for (const CLoad* l : m_loads)
            total += l->Quantity() * member(*l);
        return total;
    };
    // Duplicates collapse in a set, so a size of 9 proves that no two loads report the same kind.
    QSet<qint32> kinds;
    for (const CLoad* l : m_loads) {
        kinds.insert(l->LoadType());
        // A load with zero power could be missing from the totals unnoticed, so each one must
        // contribute a finite, positive amount.
        QVERIFY2(std::isfinite(l->RunningRealPower()) && l->RunningRealPower() > 0,
                 qPrintable(l->ClassName()));
    }
    QCOMPARE(kinds.size(), 9);

    // Phase 0 asks for the total over all phases, while 1 to 3 ask for one phase each. The three
    // together must give the total again, so no share is lost or counted twice.
    const double running = m_step.TotalRunningRealPower(0);
    // The comparison is fuzzy because adding in another order may round differently.
    QVERIFY(qFuzzyCompare(running, sum([](const CLoad& l) { return l.RunningRealPower(); })));
    QVERIFY(qFuzzyCompare(m_step.TotalStartingImgPower(0),
                          sum([](const CLoad& l) { return l.StartingImgPower(); })));
    const double byPhase =
        m_step.TotalRunningRealPower(1) + m_step.TotalRunningRealPower(2) + m_step.TotalRunningRealPower(3);
    QVERIFY(qFuzzyCompare(byPhase, running));

    QVERIFY(qFuzzyCompare(m_step.TotalSixPulseRectPower(),
                          sum([](const CLoad& l) { return l.ThreePhaseSixPulseRectPower(); })));
    // Two zeros would also compare equal, so the total must be shown to hold something. The
    // twelve-pulse total gets the same guard.
    QVERIFY(m_step.TotalSixPulseRectPower() > 0);
    QVERIFY(qFuzzyCompare(m_step.TotalTwelvePulseRectPower(),
                          sum([](const CLoad& l) { return l.ThreePhaseTwelvePulseRectPower(); })));
    QVERIFY(m_step.TotalTwelvePulseRectPower() > 0);
    // Only the sum over the phases has to be positive, so the check does not depend on which phase
    // carries the load.
    double singlePhase = 0;
    for (qint32 p = 1; p <= 3; ++p)
        singlePhase += m_step.TotalSinglePhaseRectPower(p);
    QVERIFY(singlePhase > 0);
    QVERIFY(m_step.HasMedicalImageLoad());
    QCOMPARE(m_step.GetSmallestMedicalDip(), 10);

    for (const CLoad* l : m_loads) {
        QStringList pairs;
        qint32 count = 0;
        l->GetProps(pairs, count);
        // The count is returned separately from the list, and the two must agree.
        QCOMPARE(count, qint32(pairs.size()));
        QVERIFY(!l->Summary().isEmpty());
    }
}

// The sizing run takes every phase of a total in one pass; the sums must be the very numbers the
// members give, bit for bit, or a genset at the edge of a limit could change sides.
void tst_LoadStepAllKinds::onePassTotalsEqualThePhaseMembers() {
    // These lights mix both ballast kinds, several phase settings and quantities. Watts such as
    // 987.6 have no exact binary form, so a different order of additions could show up as a
    // changed last bit.
    CLoadStep ballasts;
    const auto light = [&](qint32 ballast, qint32 phases, qint32 quantity, double watts) {
        auto l = std::make_unique<CLightLoad>();
        l->SetBallast(ballast);
        l->SetRunningRealPower(watts);
        l->SetPhases(phases);
        l->SetQuantity(quantity);
        ballasts.AddLoad(std::move(l));
    };
    light(BallastCode::Electronic, 3, 2, 1234.5);
    light(BallastCode::HighEffMagnetic, 0, 3, 987.6);
    light(BallastCode::Electronic, 0, 1, 333.3);
    light(BallastCode::HighEffMagnetic, 1, 4, 55.5);
    for (const CLoadStep* step : {&m_step, &ballasts}) {
        const std::array<double, 4> run = step->TotalRunningRealPowers();
        const std::array<double, 4> rect = step->TotalSinglePhaseRectPowers();
        const std::array<double, 4> elec = step->TotalElectBallastRealPowers();
        const std::array<double, 4> mag = step->TotalMagBallastRealPowers();
        for (qint32 p = 0; p <= 3; ++p)
            QVERIFY(run[p] == step->TotalRunningRealPower(p));
        // Slot 0 stays zero in these three arrays, unlike in run, where it holds the total over
        // all phases. The loop below therefore starts at 1.
        QVERIFY(rect[0] == 0 && elec[0] == 0 && mag[0] == 0);
        for (qint32 p = 1; p <= 3; ++p) {
            QVERIFY(rect[p] == step->TotalSinglePhaseRectPower(p));
            QVERIFY(elec[p] == step->TotalElectBallastRealPower(p));
            QVERIFY(mag[p] == step->TotalMagBallastRealPower(p));
        }
    }
    // Guards against a match of zeros: the first light puts electronic ballast power on phase 3,
    // the last one magnetic ballast power on phase 1.
    QVERIFY(ballasts.TotalElectBallastRealPowers()[3] > 0 && ballasts.TotalMagBallastRealPowers()[1] > 0);
}

QTEST_APPLESS_MAIN(tst_LoadStepAllKinds)
#include "tst_LoadStepAllKinds.moc"
