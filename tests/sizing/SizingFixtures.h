/*
 * Stands in for the three inputs of a sizing run: the power system, the load profile and the
 * genset database. The first two are plain structs whose public fields answer the interface
 * getters, so a test can change a value between two runs. The catalogue writes a real SQLite file
 * in a temporary folder and hands out the connect string for it. The defaults fit together: a
 * default GensetRow matches a default FixturePowerSystem and points to derating curve 1 and
 * alternator 1, so a test states only what differs.
 */
#pragma once

// Small power systems, load profiles and genset catalogues for the sizing tests.

#include "CDbConnection.h"
#include "CError.h"
#include "ISizingLoadProfile.h"
#include "ISizingPowerSystem.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QVariant>
#include <array>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <vector>

// The getters read the fields at each call. A designer is given the address of this struct, so it
// must outlive the designer's use of it, and a changed field counts from the next selection or
// run.
struct FixturePowerSystem : ISizingPowerSystem {
    qint32 voltage = 480;
    qint32 connectCode = 1;
    qint32 freq = 60;
    qint32 phases = 3;
    qint32 fuel = 1;
    qint32 riseDutyCode = 3;
    qint32 parallel = 1;
    double altitude = 0;
    double ambTemp = 15;
    qint32 maxVoltageDip = 35;
    qint32 maxFreqDip = 20;
    bool maxFreqDipEnabled = false;
    qint32 maxHarmonics = 15;
    bool maxHarmonicsEnabled = false;

    qint32 Voltage() const override { return voltage; }
    qint32 ConnectCode() const override { return connectCode; }
    qint32 Freq() const override { return freq; }
    qint32 Phases() const override { return phases; }
    qint32 Fuel() const override { return fuel; }
    qint32 RiseDutyCode() const override { return riseDutyCode; }
    qint32 GensetsInParallel() const override { return parallel; }
    double Altitude() const override { return altitude; }
    double AmbTemp() const override { return ambTemp; }
    qint32 MaxVoltageDip() const override { return maxVoltageDip; }
    qint32 MaxFreqDip() const override { return maxFreqDip; }
    bool MaxFreqDipEnabled() const override { return maxFreqDipEnabled; }
    qint32 MaxHarmonics() const override { return maxHarmonics; }
    bool MaxHarmonicsEnabled() const override { return maxHarmonicsEnabled; }
};

// A step given by its totals (kW, kvar: the step answers in W and var). Phases 1 to 3.
struct FixtureStep : ISizingLoadStep {
    // Slot 0 holds the total and slots 1 to 3 the phases. The getters index with at(), so a phase
    // outside 0 to 3 throws std::out_of_range.
    std::array<double, 4> runKW{}, runKVAR{}, startKW{}, startKVAR{};
    double sixPulseKW = 0, twelvePulseKW = 0, sixPulseFilteredKW = 0, twelvePulseFilteredKW = 0, ppcKW = 0;
    // Set directly by the tests: no method here fills slot 0 with the sum of the phases, unlike
    // the running and starting figures.
    std::array<double, 4> singlePhaseRectKW{}, elecBallastKW{}, magBallastKW{};
    bool firePump = false, loadedMotor = false, loadedMotorTap65 = false, medical = false;
    qint32 smallestMedicalDip = 100;
    qint32 maxVoltageDipOverride = 35;
    std::function<void()> onAsk; // raises in place of answering when set

    // Three-phase loads, a third on each phase.
    FixtureStep& Run(double kW, double kvar = 0) {
        // Run(100, 60) puts 33.3 kW and 20 kvar on each phase and 100 kW and 60 kvar in slot 0.
        // Values are added, so a later Run(50) on the same step makes 150 kW.
        for (int p = 1; p <= 3; ++p) {
            runKW[p] += kW / 3;
            runKVAR[p] += kvar / 3;
        }
        runKW[0] += kW;
        runKVAR[0] += kvar;
        return *this;
    }
    // Makes an unbalanced step. The phase must be 1 to 3: with 0 the load would be counted twice
    // in the total, and operator[] does not check the index.
    FixtureStep& RunOnPhase(int phase, double kW) {
        runKW[phase] += kW;
        runKW[0] += kW;
        return *this;
    }
    FixtureStep& Start(double kW, double kvar = 0) {
        for (int p = 1; p <= 3; ++p) {
            startKW[p] += kW / 3;
            startKVAR[p] += kvar / 3;
        }
        startKW[0] += kW;
        startKVAR[0] += kvar;
        return *this;
    }

    // The power getters all answer through here, so one callback can make any of them throw; if it
    // returns, the value is still given. The flags and dip limits bypass it. 100 kW comes out as
    // 100000 W.
    double Ask(double kiloValue) const {
        if (onAsk)
            onAsk();
        return kiloValue * 1000;
    }
    double TotalRunningRealPower(qint32 p) const override { return Ask(runKW.at(p)); }
    double TotalRunningImgPower(qint32 p) const override { return Ask(runKVAR.at(p)); }
    // Derived from the two components, so it cannot disagree with them: 30 kW and 40 kvar give 50
    // kVA, answered as 50000.
    double TotalRunningApparentPower(qint32 p) const override {
        return Ask(std::hypot(runKW.at(p), runKVAR.at(p)));
    }
    double TotalStartingRealPower(qint32 p) const override { return Ask(startKW.at(p)); }
    double TotalStartingImgPower(qint32 p) const override { return Ask(startKVAR.at(p)); }
    double TotalStartingApparentPower(qint32 p) const override {
        return Ask(std::hypot(startKW.at(p), startKVAR.at(p)));
    }
    double TotalSixPulseRectPower() const override { return Ask(sixPulseKW); }
    double TotalTwelvePulseRectPower() const override { return Ask(twelvePulseKW); }
    double TotalSixPulseRectFilteredPower() const override { return Ask(sixPulseFilteredKW); }
    double TotalTwelvePulseRectFilteredPower() const override { return Ask(twelvePulseFilteredKW); }
    double TotalSixPulsePPCPower() const override { return Ask(ppcKW); }
    double TotalSinglePhaseRectPower(qint32 p) const override { return Ask(singlePhaseRectKW.at(p)); }
    double TotalElectBallastRealPower(qint32 p) const override { return Ask(elecBallastKW.at(p)); }
    double TotalMagBallastRealPower(qint32 p) const override { return Ask(magBallastKW.at(p)); }
    bool HasFirePump() const override { return firePump; }
    // A loaded motor on tap 65 is also a loaded motor, so setting that flag alone is enough.
    bool HasLoadedMotor() const override { return loadedMotor || loadedMotorTap65; }
    bool HasMedicalImageLoad() const override { return medical; }
    bool HasLoadedMotorWithTap65() const override { return loadedMotorTap65; }
    qint32 GetSmallestMedicalDip() const override { return smallestMedicalDip; }
    qint32 MaxVoltageDipOverride() const override { return maxVoltageDipOverride; }
};

struct FixtureProfile : ISizingLoadProfile {
    std::vector<FixtureStep> steps;

    // The reference points into the vector, and a further Add() may move the steps. Finish with
    // one step before adding the next.
    FixtureStep& Add() { return steps.emplace_back(); }
    qint32 NumLoadSteps() const override { return static_cast<qint32>(steps.size()); }
    // Steps are numbered from 1, so step 1 is steps[0]; 0 and anything above the count throw, as
    // does every number on an empty profile.
    const ISizingLoadStep& LoadStep(qint32 s) const override {
        if (s < 1 || s > NumLoadSteps())
            throw CError(ObjectError(100), "CLoadProfile::LoadStep", "Invalid load step number.");
        return steps[static_cast<size_t>(s - 1)];
    }
};

// One row of the Gensets table; a null QVariant writes SQL NULL.
struct GensetRow {
    QVariant Frequency = 60, WindingConnection = 1, VoltageLL = 480, Fuel = 1;
    QVariant GensetModel = "G", EngineModel = "E", AltModel = 1, DerateCode = 1;
    QVariant Rating80C = 100.0, Rating105C = 100.0, Rating125C = 100.0, Rating130C = 100.0,
             Rating150C = 100.0;
    QVariant StartingPower = 1000.0, LRkVA = 1000.0;
    QVariant BaseFreqDipKW = QVariant(), BaseFreqDip = QVariant(), ExpC = QVariant();

    GensetRow& Model(const QString& m) {
        GensetModel = m;
        return *this;
    }
    // Fills the five temperature-rise columns alike, so the rating read does not depend on the
    // rise and duty code.
    GensetRow& Rating(double kW) {
        Rating80C = Rating105C = Rating125C = Rating130C = Rating150C = kW;
        return *this;
    }
    GensetRow& FreqDipCurve(QVariant kW, QVariant dip, QVariant exp) {
        BaseFreqDipKW = kW;
        BaseFreqDip = dip;
        ExpC = exp;
        return *this;
    }
};

// A genset database in a temporary folder with exactly the rows a test adds. A derating curve 1
// that never derates and an alternator 1 are there from the start unless bare is asked for.
class FixtureCatalogue {
public:
    // The counter gives each fixture its own connection name, because addDatabase() with a name
    // already in use would replace that connection.
    explicit FixtureCatalogue(bool bare = false) : m_name(QStringLiteral("fixture-%1").arg(++Counter())) {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        // The connect string is made from the folder alone, so the file must carry the name that
        // GensetDatabaseFileName() gives.
        db.setDatabaseName(m_dir.filePath(GensetDatabaseFileName()));
        if (!db.open())
            throw std::runtime_error("cannot create the fixture database");
        // A throw-away file: no need to wait for the disk after every row.
        Exec("PRAGMA synchronous = OFF");
        Exec("PRAGMA journal_mode = MEMORY");
        // AddGenset() inserts by position: this column order and its list of 18 values must change
        // together. No column is NOT NULL or unique, so tests can store missing values and
        // duplicate rows.
        Exec("CREATE TABLE Gensets (Frequency INTEGER, WindingConnection INTEGER, VoltageLL INTEGER, Fuel "
             "INTEGER, "
             "GensetModel TEXT, EngineModel TEXT, AltModel INTEGER, DerateCode INTEGER, Rating80C REAL, "
             "Rating105C REAL, Rating125C REAL, Rating130C REAL, Rating150C REAL, StartingPower REAL, LRkVA "
             "REAL, "
             "BaseFreqDipKW REAL, BaseFreqDip REAL, ExpC REAL)");
        Exec("CREATE TABLE [Derate Codes] (ID INTEGER, AltDerateBase REAL, AltDerateSlope REAL, "
             "TempDerateBase REAL, TempDerateSlope REAL)");
        Exec("CREATE TABLE Alternators (ID INTEGER, ModelNum TEXT, BasekW REAL, BaseVolts REAL, "
             "SubtransReact REAL)");
        Exec("CREATE TABLE Properties (ID INTEGER, Version TEXT, Date TEXT, Initials TEXT)");
        if (!bare) {
            AddProperties(1, "1.0");
            // With both slopes at 0 each factor is (100 - 0) / 100 = 1, whatever the temperature
            // or altitude.
            AddDerateCode(1, 10000, 0, 100, 0);
            AddAlternator(1, "A1-X", 100, 480, 0.1);
        }
    }
    // The handle must be gone before removeDatabase(), hence the inner block. The folder is
    // deleted after this body, when the file is closed.
    ~FixtureCatalogue() {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }

    QString ConnectString() const { return MakeConnectString(m_dir.path()); }

    void AddGenset(const GensetRow& r) {
        Exec("INSERT INTO Gensets VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
             {r.Frequency, r.WindingConnection, r.VoltageLL, r.Fuel, r.GensetModel, r.EngineModel, r.AltModel,
              r.DerateCode, r.Rating80C, r.Rating105C, r.Rating125C, r.Rating130C, r.Rating150C,
              r.StartingPower, r.LRkVA, r.BaseFreqDipKW, r.BaseFreqDip, r.ExpC});
    }
    void AddDerateCode(QVariant id, QVariant altBase, QVariant altSlope, QVariant tempBase,
                       QVariant tempSlope) {
        Exec("INSERT INTO [Derate Codes] VALUES (?,?,?,?,?)", {id, altBase, altSlope, tempBase, tempSlope});
    }
    void AddAlternator(QVariant id, QVariant model, QVariant basekW, QVariant baseVolts, QVariant react) {
        Exec("INSERT INTO Alternators VALUES (?,?,?,?,?)", {id, model, basekW, baseVolts, react});
    }
    void AddProperties(QVariant id, QVariant version) {
        Exec("INSERT INTO Properties VALUES (?,?,?,?)", {id, version, "2024-01-01", "XX"});
    }
    // Binds by position and throws std::runtime_error on failure. That is not a CError, so a
    // broken fixture does not pass for the error a test expects from the designer.
    void Exec(const char* sql, const QVariantList& values = {}) {
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        if (!q.prepare(QString::fromLatin1(sql)))
            throw std::runtime_error(q.lastError().text().toStdString());
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (!q.exec())
            throw std::runtime_error(q.lastError().text().toStdString());
    }

private:
    static int& Counter() {
        static int n = 0;
        return n;
    }
    QTemporaryDir m_dir;
    QString m_name;
};
