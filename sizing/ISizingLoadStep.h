#pragma once

#include <QtGlobal>
#include <array>

// What the sizing engine asks of one load step, under the step's own names. Powers in W, var
// and VA; ActivePhase 0 is the whole step, 1 to 3 phases A to C; the single-phase harmonic
// totals take the phase 1 to 3. A failure of a step or load member raises CError.
class ISizingLoadStep {
public:
    virtual ~ISizingLoadStep() = default;

    virtual double TotalRunningRealPower(qint32 ActivePhase) const = 0;
    virtual double TotalRunningImgPower(qint32 ActivePhase) const = 0;
    virtual double TotalRunningApparentPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingRealPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingImgPower(qint32 ActivePhase) const = 0;
    virtual double TotalStartingApparentPower(qint32 ActivePhase) const = 0;

    virtual double TotalSixPulseRectPower() const = 0;
    virtual double TotalTwelvePulseRectPower() const = 0;
    virtual double TotalSixPulseRectFilteredPower() const = 0;
    virtual double TotalTwelvePulseRectFilteredPower() const = 0;
    virtual double TotalSixPulsePPCPower() const = 0;
    virtual double TotalSinglePhaseRectPower(qint32 phase) const = 0;
    virtual double TotalElectBallastRealPower(qint32 phase) const = 0;
    virtual double TotalMagBallastRealPower(qint32 phase) const = 0;

    virtual bool HasFirePump() const = 0;
    virtual bool HasLoadedMotor() const = 0;
    virtual bool HasMedicalImageLoad() const = 0;
    virtual bool HasLoadedMotorWithTap65() const = 0;
    virtual qint32 GetSmallestMedicalDip() const = 0;
    virtual qint32 MaxVoltageDipOverride() const = 0;

    // The same totals of every phase at once: [0] the whole step (0 for the single-phase kinds),
    // [1] to [3] phases A to C. A step that can total them in one pass over its loads does so.
    using PhaseTotals = std::array<double, 4>;
    virtual PhaseTotals TotalRunningRealPowers() const {
        return {TotalRunningRealPower(0), TotalRunningRealPower(1), TotalRunningRealPower(2),
                TotalRunningRealPower(3)};
    }
    virtual PhaseTotals TotalSinglePhaseRectPowers() const {
        return {0, TotalSinglePhaseRectPower(1), TotalSinglePhaseRectPower(2), TotalSinglePhaseRectPower(3)};
    }
    virtual PhaseTotals TotalElectBallastRealPowers() const {
        return {0, TotalElectBallastRealPower(1), TotalElectBallastRealPower(2),
                TotalElectBallastRealPower(3)};
    }
    virtual PhaseTotals TotalMagBallastRealPowers() const {
        return {0, TotalMagBallastRealPower(1), TotalMagBallastRealPower(2), TotalMagBallastRealPower(3)};
    }
};
