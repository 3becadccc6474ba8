#include "CDesigner.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <vector>

// A whole sizing request, SelectGensets and ChooseSets, on a generated catalogue and profile.

namespace {

struct BenchPowerSystem : ISizingPowerSystem {
    qint32 Voltage() const override { return 480; }
    qint32 ConnectCode() const override { return 1; }
    qint32 Freq() const override { return 60; }
    qint32 Phases() const override { return 3; }
    qint32 Fuel() const override { return 0; }
    qint32 RiseDutyCode() const override { return 3; }
    qint32 GensetsInParallel() const override { return 2; }
    double Altitude() const override { return 900; }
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
    int phase = 0;
    int quantity = 1;
    double runW = 0, runVar = 0, startW = 0, startVar = 0;
    double sixPulse = 0, twelvePulse = 0, sixFiltered = 0, singleRect = 0, elecBallast = 0, magBallast = 0;
    bool firePump = false, startsLoaded = false, tap65 = false;
    int medicalDip = 100;
};

// Walks its loads for every total, as a load step does.
struct BenchStep : ISizingLoadStep {
    std::vector<BenchLoad> loads;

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
    template <typename F> double Sum(F value) const {
        double sum = 0;
        for (const BenchLoad& l : loads)
            sum += value(l);
        return sum;
    }
    // Single-phase kinds: all on their phase, or a third each when spread.
    template <typename F> double OnPhase(qint32 p, F value) const {
        return Sum(
            [&](const BenchLoad& l) { return l.phase == 0 ? value(l) / 3 : (l.phase == p ? value(l) : 0); });
    }
    double TotalRunningRealPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.runW; });
    }
    double TotalRunningImgPower(qint32 p) const override {
        return PhaseSum(p, [](const BenchLoad& l) { return l.runVar; });
    }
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
    bool HasLoadedMotorWithTap65() const override {
        return Any([](const BenchLoad& l) { return l.type == 5 && l.startsLoaded && l.tap65; });
    }
    qint32 GetSmallestMedicalDip() const override {
        int dip = 100;
        for (const BenchLoad& l : loads) {
            if (l.type == 3 && l.medicalDip < dip)
                dip = l.medicalDip;
        }
        return dip;
    }
    qint32 MaxVoltageDipOverride() const override { return 30; }
};

struct BenchProfile : ISizingLoadProfile {
    std::vector<BenchStep> steps;
    qint32 NumLoadSteps() const override { return static_cast<qint32>(steps.size()); }
    const ISizingLoadStep& LoadStep(qint32 s) const override { return steps[static_cast<size_t>(s - 1)]; }
};

BenchProfile MakeProfile(int numSteps, int loadsPerStep, QRandomGenerator& rng) {
    const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
    BenchProfile profile;
    profile.steps.resize(static_cast<size_t>(numSteps));
    for (BenchStep& step : profile.steps) {
        for (int i = 0; i < loadsPerStep; ++i) {
            BenchLoad l;
            l.type = rng.bounded(9);
            l.phase = rng.bounded(4) == 0 ? rng.bounded(1, 4) : 0;
            l.quantity = rng.bounded(1, 4);
            l.runW = uniform(500, 8000);
            l.runVar = l.runW * uniform(0.2, 0.8);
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
            l.firePump = l.type == 5 && rng.bounded(40) == 0;
            l.startsLoaded = l.type == 5 && rng.bounded(4) == 0;
            l.tap65 = rng.bounded(3) == 0;
            l.medicalDip = rng.bounded(5, 20);
            step.loads.push_back(l);
        }
    }
    return profile;
}

// Every genset row matches the one selection; ratings spread so that some pass and some fail.
class BenchCatalogue {
public:
    BenchCatalogue(int numGensets, double profileKW, QRandomGenerator& rng) {
        const auto uniform = [&](double lo, double hi) { return lo + (hi - lo) * rng.generateDouble(); };
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("bench-build"));
            db.setDatabaseName(m_dir.filePath(GensetDatabaseFileName()));
            db.open();
            QSqlQuery q(db);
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
            db.transaction();
            for (int id = 1; id <= 8; ++id) {
                q.prepare("INSERT INTO [Derate Codes] VALUES (?,?,?,?,?)");
                for (const QVariant& v :
                     QVariantList{id, uniform(300, 1500), uniform(2, 5), uniform(25, 40), uniform(2, 10)})
                    q.addBindValue(v);
                q.exec();
            }
            for (int id = 1; id <= 60; ++id) {
                q.prepare("INSERT INTO Alternators VALUES (?,?,?,?,?)");
                for (const QVariant& v : QVariantList{id, QString("ALT%1-A").arg(id), uniform(50, 3000),
                                                      480.0, uniform(0.08, 0.25)})
                    q.addBindValue(v);
                q.exec();
            }
            for (int g = 0; g < numGensets; ++g) {
                const double kW = uniform(0.3, 1.5) * profileKW / 2;
                q.prepare("INSERT INTO Gensets VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
                const bool curve = rng.bounded(4) != 0;
                for (const QVariant& v : QVariantList{
                         60, 1, 480, rng.bounded(1, 5), QString("G%1").arg(g), "E", rng.bounded(1, 61),
                         rng.bounded(1, 9), kW * 0.8, kW * 0.9, kW * 0.95, kW, kW * 1.1, kW * 1.3,
                         kW * uniform(3, 8), curve ? QVariant(kW * 0.6) : QVariant(),
                         curve ? QVariant(uniform(5, 20)) : QVariant(), curve ? QVariant(1.2) : QVariant()})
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
    QTemporaryDir m_dir;
};

// Arguments: candidates, steps, loads per step.
void BM_SizingRun(benchmark::State& state) {
    QRandomGenerator rng(42);
    const BenchProfile profile =
        MakeProfile(static_cast<int>(state.range(1)), static_cast<int>(state.range(2)), rng);
    double profileKW = 0;
    for (const BenchStep& step : profile.steps)
        profileKW += step.TotalRunningRealPower(0) / 1000;
    const BenchCatalogue catalogue(static_cast<int>(state.range(0)), profileKW, rng);
    const BenchPowerSystem ps;
    CDesigner designer(catalogue.ConnectString());
    designer.SetPowerSystem(&ps);
    designer.SetLoadProfile(&profile);
    designer.SetMinLoading(10);
    qint32 chosen = 0;
    for (auto _ : state) {
        designer.SelectGensets();
        chosen = designer.ChooseSets();
        benchmark::DoNotOptimize(chosen);
    }
    state.counters["recommended"] = chosen;
    state.counters["undersized"] = designer.NumRejectedSets();
}
BENCHMARK(BM_SizingRun)
    ->Args({500, 50, 20})
    ->Args({1000, 50, 20})
    ->Args({500, 100, 20})
    ->Args({500, 50, 40})
    ->Args({1000, 100, 40})
    ->Unit(benchmark::kMillisecond);

// The candidate query alone, for comparison.
void BM_SelectGensets(benchmark::State& state) {
    QRandomGenerator rng(42);
    const BenchCatalogue catalogue(static_cast<int>(state.range(0)), 5000, rng);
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
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
