#pragma once

#include "CLoad.h"
#include "DerefRange.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <vector>

// One group of loads switched onto the gensets at one moment. The step owns its loads, keyed by
// the IDs it hands out (0 to 256, never reused in the step's life), and totals them per phase
// with each load's Quantity applied.
class CLoadStep {
public:
    CLoadStep() = default;
    CLoadStep(const CLoadStep&) = delete;
    CLoadStep& operator=(const CLoadStep&) = delete;

    qint32 StepID() const { return m_stepID; }
    void SetStepID(qint32 value) { m_stepID = value; }

    // Gives the load the next ID and takes it over; returns the ID. Past the 257th ID fails with
    // error 0x80040000 + 3; the load is then released.
    qint32 AddLoad(std::unique_ptr<CLoad> oLoad);
    // Removes and releases the load held under that ID; an unknown ID changes nothing.
    void DeleteLoad(qint32 lLoadID);
    // Removes the load held under that ID and hands it to the caller (moving it to another step);
    // nullptr for an unknown ID.
    std::unique_ptr<CLoad> TakeLoad(qint32 lLoadID);
    // Moves the load held under lLoadID to the end of target, which gives it its next ID; returns
    // that ID. When target has handed out all its IDs (error 0x80040000 + 3) the load stays here
    // under its old ID; an unknown ID is error 5.
    qint32 MoveLoad(qint32 lLoadID, CLoadStep& target);
    // The first load whose ID equals lLoadID; nullptr when none does.
    CLoad* LoadItem(qint32 lLoadID) const;
    qint32 NumLoads() const { return static_cast<qint32>(m_loads.size()); }
    // The loads in the order they were added.
    auto Loads() const { return LoadRange(m_loads); }

    const QString& Description() const { return m_description; }
    void SetDescription(const QString& value) { m_description = value; }
    // 5 to 35 percent; otherwise error 0x80040000 + 1.
    qint32 MaxVoltageDipOverride() const { return m_maxVoltageDipOverride; }
    void SetMaxVoltageDipOverride(qint32 value);

    // Seven "label<TAB>value" rows.
    void GetProps(QStringList& sPropValuePairs, qint32& lNumPairs) const;

    // ActivePhase 0 is the whole step, 1 to 3 phase A to C; a three-phase load counts a third on
    // each phase. Another phase fails with error 9.
    double TotalRunningRealPower(qint32 ActivePhase) const;
    double TotalRunningImgPower(qint32 ActivePhase) const;
    double TotalRunningApparentPower(qint32 ActivePhase) const;
    double TotalStartingRealPower(qint32 ActivePhase) const;
    double TotalStartingImgPower(qint32 ActivePhase) const;
    double TotalStartingApparentPower(qint32 ActivePhase) const;

    // Harmonic-category sums, each load's value times its Quantity. phase is 1 to 3.
    double TotalSixPulseRectPower() const;
    double TotalTwelvePulseRectPower() const;
    double TotalSixPulseRectFilteredPower() const;
    double TotalTwelvePulseRectFilteredPower() const;
    double TotalSixPulsePPCPower() const;
    double TotalSinglePhaseRectPower(qint32 phase) const;
    double TotalElectBallastRealPower(qint32 phase) const;
    double TotalMagBallastRealPower(qint32 phase) const;

    // The same totals of every phase in one pass over the loads, each sum taken in the same order
    // as by the members above: [0] the whole step (0 for the single-phase kinds), [1] to [3]
    // phases A to C.
    std::array<double, 4> TotalRunningRealPowers() const;
    std::array<double, 4> TotalSinglePhaseRectPowers() const;
    std::array<double, 4> TotalElectBallastRealPowers() const;
    std::array<double, 4> TotalMagBallastRealPowers() const;

    bool HasFirePump() const;
    bool HasLoadedMotor() const;
    bool HasMedicalImageLoad() const;
    bool HasLoadedMotorWithTap65() const;
    // The smallest MaxPeakDemandVoltDip of the medical imaging loads; 100 when there is none.
    qint32 GetSmallestMedicalDip() const;

private:
    void CheckRoomForLoad() const;

    struct Entry {
        qint32 key;
        // The load's kind, a class constant kept here: the sizing run asks every step what kinds
        // it holds, and a virtual call per load and question costs more than the answer.
        qint32 type;
        std::unique_ptr<CLoad> load;
    };
    struct OwnedLoad {
        CLoad& operator()(const Entry& e) const { return *e.load; }
    };
    using LoadRange = DerefRange<std::vector<Entry>, CLoad, OwnedLoad>;

    template <typename Member> double PhaseTotal(qint32 ActivePhase, Member member, const char* source) const;
    template <typename Member> double HarmonicTotal(Member member, const char* source) const;
    template <typename Member> std::array<double, 4> PhaseTotals(Member member, const char* source) const;
    template <typename Member>
    std::array<double, 4> HarmonicPhaseTotals(Member member, const char* source) const;

    QString m_description;
    qint32 m_maxVoltageDipOverride = 0;
    std::vector<Entry> m_loads;
    qint32 m_nextLoadID = 0;
    qint32 m_stepID = 0;
};
