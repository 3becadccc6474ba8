/*
 * Compile-time adapters let the sizing engine read model classes that do not derive from its
 * interfaces: each override calls the member of the same name on the wrapped object. The engine
 * asks the profile adapter for a step, which aims its single step adapter at the model's step and
 * hands that back, and the engine's later calls on it go straight to that step. No figures are
 * copied or kept, so an answer reflects the model at the moment of the call. The wrapped objects
 * have to outlive their adapters.
 */
#pragma once

#include "ISizingLoadProfile.h"
#include "ISizingLoadStep.h"
#include "ISizingPowerSystem.h"

// The engine reads the model through its own narrow interfaces; these forward them to any class
// with the same members (the power system, the load steps and the profile of the model).

template <typename PwrSys> class SizingPowerSystemOf final : public ISizingPowerSystem {
public:
    explicit SizingPowerSystemOf(const PwrSys& p) : m_p(p) {}
    qint32 Voltage() const override { return m_p.Voltage(); }
    qint32 ConnectCode() const override { return m_p.ConnectCode(); }
    qint32 Freq() const override { return m_p.Freq(); }
    qint32 Phases() const override { return m_p.Phases(); }
    qint32 Fuel() const override { return m_p.Fuel(); }
    qint32 RiseDutyCode() const override { return m_p.RiseDutyCode(); }
    qint32 GensetsInParallel() const override { return m_p.GensetsInParallel(); }
    double Altitude() const override { return m_p.Altitude(); }
    double AmbTemp() const override { return m_p.AmbTemp(); }
    qint32 MaxVoltageDip() const override { return m_p.MaxVoltageDip(); }
    qint32 MaxFreqDip() const override { return m_p.MaxFreqDip(); }
    bool MaxFreqDipEnabled() const override { return m_p.MaxFreqDipEnabled(); }
    qint32 MaxHarmonics() const override { return m_p.MaxHarmonics(); }
    bool MaxHarmonicsEnabled() const override { return m_p.MaxHarmonicsEnabled(); }

private:
    // Held by const reference: the members called on the model must be const, and the power system
    // must stay alive as long as this adapter.
    const PwrSys& m_p;
};

// Holds a pointer where the other two adapters hold references, because one object is aimed at one
// step after another.
template <typename Step> class SizingLoadStepOf final : public ISizingLoadStep {
public:
    // Must be called with a valid step before any query, since the queries use the pointer without
    // a test. The step is not owned.
    void Point(const Step* s) { m_s = s; }
    double TotalRunningRealPower(qint32 p) const override { return m_s->TotalRunningRealPower(p); }
    double TotalRunningImgPower(qint32 p) const override { return m_s->TotalRunningImgPower(p); }
    double TotalRunningApparentPower(qint32 p) const override { return m_s->TotalRunningApparentPower(p); }
    double TotalStartingRealPower(qint32 p) const override { return m_s->TotalStartingRealPower(p); }
    double TotalStartingImgPower(qint32 p) const override { return m_s->TotalStartingImgPower(p); }
    double TotalStartingApparentPower(qint32 p) const override { return m_s->TotalStartingApparentPower(p); }
    double TotalSixPulseRectPower() const override { return m_s->TotalSixPulseRectPower(); }
    double TotalTwelvePulseRectPower() const override { return m_s->TotalTwelvePulseRectPower(); }
    double TotalSixPulseRectFilteredPower() const override { return m_s->TotalSixPulseRectFilteredPower(); }
    double TotalTwelvePulseRectFilteredPower() const override {
        return m_s->TotalTwelvePulseRectFilteredPower();
    }
    double TotalSixPulsePPCPower() const override { return m_s->TotalSixPulsePPCPower(); }
    double TotalSinglePhaseRectPower(qint32 p) const override { return m_s->TotalSinglePhaseRectPower(p); }
    double TotalElectBallastRealPower(qint32 p) const override { return m_s->TotalElectBallastRealPower(p); }
    double TotalMagBallastRealPower(qint32 p) const override { return m_s->TotalMagBallastRealPower(p); }
    bool HasFirePump() const override { return m_s->HasFirePump(); }
    bool HasLoadedMotor() const override { return m_s->HasLoadedMotor(); }
    bool HasMedicalImageLoad() const override { return m_s->HasMedicalImageLoad(); }
    bool HasLoadedMotorWithTap65() const override { return m_s->HasLoadedMotorWithTap65(); }
    qint32 GetSmallestMedicalDip() const override { return m_s->GetSmallestMedicalDip(); }
    qint32 MaxVoltageDipOverride() const override { return m_s->MaxVoltageDipOverride(); }
    // The four all-phase totals are forwarded too, rather than left to the interface's defaults.
    // The defaults would give the same layout but make three or four separate calls, losing the
    // model's chance to total its loads in one pass.
    PhaseTotals TotalRunningRealPowers() const override { return m_s->TotalRunningRealPowers(); }
    PhaseTotals TotalSinglePhaseRectPowers() const override { return m_s->TotalSinglePhaseRectPowers(); }
    PhaseTotals TotalElectBallastRealPowers() const override { return m_s->TotalElectBallastRealPowers(); }
    PhaseTotals TotalMagBallastRealPowers() const override { return m_s->TotalMagBallastRealPowers(); }

private:
    const Step* m_s = nullptr;
};

// Step is the type that the profile's LoadStep refers to; it is named separately so that the step
// adapter can be a plain member.
template <typename Profile, typename Step> class SizingLoadProfileOf final : public ISizingLoadProfile {
public:
    explicit SizingLoadProfileOf(const Profile& p) : m_p(p) {}
    qint32 NumLoadSteps() const override { return m_p.NumLoadSteps(); }
    // Re-aims the shared adapter and returns it, so a reference obtained for step 1 reads step 2
    // once LoadStep(2) has been called. The model's LoadStep must return a reference to a lasting
    // object, because its address is kept after this call.
    const ISizingLoadStep& LoadStep(qint32 lStepNum) const override {
        m_step.Point(&m_p.LoadStep(lStepNum));
        return m_step;
    }

private:
    const Profile& m_p;
    // Mutable because LoadStep is const yet changes the target; two threads therefore must not
    // share one profile adapter.
    mutable SizingLoadStepOf<Step> m_step;
};
