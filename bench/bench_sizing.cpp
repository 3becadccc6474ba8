/*
 * Times CDesigner against hand-written arithmetic on identical inputs. For the generated cases,
 * seeded random loads set the scale of a random catalogue; the run reads that catalogue from a
 * temporary SQLite file and the loads through the sizing interfaces, while FloorSteps and
 * FloorSizing work on the arrays directly. The long-profile pair does the same with real load
 * objects and the sample database. Both sides rebuild their data from the same seed, and limits
 * written as literals on the floor side have to agree with the power system and the designer.
 * Within a run, SelectGensets comes before ChooseSets.
 */
#include "CAirCondLoad.h"
#include "CDesigner.h"
#include "CLightLoad.h"
#include "CLoadProfile.h"
#include "CLoadStep.h"
#include "CMiscLoad.h"
#include "COfficeLoad.h"
#include "SizingAdapters.h"
#include "mdlUtility.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

// A whole sizing request, SelectGensets and ChooseSets, on a generated catalogue and profile, and
// beside each its floor: the same arithmetic on the same data held in plain arrays, with no
// database, no load objects and no records. The ratio of the two is what the run costs beyond
// its arithmetic; each floor's counters must equal its run's. On a busy machine keep the process
// on one CPU (taskset -c N) and take medians of repetitions: moved between CPUs, the floor alone
// varies by half.

namespace {

// One fixed site for every benchmark. Frequency 60, connection 1 and 480 V are repeated in the
// rows BenchCatalogue inserts and in the WHERE clause of ReadSampleCatalogue, so a change here has
// to be made there too.
struct BenchPowerSystem : ISizingPowerSystem {
    qint32 Voltage() const override { return 480; }
    qint32 ConnectCode() const override { return 1; }
    qint32 Freq() const override { return 60; }
    qint32 Phases() const override { return 3; }
    // The floor does no filtering by fuel, so this code must leave gensets of every fuel in the
    // selection for the counters to agree.
    qint32 Fuel() const override { return 0; }
    // Picks rating[3], the one MakeCatalogue sets to the unscaled kW.
    qint32 RiseDutyCode() const override { return 3; }
    qint32 GensetsInParallel() const override { return 2; }
    double Altitude() const override { return 900; }
    // Above every temperature base MakeCatalogue draws (25 to 40), so each generated genset is
    // derated for temperature. The altitude of 900 lies inside its range of bases, so only some
    // are derated for that.
    double AmbTemp() const override { return 45; }
    qint32 MaxVoltageDip() const override { return 25; }
    qint32 MaxFreqDip() const override { return 15; }
    bool MaxFreqDipEnabled() const override { return true; }
    qint32 MaxHarmonics() const override { return 10; }
    bool MaxHarmonicsEnabled() const override { return true; }
};

// One unit's figures, as a load model would give them (W, var).
struct BenchLoad {
    int type = 4;
    // 0 spreads the load in equal thirds over the three phases; 1 to 3 put all of it on that
    // phase.
    int phase = 0;
    int quantity = 1;
    double runW = 0, runVar = 0, startW = 0, startVar = 0;
    // Watts that count towards harmonic distortion. The totals over these don't multiply by
    // quantity, unlike those over the running and starting figures.
    double sixPulse = 0, twelvePulse = 0, sixFiltered = 0, singleRect = 0, elecBallast = 0, magBallast = 0;
    bool firePump = false, startsLoaded = false, tap65 = false;
    // Percent, read only for type 3; 100 sets no limit.
    int medicalDip = 100;
};

// Walks its loads for every total, as a load step does.
struct BenchStep : ISizingLoadStep {
    std::vector<BenchLoad> loads;

    // With p = 0 this is the whole step, otherwise one phase's part. Two units of 3000 W spread
    // over the phases give 6000 for p = 0 and 2000 for each phase; a load on phase 2 counts for p
    // = 0 and p = 2 only.
    template <typename F> double PhaseSum(qint32 p, F value) const {
        double sum = 0;
        for (const BenchLoad& l : loads) {
            if (p == 0)
                sum += l.quantity * value(l);
            else if (l.phase == 0)
                sum += l.quantity * (value(l) / 3);
            else if (l.phase == p)
                sum += l.quantity * value(l);
        }
        return sum;
    }
    // Adds one figure per load and ignores quantity. FloorSteps leaves quantity out of the same
    // totals, and the two must stay alike.
    template <typename F> double Sum(F value) const {
        double sum = 0;
        for (const BenchLoad& l : loads)
            sum += value(l);
        return sum;
    }
    // Single-phase kinds: all on their phase, or a third each when spread.
    template <typename F> double OnPhase(qint32 p, F value) const {
        // Unlike PhaseSum, p = 0 doesn't give the whole here: spread loads still yield a third and
        // single-phase loads nothing. The floor reads these totals for phases 1 to 3 only.
        return Sum(
            [&](const BenchLoad& l) { return l.phase == 0 ? value(l) / 3 : (l.phase == p ? value(l) : 0); });
    }
    double TotalRunningRealPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.runW; });
    }
    double TotalRunningImgPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.runVar; });
    }
    // Combines the summed W and var rather than adding each load's VA, which would overstate loads
    // of unlike power factor: 3 kW and 4 kvar make 5 kVA.
    double TotalRunningApparentPower(qint32 p) const override {
        return std::hypot(TotalRunningRealPower(p), TotalRunningImgPower(p));
    }
    double TotalStartingRealPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.startW; });
    }
    double TotalStartingImgPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.startVar; });
    }
    double TotalStartingApparentPower(qint32 p) const override {
        return std::hypot(TotalStartingRealPower(p), TotalStartingImgPower(p));
    }
    double TotalSixPulseRectPower() const override {
        return Sum([](const BenchLoad& l) { return l.sixPulse; });
    }
    double TotalTwelvePulseRectPower() const override {
        return Sum([](const BenchLoad& l) { return l.twelvePulse; });
    }
    double TotalSixPulseRectFilteredPower() const override {
        return Sum([](const BenchLoad& l) { return l.sixFiltered; });
    }
    // MakeProfile creates no load of this kind or of the next, so both totals are zero; the floor
    // likewise passes 0 for phase-controlled power.
    double TotalTwelvePulseRectFilteredPower() const override { return 0; }
    double TotalSixPulsePPCPower() const override { return 0; }
    double TotalSinglePhaseRectPower(qint32 p) const override {
        return OnPhase(p, [](const BenchLoad& l) { return l.singleRect; });
    }
    double TotalElectBallastRealPower(qint32 p) const override {
        return OnPhase(p, [](const BenchLoad& l) { return l.elecBallast; });
    }
    double TotalMagBallastRealPower(qint32 p) const override {
        return OnPhase(p, [](const BenchLoad& l) { return l.magBallast; });
    }
    // Stops at the first match and gives false for a step without loads.
    template <typename F> bool Any(F test) const {
        for (const BenchLoad& l : loads) {
            if (test(l))
                return true;
        }
        return false;
    }
    bool HasFirePump() const override {
        return Any([](const BenchLoad& l) { return l.type == 5 && l.firePump; });
    }
    bool HasLoadedMotor() const override {
        return Any([](const BenchLoad& l) { return l.type == 5 && l.startsLoaded; });
    }
    bool HasMedicalImageLoad() const override {
        return Any([](const BenchLoad& l) { return l.type == 3; });
    }
    // The type test matters, because MakeProfile draws tap65 for loads of every type. All three
    // conditions must hold for the same load.
    bool HasLoadedMotorWithTap65() const override {
        return Any([](const BenchLoad& l) { return l.type == 5 && l.startsLoaded && l.tap65; });
    }
    // Gives 100, which limits nothing, when the step has no load of type 3.
    qint32 GetSmallestMedicalDip() const override {
        int dip = 100;
        for (const BenchLoad& l : loads) {
            if (l.type == 3 && l.medicalDip < dip)
                dip = l.medicalDip;
        }
        return dip;
    }
    // FloorSteps passes the same 30 as a literal. With the system's limit at 25 this one never
    // decides the result.
    qint32 MaxVoltageDipOverride() const override { return 30; }
};

struct BenchProfile : ISizingLoadProfile {
    std::vector<BenchStep> steps;
    qint32 NumLoadSteps() const override { return static_cast<qint32>(steps.size()); }
    // Steps are numbered from 1: LoadStep(1) is steps[0], and 0 would index far outside the
    // vector.
    const ISizingLoadStep& LoadStep(qint32 s) const override { return steps[static_cast<size_t>(s - 1)]; }
};

// The order and number of draws is part of the data. Adding, removing or moving one changes every
// later load and, as the generator is passed on, the catalogue too; run and floor would still
// agree, but their figures could no longer be compared with earlier results.
BenchProfile MakeProfile(int numSteps, int loadsPerStep, QRandomGenerator& rng) {
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
    BenchProfile profile;
    profile.steps.resize(static_cast<size_t>(numSteps));
    for (BenchStep& step : profile.steps) {
        for (int i = 0; i < loadsPerStep; ++i) {
            BenchLoad l;
            l.type = rng.bounded(9);
            // One load in four sits on a single phase. The upper bound is excluded, so that phase
            // is 1, 2 or 3, and the second draw is made only for those loads.
            l.phase = rng.bounded(4) == 0 ? rng.bounded(1, 4) : 0;
            l.quantity = rng.bounded(1, 4);
            l.runW = uniform(500, 8000);
            l.runVar = l.runW * uniform(0.2, 0.8);
            // Type 5 draws two to six times its running watts at the start, and one to three times
            // that in var. The other types start as they run.
            l.startW = l.type == 5 ? l.runW * uniform(2, 6) : l.runW;
            l.startVar = l.type == 5 ? l.startW * uniform(1, 3) : l.runVar;
            if (l.type == 7 || l.type == 8)
                (rng.bounded(2) ? l.sixPulse : l.twelvePulse) = l.runW;
            if (l.type == 1)
                l.sixFiltered = l.runW;
            if (l.type == 6)
                l.singleRect = l.runW;
            if (l.type == 2)
                (rng.bounded(2) ? l.elecBallast : l.magBallast) = l.runW;
            // The draw comes after the type test, so only loads of type 5 use up a random number
            // here and on the next line. The two draws after those are made for every load.
            l.firePump = l.type == 5 && rng.bounded(40) == 0;
            l.startsLoaded = l.type == 5 && rng.bounded(4) == 0;
            l.tap65 = rng.bounded(3) == 0;
            l.medicalDip = rng.bounded(5, 20);
            step.loads.push_back(l);
        }
    }
    return profile;
}

// The catalogue's figures as plain arrays; IDs of curves and alternators are their position + 1.
struct PlainCatalogue {
    struct Genset {
        // Nominal kW at 80, 105, 125, 130 and 150 °C rise, in that order; the rise duty code is
        // the index.
        std::array<double, 5> rating{};
        double startingPower = 0, lrkva = 0;
        // False stands for NULL curve columns. The floor then takes the curve's kW as 0, which
        // switches off both tests that use it.
        bool curve = false;
        double curveKW = 0, curveDip = 0, curveExp = 0;
        int fuel = 1, alt = 1, derate = 1;
    };
    // Slopes are percent lost per 10 units of temperature and per 100 units of altitude above the
    // base. Up to the base nothing is lost.
    struct Derate {
        double altBase = 0, altSlope = 0, tempBase = 0, tempSlope = 0;
    };
    struct Alternator {
        double basekW = 0, baseVolts = 0, react = 0;
    };
    std::vector<Genset> gensets;
    std::vector<Derate> derates;
    std::vector<Alternator> alternators;
};

// Every genset row matches the one selection; ratings spread so that some pass and some fail.
PlainCatalogue MakeCatalogue(int numGensets, double profileKW, QRandomGenerator& rng) {
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
    PlainCatalogue cat;
    // The eight rows here and the sixty below must match the bounds of the draws for r.derate and
    // r.alt, which are used as positions without a range check. Values inside braces are evaluated
    // left to right, so a seed gives the same rows with any compiler.
    for (int id = 1; id <= 8; ++id)
        cat.derates.push_back({uniform(300, 1500), uniform(2, 5), uniform(25, 40), uniform(2, 10)});
    for (int id = 1; id <= 60; ++id)
        cat.alternators.push_back({uniform(50, 3000), 480.0, uniform(0.08, 0.25)});
    for (int g = 0; g < numGensets; ++g) {
        // Halved because two gensets share the load. For a profile of 1000 kW each set gets 150 to
        // 750 kW, so the pair covers from 30% to 150% of it.
        const double kW = uniform(0.3, 1.5) * profileKW / 2;
        PlainCatalogue::Genset r;
        r.fuel = rng.bounded(1, 5);
        r.alt = rng.bounded(1, 61);
        r.derate = rng.bounded(1, 9);
        r.rating = {kW * 0.8, kW * 0.9, kW * 0.95, kW, kW * 1.1};
        r.startingPower = kW * 1.3;
        r.lrkva = kW * uniform(3, 8);
        // Three gensets in four get a frequency dip curve. Its base is 60% of nominal, low enough
        // for a large starting step to go beyond it.
        r.curve = rng.bounded(4) != 0;
        if (r.curve) {
            r.curveKW = kW * 0.6;
            r.curveDip = uniform(5, 20);
            r.curveExp = 1.2;
        }
        cat.gensets.push_back(r);
    }
    return cat;
}

// The plain catalogue as a genset database in a temporary folder.
class BenchCatalogue {
public:
    explicit BenchCatalogue(const PlainCatalogue& cat) {
        {
            // Qt wants no database or query object left on a connection when it is removed. This
            // inner block destroys both before removeDatabase is called below.
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-build"));
            // The name must be the one the designer looks for, as ConnectString hands over only
            // the folder.
            db.setDatabaseName(m_dir.filePath(GensetDatabaseFileName()));
            db.open();
            QSqlQuery q(db);
            // The file lasts no longer than the benchmark, so there is no need to wait for the
            // disk.
            q.exec("PRAGMA synchronous = OFF");
            q.exec("CREATE TABLE Gensets (Frequency INTEGER, WindingConnection INTEGER, VoltageLL INTEGER, "
                   "Fuel INTEGER, GensetModel TEXT, EngineModel TEXT, AltModel INTEGER, DerateCode INTEGER, "
                   "Rating80C REAL, Rating105C REAL, Rating125C REAL, Rating130C REAL, Rating150C REAL, "
                   "StartingPower REAL, LRkVA REAL, BaseFreqDipKW REAL, BaseFreqDip REAL, ExpC REAL)");
            q.exec("CREATE TABLE [Derate Codes] (ID INTEGER, AltDerateBase REAL, AltDerateSlope REAL, "
                   "TempDerateBase REAL, TempDerateSlope REAL)");
            q.exec("CREATE TABLE Alternators (ID INTEGER, ModelNum TEXT, BasekW REAL, BaseVolts REAL, "
                   "SubtransReact REAL)");
            q.exec("CREATE TABLE Properties (ID INTEGER, Version TEXT, Date TEXT, Initials TEXT)");
            q.exec("INSERT INTO Properties VALUES (1, '1.0', '2024-01-01', 'XX')");
            // One transaction for all the rows; otherwise SQLite would commit after each insert,
            // and building the catalogue would take far longer.
            db.transaction();
            for (size_t i = 0; i < cat.derates.size(); ++i) {
                const PlainCatalogue::Derate& d = cat.derates[i];
                q.prepare("INSERT INTO [Derate Codes] VALUES (?,?,?,?,?)");
                // Values are bound by position, so this list must follow the column order of the
                // table. IDs start at 1, as the arrays' users expect.
                for (const QVariant& v :
                     QVariantList{int(i + 1), d.altBase, d.altSlope, d.tempBase, d.tempSlope})
                    q.addBindValue(v);
                q.exec();
            }
            for (size_t i = 0; i < cat.alternators.size(); ++i) {
                const PlainCatalogue::Alternator& a = cat.alternators[i];
                q.prepare("INSERT INTO Alternators VALUES (?,?,?,?,?)");
                for (const QVariant& v :
                     QVariantList{int(i + 1), QString("ALT%1-A").arg(i + 1), a.basekW, a.baseVolts, a.react})
                    q.addBindValue(v);
                q.exec();
            }
            for (size_t g = 0; g < cat.gensets.size(); ++g) {
                const PlainCatalogue::Genset& r = cat.gensets[g];
                q.prepare("INSERT INTO Gensets VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
                // A genset without a curve gets NULL in all three columns rather than 0, the same
                // sign ReadSampleCatalogue looks for in the sample data.
                const auto curve = [&](double v) { return r.curve ? QVariant(v) : QVariant(); };
                for (const QVariant& v : QVariantList{60, 1, 480, r.fuel, QString("G%1").arg(g), "E", r.alt,
                                                      r.derate, r.rating[0], r.rating[1], r.rating[2],
                                                      r.rating[3], r.rating[4], r.startingPower, r.lrkva,
                                                      curve(r.curveKW), curve(r.curveDip), curve(r.curveExp)})
                    q.addBindValue(v);
                q.exec();
            }
            db.commit();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("bench-build"));
    }
    QString ConnectString() const { return MakeConnectString(m_dir.path()); }

private:
    // The folder and the database in it are deleted with this object. The benchmarks declare it
    // before their designer, so it is destroyed after it.
    QTemporaryDir m_dir;
};

// The sample catalogue's candidates of the bench's power system, in table order, as plain arrays.
PlainCatalogue ReadSampleCatalogue() {
    PlainCatalogue cat;
    {
        // This connection has its own name, and its objects must likewise be gone before it is
        // removed after the block.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-read"));
        db.setDatabaseName(QStringLiteral(AMPELLO_DATABASE_FILE));
        db.open();
        QSqlQuery q(db);
        // The plain arrays are indexed by ID - 1.
        q.exec(
            "SELECT ID, AltDerateBase, AltDerateSlope, TempDerateBase, TempDerateSlope FROM [Derate Codes]");
        while (q.next()) {
            const size_t i = static_cast<size_t>(q.value(0).toInt() - 1);
            // IDs may come in any order or leave gaps, so the array grows to the highest one seen.
            // With IDs 1 and 3, position 1 stays all zero, which derates nothing. An ID below 1
            // would break the indexing.
            cat.derates.resize(std::max(cat.derates.size(), i + 1));
            cat.derates[i] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble(),
                              q.value(4).toDouble()};
        }
        q.exec("SELECT ID, BasekW, BaseVolts, SubtransReact FROM Alternators");
        while (q.next()) {
            const size_t i = static_cast<size_t>(q.value(0).toInt() - 1);
            // A gap leaves an alternator of zero kW and volts, and the floor skips the distortion
            // estimate for such a one.
            cat.alternators.resize(std::max(cat.alternators.size(), i + 1));
            cat.alternators[i] = {q.value(1).toDouble(), q.value(2).toDouble(), q.value(3).toDouble()};
        }
        // Row order decides between gensets of equal rating, as the lists keep the earlier one,
        // hence the ORDER BY. The three conditions repeat the figures of BenchPowerSystem.
        q.exec(
            "SELECT Fuel, AltModel, DerateCode, Rating80C, Rating105C, Rating125C, Rating130C, Rating150C, "
            "StartingPower, LRkVA, BaseFreqDipKW, BaseFreqDip, ExpC FROM Gensets WHERE Frequency = 60 AND "
            "WindingConnection = 1 AND VoltageLL = 480 ORDER BY rowid");
        while (q.next()) {
            PlainCatalogue::Genset r;
            r.fuel = q.value(0).toInt();
            r.alt = q.value(1).toInt();
            r.derate = q.value(2).toInt();
            for (int k = 0; k < 5; ++k)
                r.rating[static_cast<size_t>(k)] = q.value(3 + k).toDouble();
            r.startingPower = q.value(8).toDouble();
            r.lrkva = q.value(9).toDouble();
            // One missing value is enough to drop the curve; a NULL read as a number would be 0
            // and pass for a real figure.
            r.curve = !q.value(10).isNull() && !q.value(11).isNull() && !q.value(12).isNull();
            if (r.curve) {
                r.curveKW = q.value(10).toDouble();
                r.curveDip = q.value(11).toDouble();
                r.curveExp = q.value(12).toDouble();
            }
            cat.gensets.push_back(r);
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-read"));
    return cat;
}

// ---- The floor ----------------------------------------------------------------------------------

// One step's own figures in W and var, as the floor totals them from its plain load arrays.
struct PlainStep {
    // Index 0 is for the whole step and 1 to 3 for the phases. Only runW has its index 0 filled;
    // for the others nothing later depends on it.
    std::array<double, 4> runW{}, singleRectW{}, elecW{}, magW{};
    double runVar = 0, startW = 0, startVar = 0, sixW = 0, twelveW = 0, sixFilteredW = 0;
    int allowedDip = 100;
};

using Phases3 = std::array<double, 3>;

// The part of the distortion estimate that depends on the step alone. Working it out once per step
// keeps it out of the loop over gensets, which only combines it with each alternator's figures.
struct PlainDistortion {
    CVTHD::LoadShares shares;
    std::array<bool, 3> hasLoad{};
    bool f6Only = false, f12Only = false, both = false;
    // Per phase, relative to its nonlinear kW: twice the filtered six-pulse share, then the shares
    // of filtered twelve-pulse, ballast and twelve-pulse power. They stay 0 on a phase with no
    // nonlinear load.
    Phases3 drop6{}, share12f{}, ballast{}, share12{};
};

struct FloorResult {
    int recommended = 0;
    int undersized = 0;
    double keptKW = 0; // the derated kW of the kept gensets, to compare with the real run
};

// The run's arithmetic from the step figures on: cumulative totals, then every candidate's tests.
FloorResult FloorSizing(const std::vector<PlainStep>& own, const PlainCatalogue& cat,
                        const ISizingPowerSystem& ps, double minLoading, double maxLoading, int maxChosen,
                        int maxRejected) {
    const size_t n = own.size();
    const double P = ps.GensetsInParallel(), Ph = ps.Phases(), T = ps.AmbTemp(), A = ps.Altitude();
    const double maxFreqDip = ps.MaxFreqDip(), maxHarmonics = ps.MaxHarmonics();
    const bool freqOn = ps.MaxFreqDipEnabled(), harmOn = ps.MaxHarmonicsEnabled();
    // Distortion is worked out for connection codes 1 and 2 only. For others the array of step
    // shares stays empty and `evaluate` below is false, so it is never indexed.
    const bool vthdValid = ps.ConnectCode() == 1 || ps.ConnectCode() == 2;
    const int rise = ps.RiseDutyCode();

    std::vector<CStepTotals> st(n);
    for (size_t s = 0; s < n; ++s) {
        const PlainStep& o = own[s];
        CStepTotals& t = st[s];
        for (int p = 0; p < 4; ++p) {
            t.StepRunKW[p] = o.runW[p] / 1000;
            t.SinglePhaseRectKW[p] = o.singleRectW[p] / 1000;
            t.ElecBallastKW[p] = o.elecW[p] / 1000;
            t.MagBallastKW[p] = o.magW[p] / 1000;
        }
        t.StepRunKVAR = o.runVar / 1000;
        t.SixPulseKW = o.sixW / 1000;
        t.TwelvePulseKW = o.twelveW / 1000;
        t.SixPulseFilteredKW = o.sixFilteredW / 1000;
        t.StepStartingKW = o.startW / 1000;
        t.StartKVAR = o.startVar / 1000;
        // Nothing runs before the first step, so its starting demand is its own.
        if (s == 0) {
            t.StartKW = t.StepStartingKW;
            t.StartKVA = std::hypot(o.startW, o.startVar) / 1000;
        } else {
            // The previous entry is already cumulative, so adding it once brings in all earlier
            // steps. This depends on going through the steps in order.
            const CStepTotals& b = st[s - 1];
            // The step starts while all earlier steps run. With 100 kW running already and a step
            // that starts at 60 kW and runs at 20, StartKW is 160 and the running total becomes
            // 120. StepStartingKW keeps the step's own 60 for the frequency dip.
            t.StartKW = t.StepStartingKW + b.StepRunKW[0];
            t.StartKVAR += b.StepRunKVAR;
            // Needs the StartKVAR that the line above has just raised by the earlier steps'
            // running kvar.
            t.StartKVA = std::sqrt(t.StartKVAR * t.StartKVAR + t.StartKW * t.StartKW);
            for (int p = 0; p < 4; ++p) {
                t.StepRunKW[p] += b.StepRunKW[p];
                t.SinglePhaseRectKW[p] += b.SinglePhaseRectKW[p];
                t.ElecBallastKW[p] += b.ElecBallastKW[p];
                t.MagBallastKW[p] += b.MagBallastKW[p];
            }
            t.StepRunKVAR += b.StepRunKVAR;
            t.SixPulseKW += b.SixPulseKW;
            t.TwelvePulseKW += b.TwelvePulseKW;
            t.SixPulseFilteredKW += b.SixPulseFilteredKW;
        }
        // Comes after the totals are made cumulative, so these figures cover all steps so far.
        // Three-phase rectifiers load each phase with a third of their power.
        for (int p = 1; p <= 3; ++p) {
            t.BallastKW[p] = t.MagBallastKW[p] + t.ElecBallastKW[p];
            t.NonlinearKW[p] = (t.SinglePhaseRectKW[p] + t.ElecBallastKW[p] + t.MagBallastKW[p]) +
                               t.SixPulseKW / 3 + t.TwelvePulseKW / 3;
        }
    }
    // The last step's cumulative figure is the full running load; an empty profile gives 0.
    const double totalKW = n ? st.back().StepRunKW[0] : 0;

    // The regression's coefficients are the calculator's: it is asked once per step, as the run
    // does, and its per-genset part is the same pure function the run calls.
    std::vector<PlainDistortion> dist(vthdValid ? n : 0);
    CVTHD vthd;
    // One calculator serves all steps and keeps what it was last given, so every input is set
    // again before Shares is called at the end of the pass.
    for (size_t s = 0; s < dist.size(); ++s) {
        const CStepTotals& t = st[s];
        vthd.SetRectifierPwr6P(t.SixPulseKW);
        vthd.SetRectifierPwr12P(t.TwelvePulseKW);
        vthd.SetPhaseCtrlPwr6P(0);
        PlainDistortion& d = dist[s];
        const double f6 = t.SixPulseFilteredKW, f12 = t.TwelvePulseFilteredKW;
        d.f6Only = f6 > 0 && f12 == 0;
        d.f12Only = f6 == 0 && f12 > 0;
        d.both = f6 > 0 && f12 > 0;
        for (int p = 0; p < 3; ++p) {
            // The calculator counts phases from 0, the step totals from 1.
            vthd.SetSinglePhaseRectPwr(p, t.SinglePhaseRectKW[p + 1]);
            vthd.SetSinglePhaseElecBallastPwr(p, t.ElecBallastKW[p + 1]);
            vthd.SetSinglePhaseMagBallastPwr(p, t.MagBallastKW[p + 1]);
            const double nl = t.NonlinearKW[p + 1];
            d.hasLoad[p] = nl > 0;
            // Keeps the divisions away from zero; the genset loop skips the same phases.
            if (d.hasLoad[p]) {
                // With 30 kW of filtered six-pulse load and 50 kW nonlinear on the phase, this is
                // 2 * 10 / 50 = 0.4 points off the distortion.
                d.drop6[p] = 2 * (f6 / 3) / nl;
                d.share12f[p] = (f12 / 3) / nl;
                d.ballast[p] = t.BallastKW[p + 1] / nl;
                d.share12[p] = (t.TwelvePulseKW / 3) / nl;
            }
        }
        d.shares = vthd.Shares();
    }

    std::vector<double> chosen, rejected; // derated kW, in list order
    std::vector<double> voltDips(n), freqDips(n), thdA(n), thdB(n), thdC(n);
    for (const PlainCatalogue::Genset& g : cat.gensets) {
        // A rise code outside 0 to 4 gives a rating of 0, which then fails against any running
        // load.
        const double nominal = rise >= 0 && rise <= 4 ? g.rating[static_cast<size_t>(rise)] : 0;
        const PlainCatalogue::Derate& c = cat.derates[static_cast<size_t>(g.derate - 1)];
        // At 45 degrees with a base of 35 and a slope of 5 the factor is (100 - 10 * 0.5) / 100 =
        // 0.95. At altitude 900 with a base of 600 and a slope of 4 it is (100 - 300 * 0.04) / 100
        // = 0.88.
        double tf = T > c.tempBase ? (100 - (T - c.tempBase) * (c.tempSlope / 10)) / 100 : 1;
        double af = A > c.altBase ? (100 - (A - c.altBase) * (c.altSlope / 100)) / 100 : 1;
        // Each factor is held at zero before multiplying, as two negative ones would give a
        // positive rating.
        const double derated = std::max(tf, 0.0) * nominal * std::max(af, 0.0);
        const double ratingTotal = P * derated, lrkvaTotal = P * g.lrkva;
        // Fuel code 2 counts only 90% of the listed starting power.
        const double startTotal = P * (g.fuel == 2 ? g.startingPower * 0.9 : g.startingPower);
        const double loadingKW = maxLoading * ratingTotal / 100, phaseKW = ratingTotal / Ph;
        const double curveKW = g.curve ? g.curveKW : 0;
        const PlainCatalogue::Alternator& alt = cat.alternators[static_cast<size_t>(g.alt - 1)];
        // Guards the estimate against alternators without a base power or voltage.
        const bool evaluate = vthdValid && alt.basekW > 0 && alt.baseVolts > 0;
        double genPower = 0, genZ = 0;
        if (evaluate) {
            genPower = alt.basekW * P;
            const double V = ps.Voltage();
            // Compensates for a change of voltage class. A 240 V alternator used at 480 V has k =
            // 2, so k * k = 4 cancels the voltage ratio (240 / 480) squared = 0.25 and the
            // reactance stays as it is. Connection code 2 uses the fixed 240 / 208 ratio whatever
            // the voltages.
            const double k = (alt.baseVolts > 240 ? 1.0 : 2.0) / (V > 240 ? 1.0 : 2.0);
            genZ = ps.ConnectCode() == 2 ? alt.react * ((240.0 / 208.0) * (240.0 / 208.0))
                                         : k * k * alt.react * ((alt.baseVolts / V) * (alt.baseVolts / V));
        }
        // Each failed test sets its own bit, and the bits gather over all steps, so one failure in
        // one step is enough to reject the genset.
        int bits = 0;
        double maxVTHD = 0;
        for (size_t s = 0; s < n; ++s) {
            const CStepTotals& t = st[s];
            // The comparisons are strict: a set that exactly meets the demand passes.
            if (startTotal < t.StartKW)
                bits |= 0x001;
            if (ratingTotal < t.StepRunKW[0])
                bits |= 0x002;
            // At a limit of 80% this is stricter than the test above: a total rating of 1000 kW
            // against a load of 900 passes there and fails here, since only 800 may be used.
            if (loadingKW < t.StepRunKW[0])
                bits |= 0x008;
            if (phaseKW < t.StepRunKW[1] || phaseKW < t.StepRunKW[2] || phaseKW < t.StepRunKW[3])
                bits |= 0x004;
            // The step reaches beyond the point the curve was given for. Gensets without a curve
            // have curveKW = 0 and skip this test.
            if (t.StepStartingKW > curveKW && curveKW > 0)
                bits |= 0x100;
            double freqDip = 0;
            if (curveKW > 0) {
                // A start equal to curveKW gives exactly curveDip. Half of it, with a curveDip of
                // 10 and an exponent of 1.2, gives about 4.4.
                freqDip = g.curveDip * std::pow(t.StepStartingKW / curveKW, g.curveExp);
                if (freqOn && freqDip > maxFreqDip)
                    bits |= 0x080;
            }
            freqDips[s] = freqDip;
            const int allowed = own[s].allowedDip;
            // The locked-rotor kVA is taken as the start that causes a 35% dip, and scaled down in
            // proportion: with 1400 kVA and 25% allowed, up to 1000 kVA may start.
            if (allowed / 35.0 * lrkvaTotal < t.StartKVA)
                bits |= 0x010;
            // Adds 0.4 of the frequency dip, so it can fail where the test above passes: 1000 kVA
            // on 1400 is a dip of 25, but with a frequency dip of 5 it becomes 27. Without a kVA
            // figure the dip counts as 100.
            const double voltDip = lrkvaTotal > 0 ? t.StartKVA / lrkvaTotal * 35 + 0.4 * freqDip : 100.0;
            voltDips[s] = voltDip;
            if (voltDip > allowed)
                bits |= 0x200;
            // Stays at zero when no estimate is possible, and the harmonics test is then not made.
            Phases3 thd{0, 0, 0};
            if (evaluate) {
                const PlainDistortion& d = dist[s];
                Phases3 hz;
                // Fills the distortion and the hz value for each phase; the adjustments below
                // start from both and depend on their order.
                CVTHD::Distortion(d.shares, genPower, genZ, thd, hz);
                for (int p = 0; p < 3; ++p) {
                    if (!d.hasLoad[p])
                        continue;
                    if (d.f6Only)
                        thd[p] -= d.drop6[p];
                    if (d.f12Only) {
                        const double a = d.ballast[p], b = d.share12f[p], cz = hz[p];
                        // The reduction starts once filtered twelve-pulse load is over half of the
                        // nonlinear power: a share of 0.75 takes off 0.5.
                        if ((a <= 0.5 || cz < 0.08) && b > 0.5)
                            thd[p] -= (b - 0.5) / 0.5;
                        // Replaces the estimate, including any reduction just made, when ballasts
                        // dominate and hz is low. A ballast share of 0.75 gives 10.4 - 0.25 * 8 =
                        // 8.4.
                        if (a > 0.5 && cz < 0.08)
                            thd[p] = 10.4 - (1 - a) * 8;
                    }
                }
                // A pass of its own because it tests the distortion as adjusted above. Where it
                // applies, the value is replaced: a ballast share of 0.75 gives 8.5 - 0.25 * 4 =
                // 7.5.
                for (int p = 0; p < 3; ++p) {
                    if (d.hasLoad[p] && hz[p] > 0.08 && d.ballast[p] > 0.5 && d.share12[p] < 0.5 &&
                        d.share12[p] > 0.03 && thd[p] < 10.4)
                        thd[p] = 8.5 - (1 - d.ballast[p]) * 4;
                }
                // Last, so that the reduction for having both filtered kinds also applies to
                // replaced values. The clamp covers every phase, since any of the subtractions can
                // go below zero.
                for (int p = 0; p < 3; ++p) {
                    if (d.both && d.hasLoad[p])
                        thd[p] -= d.drop6[p] + d.share12f[p];
                    thd[p] = std::max(thd[p], 0.0);
                }
                if (harmOn && (thd[0] > maxHarmonics || thd[1] > maxHarmonics || thd[2] > maxHarmonics))
                    bits |= 0x020;
            }
            thdA[s] = thd[0];
            thdB[s] = thd[1];
            thdC[s] = thd[2];
            maxVTHD = std::max({maxVTHD, thd[0], thd[1], thd[2]});
        }
        // Makes the compiler keep the distortion work although the result goes nowhere else.
        benchmark::DoNotOptimize(maxVTHD);
        // Only sets that passed every test can be too large. At 10% minimum loading a total rating
        // of 12000 kW needs 1200 kW of load; with 1000 it goes into neither list and isn't
        // counted.
        if (bits == 0 && minLoading * ratingTotal / 100 > totalKW)
            continue; // too large: dropped
        std::vector<double>& list = bits == 0 ? chosen : rejected;
        const size_t cap = static_cast<size_t>(bits == 0 ? maxChosen : maxRejected);
        // Chosen sets run from the smallest up and rejected ones from the largest down, so each
        // list keeps those nearest to fitting. upper_bound places an equal rating after the ones
        // already there, so the earlier catalogue row wins.
        const auto at = bits == 0
                            ? std::upper_bound(list.begin(), list.end(), derated)
                            : std::upper_bound(list.begin(), list.end(), derated, std::greater<double>());
        // A place beyond the cap means the genset is no better than a full list's last entry.
        // Otherwise it goes in and the last one drops out, so the list never stays longer than its
        // cap.
        if (static_cast<size_t>(at - list.begin()) < cap) {
            list.insert(at, derated);
            if (list.size() > cap)
                list.pop_back();
        }
    }
    FloorResult r;
    r.recommended = static_cast<int>(chosen.size());
    r.undersized = static_cast<int>(rejected.size());
    // Adds chosen before rejected, in list order, as KeptKW does; floating-point sums depend on
    // the order.
    for (double kW : chosen)
        r.keptKW += kW;
    for (double kW : rejected)
        r.keptKW += kW;
    return r;
}

// The strictest limit wins. A loaded motor with 25 from the system and 30 as override gives 25; a
// fire pump brings it to 15, and a medical load that tolerates 8 brings it to 8.
int AllowedDip(bool firePumpOrTap65, bool loadedMotor, bool medical, int medicalDip, int systemDip,
               int overrideDip) {
    int dip = firePumpOrTap65 ? 15 : (loadedMotor ? 25 : 100);
    dip = std::min({dip, systemDip, overrideDip});
    return medical ? std::min(dip, medicalDip) : dip;
}

// The bench profile's loads, totalled as its steps total them.
std::vector<PlainStep> FloorSteps(const BenchProfile& profile, const ISizingPowerSystem& ps) {
    // Makes a single pass over each step's loads for all totals, where BenchStep walks them again
    // for every figure asked.
    std::vector<PlainStep> own(profile.steps.size());
    for (size_t s = 0; s < own.size(); ++s) {
        PlainStep& o = own[s];
        bool firePumpOrTap65 = false, loaded = false, medical = false;
        int medicalDip = 100;
        for (const BenchLoad& l : profile.steps[s].loads) {
            const double q = l.quantity;
            o.runW[0] += q * l.runW;
            o.runVar += q * l.runVar;
            o.startW += q * l.startW;
            o.startVar += q * l.startVar;
            // No quantity here or in the rectifier and ballast figures below, to match
            // BenchStep::Sum.
            o.sixW += l.sixPulse;
            o.twelveW += l.twelvePulse;
            o.sixFilteredW += l.sixFiltered;
            for (int p = 1; p <= 3; ++p) {
                const double share = l.phase == 0 ? 1.0 / 3 : (l.phase == p ? 1.0 : 0.0);
                // Divides by 3 before multiplying by the quantity, in the order PhaseSum uses, so
                // that rounding is the same on both sides. A load on another phase has a share of
                // 0 and adds nothing.
                o.runW[p] += l.phase == 0 ? q * (l.runW / 3) : q * l.runW * share;
                o.singleRectW[p] += l.phase == 0 ? l.singleRect / 3 : l.singleRect * share;
                o.elecW[p] += l.phase == 0 ? l.elecBallast / 3 : l.elecBallast * share;
                o.magW[p] += l.phase == 0 ? l.magBallast / 3 : l.magBallast * share;
            }
            // Fire pumps and loaded motors with the 65% tap share one flag because AllowedDip
            // gives both the same limit of 15.
            firePumpOrTap65 |= l.type == 5 && (l.firePump || (l.startsLoaded && l.tap65));
            loaded |= l.type == 5 && l.startsLoaded;
            if (l.type == 3) {
                medical = true;
                medicalDip = std::min(medicalDip, l.medicalDip);
            }
        }
        o.allowedDip = AllowedDip(firePumpOrTap65, loaded, medical, medicalDip, ps.MaxVoltageDip(), 30);
    }
    return own;
}

// The large case and its doublings. Arguments: candidates, steps, loads per step.
struct LargeCase {
    BenchProfile profile;
    PlainCatalogue catalogue;
    explicit LargeCase(const benchmark::State& state) {
        // The fixed seed lets the run and its floor, which each build a LargeCase of their own,
        // get identical data.
        QRandomGenerator rng(42);
        profile = MakeProfile(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), rng);
        // The profile has to be made first: its total running kW sets the size of the gensets.
        double profileKW = 0;
        for (const BenchStep& step : profile.steps)
            profileKW += step.TotalRunningRealPower(0) / 1000;
        catalogue = MakeCatalogue(static_cast<int>(state.range(0)), profileKW, rng);
    }
};

void Report(benchmark::State& state, int recommended, int undersized, double keptKW) {
    state.counters["recommended"] = recommended;
    state.counters["undersized"] = undersized;
    state.counters["keptKW"] = keptKW;
}

// Sums the derated ratings of both result lists, so a wrong genset in either shows up even when
// the counts agree.
double KeptKW(const CDesigner& d) {
    double kW = 0;
    for (qint32 i = 0; i < d.NumChosenSets(); ++i)
        kW += d.SetDeratedRating(i);
    for (qint32 i = 0; i < d.NumRejectedSets(); ++i)
        kW += d.SetDeratedRatingRej(i);
    return kW;
}

// Building the data and the database stays outside the timed loop. The designer is given pointers
// to the power system and the profile, so both are declared before it and outlive it.
void BM_SizingRun(benchmark::State& state) {
    const LargeCase c(state);
    const BenchCatalogue catalogue(c.catalogue);
    const BenchPowerSystem ps;
    CDesigner designer(catalogue.ConnectString());
    designer.SetPowerSystem(&ps);
    designer.SetLoadProfile(&c.profile);
    // The floor gets this 10 as an argument. Its other limits (80, 16 and 5) have to equal the
    // settings the designer has without being told.
    designer.SetMinLoading(10);
    for (auto _ : state) {
        designer.SelectGensets();
        benchmark::DoNotOptimize(designer.ChooseSets());
    }
    Report(state, designer.NumChosenSets(), designer.NumRejectedSets(), KeptKW(designer));
}

// The same case's floor; its counters must equal the run's.
void BM_SizingFloor(benchmark::State& state) {
    const LargeCase c(state);
    const BenchPowerSystem ps;
    FloorResult r;
    for (auto _ : state) {
        // Totalling the loads is inside the timed loop, as the designer also has to total them on
        // every run.
        r = FloorSizing(FloorSteps(c.profile, ps), c.catalogue, ps, 10, 80, 16, 5);
        benchmark::DoNotOptimize(r);
    }
    Report(state, r.recommended, r.undersized, r.keptKW);
}

// One list for both benchmarks, so each run has a floor with the same arguments. The middle three
// rows double one argument of the first row each and the last doubles all three, which shows how
// the time grows with each.
#define AMPELLO_LARGE_CASES(bm)                                                                              \
    BENCHMARK(bm)                                                                                            \
        ->Args({500, 50, 20})                                                                                \
        ->Args({1000, 50, 20})                                                                               \
        ->Args({500, 100, 20})                                                                               \
        ->Args({500, 50, 40})                                                                                \
        ->Args({1000, 100, 40})                                                                              \
        ->Unit(benchmark::kMillisecond)
AMPELLO_LARGE_CASES(BM_SizingRun);
AMPELLO_LARGE_CASES(BM_SizingFloor);

// The longest profile the model holds on the sample catalogue: 999 steps of 257 loads of the four
// kinds that compute their reactive power from a power factor (misc, office, lighting, air
// conditioning), as plain inputs.
struct LongLoad {
    int kind = LoadTypeCode::Misc;
    // The same meaning as in BenchLoad: 0 for spread, 1 to 3 for a single phase.
    int phase = 0;
    int quantity = 1;
    double a = 0, b = 0, c = 0, d = 0; // the kind's inputs, in the order its setters take them
    int ballast = 0;
};

std::vector<std::vector<LongLoad>> MakeLongLoads(int numSteps, int loadsPerStep) {
    // Seeded, so that the run and the floor get the same loads from separate calls.
    QRandomGenerator rng(7);
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
    std::vector<std::vector<LongLoad>> steps(static_cast<size_t>(numSteps));
    for (std::vector<LongLoad>& step : steps) {
        for (int i = 0; i < loadsPerStep; ++i) {
            LongLoad l;
            static constexpr int kinds[] = {LoadTypeCode::Misc, LoadTypeCode::Office, LoadTypeCode::Light,
                                            LoadTypeCode::AirCond};
            l.kind = kinds[rng.bounded(4)];
            l.phase = rng.bounded(4) == 0 ? rng.bounded(1, 4) : 0;
            // One or two units, as the upper bound is excluded.
            l.quantity = rng.bounded(1, 3);
            switch (l.kind) {
            case LoadTypeCode::Misc: // kW, pf
                l.a = uniform(50, 500);
                // Stays well above 0, since the floor's formulas divide by the power factor.
                l.b = uniform(0.6, 1);
                break;
            case LoadTypeCode::Office: // PCs, printers, faxes, copiers
                // 0 to 3 PCs and 0 or 1 of each other machine, so an office load may well come to
                // 0 W.
                l.a = rng.bounded(0, 4);
                l.b = rng.bounded(0, 2);
                l.c = rng.bounded(0, 2);
                l.d = rng.bounded(0, 2);
                break;
            case LoadTypeCode::Light: // running W and pf, starting W and pf
                l.a = uniform(50, 400);
                l.b = uniform(0.6, 1);
                l.c = l.a;
                l.d = l.b;
                l.ballast = rng.bounded(4);
                break;
            default: // running W, running VA, starting VA, starting pf
                l.a = uniform(100, 800);
                // At least 5% above the watts, which keeps the square root in FloorLongSteps
                // positive.
                l.b = l.a * uniform(1.05, 1.4);
                l.c = l.b * uniform(3, 6);
                l.d = uniform(0.3, 0.6);
                break;
            }
            step.push_back(l);
        }
    }
    return steps;
}

// Each kind is built through its own type, as the setters differ, and then moved into the base
// pointer. Phase and quantity are set once at the end for all kinds.
std::unique_ptr<CLoad> MakeLoad(const LongLoad& l) {
    std::unique_ptr<CLoad> load;
    switch (l.kind) {
    case LoadTypeCode::Misc: {
        auto m = std::make_unique<CMiscLoad>();
        m->SetRunningRealPower(l.a);
        m->SetRunningPowerFactor(l.b);
        load = std::move(m);
        break;
    }
    case LoadTypeCode::Office: {
        auto o = std::make_unique<COfficeLoad>();
        o->SetNumPCs(static_cast<qint32>(l.a));
        o->SetNumPrinters(static_cast<qint32>(l.b));
        o->SetNumFaxes(static_cast<qint32>(l.c));
        o->SetNumCopiers(static_cast<qint32>(l.d));
        load = std::move(o);
        break;
    }
    case LoadTypeCode::Light: {
        auto g = std::make_unique<CLightLoad>();
        g->SetLightType(LightTypeCode::Fluorescent);
        g->SetBallast(l.ballast);
        g->SetRunningRealPower(l.a);
        g->SetRunningPowerFactor(l.b);
        g->SetStartingRealPower(l.c);
        g->SetStartingPowerFactor(l.d);
        load = std::move(g);
        break;
    }
    default: {
        auto ac = std::make_unique<CAirCondLoad>();
        ac->SetRunningRealPower(l.a);
        ac->SetRunningAppPower(l.b);
        ac->SetStartingAppPower(l.c);
        ac->SetStartingPF(l.d);
        load = std::move(ac);
        break;
    }
    }
    load->SetPhases(l.phase);
    load->SetQuantity(l.quantity);
    return load;
}

// The same loads' figures by the kinds' formulas, totalled as a load step totals them.
std::vector<PlainStep> FloorLongSteps(const std::vector<std::vector<LongLoad>>& steps,
                                      const ISizingPowerSystem& ps) {
    std::vector<PlainStep> own(steps.size());
    for (size_t s = 0; s < own.size(); ++s) {
        PlainStep& o = own[s];
        for (const LongLoad& l : steps[s]) {
            double w = 0, var = 0, sw = 0, svar = 0, rect = 0, elec = 0, mag = 0;
            switch (l.kind) {
            // A kind that starts as it runs works its starting figures out again, as its members do.
            case LoadTypeCode::Misc:
                w = sw = l.a;
                // W / pf is the VA and sin(acos(pf)) its reactive part: 400 W at 0.8 is 500 VA, of
                // which 0.6 makes 300 var.
                var = std::sin(ArcCos(l.b)) * l.a / l.b;
                svar = std::sin(ArcCos(l.b)) * l.a / l.b;
                break;
            case LoadTypeCode::Office:
                // Two PCs and a printer come to 1200 W. The whole of it also counts as
                // single-phase rectifier load.
                w = sw = rect = 300.0 * l.a + 600.0 * l.b + 600.0 * l.c + 1200.0 * l.d;
                var = std::sin(ArcCos(0.8)) * w / 0.8;
                svar = std::sin(ArcCos(0.8)) * w / 0.8;
                break;
            case LoadTypeCode::Light:
                w = l.a;
                var = std::sin(ArcCos(l.b)) * l.a / l.b;
                sw = l.c;
                svar = std::sin(ArcCos(l.d)) * l.c / l.d;
                // Ballast codes other than the two tested here add no distortion figure.
                elec = l.ballast == BallastCode::Electronic ? l.a : 0;
                mag = l.ballast == BallastCode::HighEffMagnetic ? l.a : 0;
                break;
            default:
                w = l.a;
                // Running VA is given instead of a power factor: 1000 VA at 800 W leaves 600 var.
                var = std::sqrt(l.b * l.b - l.a * l.a);
                sw = l.d * l.c;
                svar = std::sin(ArcCos(l.d)) * (l.c * l.d) / l.d;
                break;
            }
            const double q = l.quantity;
            o.runW[0] += q * w;
            o.runVar += q * var;
            o.startW += q * sw;
            o.startVar += q * svar;
            for (int p = 1; p <= 3; ++p) {
                const double share = l.phase == 0 ? 1.0 / 3 : (l.phase == p ? 1.0 : 0.0);
                o.runW[p] += q * w * share;
                // Rectifier and ballast power is multiplied by the quantity here, unlike in
                // FloorSteps, because this floor is compared with the real load classes and not
                // with BenchStep.
                o.singleRectW[p] += q * rect * share;
                o.elecW[p] += q * elec * share;
                o.magW[p] += q * mag * share;
            }
        }
        // None of the four kinds is a motor or a medical load, so the system's 25 and the override
        // of 30 decide, and the limit is 25.
        o.allowedDip = AllowedDip(false, false, false, 100, ps.MaxVoltageDip(), 30);
    }
    return own;
}

void BM_LongProfile(benchmark::State& state) {
    const auto loads = MakeLongLoads(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    CLoadProfile profile;
    for (const std::vector<LongLoad>& step : loads) {
        // The 30 is the figure FloorLongSteps passes as override. The new step's number is then
        // NumLoadSteps, as steps are counted from 1.
        profile.AddLoadStep(QStringLiteral("Step"), 30, 0);
        for (const LongLoad& l : step)
            profile.LoadStep(profile.NumLoadSteps()).AddLoad(MakeLoad(l));
    }
    // Presents the real profile through the interface the designer takes; the profile is complete
    // by this point.
    const SizingLoadProfileOf<CLoadProfile, CLoadStep> sizingProfile(profile);
    const BenchPowerSystem ps;
    CDesigner designer(MakeConnectString(QFileInfo(QStringLiteral(AMPELLO_DATABASE_FILE)).path()));
    designer.SetPowerSystem(&ps);
    designer.SetLoadProfile(&sizingProfile);
    designer.SetMinLoading(10);
    for (auto _ : state) {
        designer.SelectGensets();
        benchmark::DoNotOptimize(designer.ChooseSets());
    }
    Report(state, designer.NumChosenSets(), designer.NumRejectedSets(), KeptKW(designer));
}

void BM_LongProfileFloor(benchmark::State& state) {
    const auto loads = MakeLongLoads(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Read once before the loop, so the floor's time contains no database work.
    const PlainCatalogue catalogue = ReadSampleCatalogue();
    const BenchPowerSystem ps;
    FloorResult r;
    for (auto _ : state) {
        r = FloorSizing(FloorLongSteps(loads, ps), catalogue, ps, 10, 80, 16, 5);
        benchmark::DoNotOptimize(r);
    }
    Report(state, r.recommended, r.undersized, r.keptKW);
}

// 999 steps of 257 loads make 256,743 loads. The floor takes the same arguments, so the two can be
// compared.
BENCHMARK(BM_LongProfile)->Args({999, 257})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LongProfileFloor)->Args({999, 257})->Unit(benchmark::kMillisecond);

// The run without its query, and the query alone, for comparison.
void BM_ChooseSets(benchmark::State& state) {
    const LargeCase c(state);
    const BenchCatalogue catalogue(c.catalogue);
    const BenchPowerSystem ps;
    CDesigner designer(catalogue.ConnectString());
    designer.SetPowerSystem(&ps);
    designer.SetLoadProfile(&c.profile);
    designer.SetMinLoading(10);
    for (auto _ : state) {
        // The selection is repeated before every ChooseSets with the clock stopped, so only the
        // sizing itself is timed.
        state.PauseTiming();
        designer.SelectGensets();
        state.ResumeTiming();
        benchmark::DoNotOptimize(designer.ChooseSets());
    }
}
BENCHMARK(BM_ChooseSets)->Args({500, 50, 20})->Unit(benchmark::kMillisecond);

void BM_SelectGensets(benchmark::State& state) {
    QRandomGenerator rng(42);
    // No profile is needed for the query alone, so the gensets are sized for a fixed 5000 kW.
    const BenchCatalogue catalogue(MakeCatalogue(static_cast<int>(state.range(0)), 5000, rng));
    const BenchPowerSystem ps;
    CDesigner designer(catalogue.ConnectString());
    designer.SetPowerSystem(&ps);
    for (auto _ : state)
        designer.SelectGensets();
}
BENCHMARK(BM_SelectGensets)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv); // the SQL driver is a plugin
    benchmark::Initialize(&argc, argv);
    // Initialize removes the options it knows from argv; whatever is left is reported and ends the
    // program with 1 before anything runs.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
